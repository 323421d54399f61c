// The goto on libx86emu. The emulator is created on the first goto. The far
// call pushes a return address into the monitor's own code, and the run ends
// when execution arrives there. Data segment, stack segment and flags are the
// monitor's again afterwards; every other register keeps what the code left.
//
// libx86emu reaches memory and ports only through our handler, never the
// host's own ports (no I/O permission is ever granted). It raises software
// interrupts and the processor's faults (divide error, invalid opcode)
// through the vector table in emulated memory by itself, so they reach the
// BIOS stubs or the called code's own handlers. HLT ends x86emu_run with the
// processor halted; with interrupts enabled the next timer tick wakes it.
#include "cpu.h"

#include <setjmp.h>
#include <signal.h>
#include <x86emu.h>

#include "devices.h"
#include "host_clock.h"
#include "memory_map.h"
#include "port_map.h"

bool (*codeWatch)(uint64_t instructions, bool halted);

namespace {

constexpr uint16_t RETURN_OFFSET = 0x0104;   // in the monitor's code, holds a HLT
constexpr uint16_t MONITOR_STACK_TOP = 0xFFFE;
constexpr uint16_t MONITOR_FLAGS = 0x0202;   // interrupts enabled

x86emu_t *emulator;
uint64_t instructionsThisCall;
bool callFinished;

// Ways out of x86emu_run from the middle of an instruction.
constexpr int RUN_DIVIDE_TRAP = 1;
constexpr int RUN_ABANDONED = 2;
sigjmp_buf runExit;

uint32_t readBytes(uint32_t linear, unsigned count) {
    uint32_t value = 0;
    for (unsigned i = 0; i < count; ++i)
        value |= static_cast<uint32_t>(memoryReadByte(linear + i)) << (8 * i);
    return value;
}

void writeBytes(uint32_t linear, unsigned count, uint32_t value) {
    for (unsigned i = 0; i < count; ++i)
        memoryWriteByte(linear + i, static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t portIn(uint16_t port, unsigned count) {
    if (count == 1)
        return portReadByte(port);
    if (count == 2)
        return portReadWord(port);
    return portReadWord(port) | static_cast<uint32_t>(portReadWord(static_cast<uint16_t>(port + 2))) << 16;
}

void portOut(uint16_t port, unsigned count, uint32_t value) {
    if (count == 1) {
        portWriteByte(port, static_cast<uint8_t>(value));
    } else {
        portWriteWord(port, static_cast<uint16_t>(value));
        if (count == 4)
            portWriteWord(static_cast<uint16_t>(port + 2), static_cast<uint16_t>(value >> 16));
    }
}

// Every memory and I/O access of the emulated processor goes through here, so
// the called code sees the same machine as the monitor and never the host's.
// A string instruction with a repeat count runs as one instruction, so the
// front end is also asked every so many accesses; abandoning leaves the run
// at once.
constexpr unsigned ACCESSES_BETWEEN_WATCHES = 4096;
unsigned accessesSinceWatch;

void watchAccesses() {
    if (++accessesSinceWatch < ACCESSES_BETWEEN_WATCHES)
        return;
    accessesSinceWatch = 0;
    if (codeWatch != nullptr && codeWatch(instructionsThisCall, false)) {
        callFinished = true;
        siglongjmp(runExit, RUN_ABANDONED);
    }
}

unsigned memoryAndIo(x86emu_t *, u32 address, u32 *value, unsigned type) {
    watchAccesses();
    unsigned size = type & 0xFF;
    unsigned count = size == X86EMU_MEMIO_16 ? 2 : size == X86EMU_MEMIO_32 ? 4 : 1;
    switch (type & ~0xFFu) {
    case X86EMU_MEMIO_R:
    case X86EMU_MEMIO_X:
        *value = readBytes(address, count);
        break;
    case X86EMU_MEMIO_W:
        writeBytes(address, count, *value);
        break;
    case X86EMU_MEMIO_I:
        *value = portIn(static_cast<uint16_t>(address), count);
        break;
    case X86EMU_MEMIO_O:
        portOut(static_cast<uint16_t>(address), count, *value);
        break;
    }
    return 0;
}

int beforeInstruction(x86emu_t *emu) {
    if (emu->x86.R_CS == PROGRAM_SEGMENT && emu->x86.R_IP == RETURN_OFFSET) {
        callFinished = true;
        return 1;
    }
    ++instructionsThisCall;
    if (codeWatch != nullptr && codeWatch(instructionsThisCall, false)) {
        callFinished = true;
        return 1;
    }
    return 0;
}

// A halted processor wakes when interrupts are enabled and the timer's
// request is let through by the interrupt controller: at the next tick it
// takes the timer interrupt, and execution goes on after the HLT.
uint32_t tickAtHalt;

}  // namespace

bool haltedProcessorCanWake() {
    return (emulator->x86.R_FLG & F_IF) != 0 && picTimerInterruptOpen();
}

namespace {

bool wokenByTimer() {
    if (!haltedProcessorCanWake() || ticksSinceMidnight() == tickAtHalt)
        return false;
    x86emu_intr_raise(emulator, picAcceptTimerInterrupt(), INTR_TYPE_SOFT, 0);
    return true;
}

// True when a tick woke the processor, false when the front end abandoned
// the call.
bool waitWhileHalted() {
    tickAtHalt = ticksSinceMidnight();
    for (;;) {
        if (codeWatch == nullptr || codeWatch(instructionsThisCall, true))
            return false;
        if (wokenByTimer())
            return true;
    }
}

void setSegment(sel_t *segment, uint16_t value) {
    x86emu_set_seg_register(emulator, segment, value);
}

// libx86emu computes IDIV with the host's division, which traps when the
// quotient does not fit (the most negative dividend by -1). That trap is the
// emulated processor's divide error: the instruction is abandoned and INT 0
// taken through the vector table, as for a division by zero.

void onHostDivideTrap(int) {
    siglongjmp(runExit, RUN_DIVIDE_TRAP);
}

// The real-mode interrupt entry: flags, CS and IP of the faulting instruction
// pushed, interrupts and trap off, CS:IP from vector 0. (An interrupt raised
// through libx86emu here would wait until the faulting IDIV ran once more.)
void takeDivideError() {
    x86emu_t *e = emulator;
    // AAM by zero raises the divide error itself before it divides; taken
    // here, it must not be taken a second time at the next instruction.
    e->x86.intr_type = 0;
    e->x86.mode &= ~(_MODE_SEG_DS_SS | _MODE_REPE | _MODE_REPNE | _MODE_DATA32 | _MODE_ADDR32);
    uint16_t stack = e->x86.R_SP;
    uint32_t stackBase = static_cast<uint32_t>(e->x86.R_SS) * 16;
    const uint16_t pushed[3] = {static_cast<uint16_t>(e->x86.R_FLG), e->x86.saved_cs,
                                static_cast<uint16_t>(e->x86.saved_eip)};
    for (uint16_t word : pushed) {
        stack = static_cast<uint16_t>(stack - 2);
        memoryWriteWord(stackBase + stack, word);
    }
    e->x86.R_SP = stack;
    e->x86.R_FLG &= ~(F_IF | F_TF);
    setSegment(e->x86.R_CS_SEL, memoryReadWord(VECTOR_TABLE + 2));
    e->x86.R_EIP = memoryReadWord(VECTOR_TABLE);
}

void runEmulator() {
    struct sigaction trap = {}, previous;
    trap.sa_handler = onHostDivideTrap;
    sigemptyset(&trap.sa_mask);
    sigaction(SIGFPE, &trap, &previous);
    int exit;
    while ((exit = sigsetjmp(runExit, 1)) == RUN_DIVIDE_TRAP)
        takeDivideError();
    if (exit != RUN_ABANDONED)
        x86emu_run(emulator, 0);
    sigaction(SIGFPE, &previous, nullptr);
}

void createEmulator() {
    emulator = x86emu_new(X86EMU_PERM_RWX, 0);
    x86emu_set_memio_handler(emulator, memoryAndIo);
    x86emu_set_code_handler(emulator, beforeInstruction);
    setSegment(emulator->x86.R_ES_SEL, PROGRAM_SEGMENT);
}

}  // namespace

void runFarProcedure(FarPointer pointer) {
    if (emulator == nullptr)
        createEmulator();
    memoryWriteByte(PROGRAM_SEGMENT * 16u + RETURN_OFFSET, 0xF4);

    // The monitor's registers at the call: its data and stack segments, its
    // flags, and the return address on its stack.
    setSegment(emulator->x86.R_DS_SEL, PROGRAM_SEGMENT);
    setSegment(emulator->x86.R_SS_SEL, PROGRAM_SEGMENT);
    emulator->x86.R_FLG = MONITOR_FLAGS;
    uint16_t stackPointer = MONITOR_STACK_TOP - 4;
    uint32_t stackLinear = PROGRAM_SEGMENT * 16u + stackPointer;
    writeBytes(stackLinear, 2, RETURN_OFFSET);
    writeBytes(stackLinear + 2, 2, PROGRAM_SEGMENT);
    emulator->x86.R_ESP = stackPointer;
    setSegment(emulator->x86.R_CS_SEL, pointer.segment);
    emulator->x86.R_EIP = pointer.offset;

    instructionsThisCall = 0;
    callFinished = false;
    runEmulator();
    // While the processor is halted the front end is asked again and again
    // (it waits a little each time); a tick wakes a processor that can wake.
    while (!callFinished && waitWhileHalted())
        runEmulator();

    emulator->x86.R_FLG = MONITOR_FLAGS;
    setSegment(emulator->x86.R_SS_SEL, PROGRAM_SEGMENT);
    setSegment(emulator->x86.R_DS_SEL, PROGRAM_SEGMENT);
}
