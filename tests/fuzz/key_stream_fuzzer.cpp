// Fuzz target of the key stream. The bytes of an input are, in the order the
// monitor asks for them, the keys getKey returns and the answers keyPressed
// gives (odd: a key waits). The real core runs on the emulated PC, goto
// included, and the monitor's invariants are checked at every key.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "console_cells.h"
#include "cpu.h"
#include "host_clock.h"
#include "memory_map.h"
#include "monitor_state.h"
#include "startup.h"
#include "text_console.h"

void (*outputCopy)(uint8_t code);

namespace {

constexpr uint64_t GOTO_INSTRUCTION_LIMIT = 5000;
constexpr uint8_t CTRL_C = 3;

// The work window in screen coordinates from 0, as start-up leaves it.
constexpr int WORK_LEFT = 4, WORK_TOP = 4, WORK_RIGHT = 39, WORK_BOTTOM = 22;

// Thrown when the program ends or the input is used up; caught below.
struct RunEnded {};

const uint8_t *input;
size_t inputSize;
size_t inputUsed;

MonitorState initialMonitor;   // the record as the program starts
bool initialMonitorTaken;

// Reads that the prompt may make to discard a waiting key: two after a key
// test that answered yes (the second only after an extended-key prefix).
int discardReads;
bool consoleSettingsTaken;
int settingsLeft, settingsTop, settingsRight, settingsBottom;
uint8_t settingsAttribute;
int settingsWrapAdvance;

uint64_t keysRead;
uint64_t keyTests;

[[noreturn]] void broken(const char *what) {
    fprintf(stderr, "invariant broken: %s\n", what);
    fprintf(stderr, "  inputLength %d space %02X width %d notations %02X %02X phase %02X "
                    "operation %02X currentAddress %08X cursor %d,%d\n",
            monitor.inputLength, monitor.space, monitor.width, monitor.addressNotation,
            monitor.dataNotation, monitor.phase, monitor.operation, monitor.currentAddress,
            consoleCursorColumn(), consoleCursorRow());
    abort();
}

void check(bool holds, const char *what) {
    if (!holds)
        broken(what);
}

bool isOperation(uint8_t code) {
    return code == OP_NONE || code == OP_READ || code == OP_WRITE || code == OP_READ_TEST ||
           code == OP_WRITE_TEST || code == OP_COMPARE_TEST;
}

bool isPhase(uint8_t code) {
    return code == PHASE_ENTER_ADDRESS || code == PHASE_ADDRESS || code == PHASE_DATA_BYTE ||
           code == PHASE_DATA_WORD;
}

// What holds whenever the monitor asks for a key or tests for one.
void checkState() {
    check(monitor.inputLength >= 0 && monitor.inputLength <= INPUT_LINE_SIZE,
          "inputLength outside 0..10");
    check(monitor.space == 'm' || monitor.space == 'p', "space");
    check(monitor.width == 1 || monitor.width == 2, "width");
    check(monitor.addressNotation == 'd' || monitor.addressNotation == 'o' ||
              monitor.addressNotation == 'h' || monitor.addressNotation == 's',
          "addressNotation");
    check(monitor.dataNotation == 'd' || monitor.dataNotation == 'o' || monitor.dataNotation == 'h',
          "dataNotation");
    check(isPhase(monitor.phase), "phase");
    check(isOperation(monitor.operation), "operation");

    int column = consoleCursorColumn();
    int row = consoleCursorRow();
    check(column >= WORK_LEFT && column <= WORK_RIGHT && row >= WORK_TOP && row <= WORK_BOTTOM,
          "cursor outside the work window");

    int left, top, right, bottom;
    consoleWindow(&left, &top, &right, &bottom);
    if (!consoleSettingsTaken) {
        consoleSettingsTaken = true;
        settingsLeft = left;
        settingsTop = top;
        settingsRight = right;
        settingsBottom = bottom;
        settingsAttribute = consoleAttribute();
        settingsWrapAdvance = consoleWrapAdvance();
        check(left == WORK_LEFT && top == WORK_TOP && right == WORK_RIGHT && bottom == WORK_BOTTOM,
              "start-up left another window than the work window");
    }
    check(left == settingsLeft && top == settingsTop && right == settingsRight &&
              bottom == settingsBottom,
          "window changed after start-up");
    check(consoleAttribute() == settingsAttribute, "attribute changed after start-up");
    check(consoleWrapAdvance() == settingsWrapAdvance, "wrap advance changed after start-up");
}

// What holds when the command loop (or the notation question) reads a key:
// a line of fewer than ten characters, zero to its end, and at a prompt that
// shows the address, that address masked for its space.
void checkLoopRead() {
    check(monitor.inputLength < INPUT_LINE_SIZE, "a key read with ten characters in the line");
    for (int i = monitor.inputLength; i < INPUT_LINE_SIZE; ++i)
        check(monitor.inputLine[i] == 0, "inputLine not NUL-terminated");
    if (monitor.phase == PHASE_ADDRESS && monitor.operation == OP_NONE) {
        uint32_t mask = monitor.space == 'm' ? 0xFFFFFu : 0xFFFFu;
        check((monitor.currentAddress & ~mask) == 0, "prompt address not masked for its space");
    }
}

uint8_t nextByte() {
    if (inputUsed >= inputSize)
        throw RunEnded{};
    return input[inputUsed++];
}

bool fuzzCodeWatch(uint64_t instructions, bool halted) {
    return halted || instructions > GOTO_INSTRUCTION_LIMIT;
}

// The host clock as the devices see it: 60 ms later at every look, the same
// from every input's start, so a halted processor waits for no real tick and
// an input runs the same way each time.
constexpr uint64_t CLOCK_STEP_NS = 60000000;
uint64_t clockNow;

uint64_t fuzzNanoseconds() {
    return clockNow += CLOCK_STEP_NS;
}

int64_t fuzzWallMicroseconds() {
    clockNow += CLOCK_STEP_NS;
    return static_cast<int64_t>(1700000000000000 + clockNow / 1000);
}

// The emulated processor lives from one input to the next; this code, called
// before each input, gives it the same registers every time.
const uint8_t REGISTER_RESET[] = {
    0x66, 0x31, 0xC0,   // xor eax,eax
    0x0F, 0x22, 0xC0,   // mov cr0,eax
    0x66, 0x31, 0xDB, 0x66, 0x31, 0xC9, 0x66, 0x31, 0xD2,   // ebx, ecx, edx
    0x66, 0x31, 0xF6, 0x66, 0x31, 0xFF, 0x66, 0x31, 0xED,   // esi, edi, ebp
    0x8E, 0xE0, 0x8E, 0xE8,   // mov fs,ax; mov gs,ax
    0xB8, 0x00, 0x10, 0x8E, 0xC0,   // mov ax,1000; mov es,ax
    0x31, 0xC0,         // xor ax,ax
    0xCB,               // retf
};
constexpr uint32_t REGISTER_RESET_ADDRESS = 0x70000;

void resetProcessor() {
    memcpy(&pcMemory[REGISTER_RESET_ADDRESS], REGISTER_RESET, sizeof REGISTER_RESET);
    runFarProcedure(FarPointer{0, REGISTER_RESET_ADDRESS >> 4});
    memset(&pcMemory[REGISTER_RESET_ADDRESS], 0, sizeof REGISTER_RESET);
}

void printTotals() {
    fprintf(stderr, "key-stream fuzzer: %llu keys read, %llu key tests answered\n",
            static_cast<unsigned long long>(keysRead), static_cast<unsigned long long>(keyTests));
}

}  // namespace

// ---- the platform's keyboard, bell and end ----

uint8_t getKey() {
    checkState();
    bool discarding = discardReads > 0;
    if (!discarding)
        checkLoopRead();
    uint8_t code = nextByte();
    ++keysRead;
    discardReads = discardReads == 2 && code == CODE_EXTENDED ? 1 : 0;
    return code;
}

int keyPressed() {
    checkState();
    bool waiting = (nextByte() & 1) != 0;
    ++keyTests;
    discardReads = waiting ? 2 : 0;
    // The break handling takes a waiting Ctrl+C and ends the program.
    if (waiting && inputUsed < inputSize && input[inputUsed] == CTRL_C)
        throw RunEnded{};
    return waiting;
}

void soundBell() {}

void exitProgram() {
    throw RunEnded{};
}

// ---- libFuzzer ----

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    atexit(printTotals);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (!initialMonitorTaken) {
        initialMonitor = monitor;
        initialMonitorTaken = true;
    }
    monitor = initialMonitor;
    input = data;
    inputSize = size;
    inputUsed = 0;
    discardReads = 0;
    consoleSettingsTaken = false;
    codeWatch = fuzzCodeWatch;
    hostNanoseconds = fuzzNanoseconds;
    hostWallMicroseconds = fuzzWallMicroseconds;
    clockNow = 0;
    resetMachine();
    resetProcessor();
    clockNow = 0;
    startConsole(0, 0);
    try {
        startMonitor(0);
    } catch (const RunEnded &) {
    }
    return 0;
}
