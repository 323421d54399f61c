// Hostile code under the goto: code placed in the emulated memory and called
// with runFarProcedure. Whatever the code does, the call comes back (or is
// abandoned by the watch), the host survives and only the emulated memory
// changes.
#include <gtest/gtest.h>
#include <string.h>

#include <vector>

#include "cpu.h"
#include "memory_map.h"
#include "monitor_state.h"

namespace {

constexpr uint32_t CODE = 0x20000;            // 2000:0000, free RAM
constexpr uint32_t HANDLER = 0x21000;         // 2100:0000, the exception handler
constexpr uint32_t MARKER = 0x00500;          // written by the handler
constexpr uint8_t MARKER_VALUE = 0x5A;
constexpr uint64_t INSTRUCTION_LIMIT = 100000;

uint64_t instructionsSeen;
int haltedAsks;
bool abandoned;

bool testWatch(uint64_t instructions, bool halted) {
    instructionsSeen = instructions;
    if (halted && ++haltedAsks < 3)
        return false;
    abandoned = halted || instructions > INSTRUCTION_LIMIT;
    return abandoned;
}

void place(uint32_t linear, const std::vector<uint8_t> &bytes) {
    memcpy(&pcMemory[linear], bytes.data(), bytes.size());
}

// Points interrupt vector number at HANDLER, which marks that it ran, drops
// the processor's interrupt frame and makes the far return of the goto.
void handleVector(int number) {
    place(HANDLER, {0x31, 0xC0,                          // xor ax,ax
                    0x8E, 0xD8,                          // mov ds,ax
                    0xC6, 0x06, 0x00, 0x05, MARKER_VALUE, // mov byte [0500],5A
                    0x83, 0xC4, 0x06,                    // add sp,6
                    0xCB});                              // retf
    pcMemory[number * 4 + 0] = 0x00;
    pcMemory[number * 4 + 1] = 0x00;
    pcMemory[number * 4 + 2] = static_cast<uint8_t>((HANDLER >> 4) & 0xFF);
    pcMemory[number * 4 + 3] = static_cast<uint8_t>(HANDLER >> 12);
}

void call(uint32_t linear) {
    runFarProcedure(FarPointer{static_cast<uint16_t>(linear & 0xF),
                               static_cast<uint16_t>(linear >> 4)});
}

// The monitor's own goto into its free block: a far return at once.
void expectPlainGotoReturns() {
    abandoned = false;
    call(linearAddressOf(staticText.freeBlock));
    EXPECT_FALSE(abandoned) << "a goto into the free block no longer returns";
}

class HostileCode : public ::testing::Test {
protected:
    void SetUp() override {
        resetMachine();
        codeWatch = testWatch;
        instructionsSeen = 0;
        haltedAsks = 0;
        abandoned = false;
    }
    void TearDown() override { codeWatch = nullptr; }
};

}  // namespace

// ---- exceptions through the vector table ----

struct ExceptionCase {
    const char *name;
    int vector;
    std::vector<uint8_t> code;
};

void PrintTo(const ExceptionCase &c, std::ostream *os) {
    *os << c.name;
}

class ProcessorException : public HostileCode,
                           public ::testing::WithParamInterface<ExceptionCase> {};

TEST_P(ProcessorException, reaches_its_handler_through_the_vector_table) {
    const ExceptionCase &c = GetParam();
    handleVector(c.vector);
    place(CODE, c.code);
    call(CODE);
    EXPECT_FALSE(abandoned) << "the handler did not make the far return";
    EXPECT_EQ(pcMemory[MARKER], MARKER_VALUE) << "the handler did not run";
    expectPlainGotoReturns();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProcessorException,
    ::testing::Values(
        ExceptionCase{"byte_divide_by_zero", 0,
                      {0x31, 0xD2, 0xB8, 0x34, 0x12, 0xF6, 0xF6, 0xCB}},   // div dh
        ExceptionCase{"word_divide_by_zero", 0,
                      {0x31, 0xD2, 0x31, 0xC9, 0xF7, 0xF1, 0xCB}},         // div cx
        ExceptionCase{"word_quotient_overflow", 0,
                      {0xBA, 0x00, 0x10, 0xB9, 0x02, 0x00, 0xF7, 0xF1, 0xCB}},
        ExceptionCase{"signed_word_divide_most_negative_by_minus_one", 0,
                      {0xBA, 0x00, 0x80, 0x31, 0xC0, 0xB9, 0xFF, 0xFF, 0xF7, 0xF9, 0xCB}},
        ExceptionCase{"signed_doubleword_divide_most_negative_by_minus_one", 0,
                      {0x66, 0xBA, 0x00, 0x00, 0x00, 0x80, 0x66, 0x31, 0xC0,
                       0x66, 0xB9, 0xFF, 0xFF, 0xFF, 0xFF, 0x66, 0xF7, 0xF9, 0xCB}},
        ExceptionCase{"ascii_adjust_by_zero", 0, {0xB8, 0x09, 0x00, 0xD4, 0x00, 0xCB}},
        ExceptionCase{"invalid_opcode", 6, {0x0F, 0x0B, 0xCB}},            // ud2
        ExceptionCase{"breakpoint_instruction", 3, {0xCC, 0xCB}}),
    [](const ::testing::TestParamInfo<ExceptionCase> &info) { return info.param.name; });

// ---- code that does not come back as it should ----

TEST_F(HostileCode, endless_loop_is_abandoned_by_the_watch_and_the_next_goto_works) {
    place(CODE, {0xEB, 0xFE});   // jmp $
    call(CODE);
    EXPECT_TRUE(abandoned);
    EXPECT_GT(instructionsSeen, INSTRUCTION_LIMIT);
    expectPlainGotoReturns();
}

TEST_F(HostileCode, halt_with_interrupts_disabled_asks_the_watch_until_it_gives_up) {
    place(CODE, {0xFA, 0xF4, 0xCB});   // cli; hlt; retf
    call(CODE);
    EXPECT_TRUE(abandoned);
    EXPECT_GE(haltedAsks, 3);
    expectPlainGotoReturns();
}

TEST_F(HostileCode, wild_stack_and_far_return_elsewhere_is_survived) {
    // SS:SP at the very top of the megabyte, odd, then pushes that wrap
    // round the segment and the megabyte, and a far return through them.
    place(CODE, {0xB8, 0xFF, 0xFF, 0x8E, 0xD0,   // mov ax,FFFF; mov ss,ax
                 0xBC, 0x01, 0x00,               // mov sp,0001
                 0x50, 0x50, 0x50,               // push ax (x3)
                 0xCB});                         // retf to FFFF:FFFF
    call(CODE);
    expectPlainGotoReturns();
}

TEST_F(HostileCode, far_return_to_the_monitor_from_a_foreign_stack_finishes_the_call) {
    // A stack of its own at 3000:00FC holding a copy of the return address
    // that the monitor's goto left on its stack.
    expectPlainGotoReturns();
    uint32_t monitorStack = PROGRAM_SEGMENT * 16u + 0xFFFA;
    place(CODE, {0xB8, 0x00, 0x30, 0x8E, 0xD0,   // mov ax,3000; mov ss,ax
                 0xBC, 0xFC, 0x00,               // mov sp,00FC
                 0x8E, 0xD8,                     // mov ds,ax
                 0xCB});                         // retf
    memcpy(&pcMemory[0x30000 + 0xFC], &pcMemory[monitorStack], 4);
    call(CODE);
    EXPECT_FALSE(abandoned);
    expectPlainGotoReturns();
}

TEST_F(HostileCode, far_jump_above_one_megabyte_wraps_to_the_bottom) {
    pcMemory[0x00600] = 0xCB;   // retf, reached at FFFF:0610
    place(CODE, {0xEA, 0x10, 0x06, 0xFF, 0xFF});   // jmp FFFF:0610
    call(CODE);
    EXPECT_FALSE(abandoned) << "the jump did not arrive at the wrapped address";
}

// A string instruction with a 32-bit count is one instruction of up to four
// thousand million steps. The watch must be asked while it runs, or the
// front end can neither end it nor keep the screen and keyboard alive.
// Asked before each of the six instructions below, then abandons: at the
// next ask, which comes during the string instruction or else after it.
int watchAsks;

bool abandonAtSeventhAsk(uint64_t, bool) {
    return abandoned = ++watchAsks > 6;
}

TEST_F(HostileCode, long_string_instruction_asks_the_watch_as_it_runs) {
    codeWatch = abandonAtSeventhAsk;
    watchAsks = 0;
    place(CODE, {0xB8, 0x00, 0x20, 0x8E, 0xC0,         // mov ax,2000; mov es,ax
                 0x66, 0xB9, 0x00, 0x00, 0x00, 0x01,   // mov ecx,01000000
                 0x66, 0x31, 0xFF,                     // xor edi,edi
                 0xB0, 0x55,                           // mov al,55
                 0x67, 0xF3, 0xAA,                     // a32 rep stosb from 2000:0000 up
                 0xCB});
    call(CODE);
    EXPECT_TRUE(abandoned);
    EXPECT_NE(pcMemory[0x10000], 0x55) << "the string instruction ran round the whole megabyte";
}

// ---- writes where nothing may change, or where the monitor lives ----

TEST_F(HostileCode, writes_over_the_rom_leave_it_as_it_was) {
    std::vector<uint8_t> rom(&pcMemory[SYSTEM_ROM], &pcMemory[MEMORY_SIZE]);
    place(CODE, {0xB8, 0x00, 0xF0, 0x8E, 0xC0,   // mov ax,F000; mov es,ax
                 0x31, 0xFF,                     // xor di,di
                 0xB9, 0x00, 0x80,               // mov cx,8000
                 0x31, 0xC0,                     // xor ax,ax
                 0xF3, 0xAB,                     // rep stosw: all of F000:0000-FFFF
                 0xCB});
    call(CODE);
    EXPECT_FALSE(abandoned);
    EXPECT_TRUE(std::equal(rom.begin(), rom.end(), &pcMemory[SYSTEM_ROM]));
}

TEST_F(HostileCode, writes_over_the_vector_table_and_the_text_array_are_survived) {
    uint32_t text = linearAddressOf(&staticText);
    place(CODE, {0x31, 0xC0, 0x8E, 0xC0,         // xor ax,ax; mov es,ax
                 0x31, 0xFF,                     // xor di,di
                 0xB9, 0x00, 0x02,               // mov cx,0200
                 0x48,                           // dec ax: FFFF
                 0xF3, 0xAB,                     // rep stosw over the vector table
                 0xB8, static_cast<uint8_t>(text >> 4), static_cast<uint8_t>(text >> 12),
                 0x8E, 0xC0,                     // mov es,<text segment>
                 0xBF, static_cast<uint8_t>(text & 0xF), 0x00,   // mov di,<text offset>
                 0xB9, 0x31, 0x04,               // mov cx,1073
                 0xB0, 0x41,                     // mov al,'A'
                 0xF3, 0xAA,                     // rep stosb over the text array
                 0xCB});
    call(CODE);
    EXPECT_FALSE(abandoned);
    EXPECT_EQ(pcMemory[0x3FF], 0xFF);
    EXPECT_EQ(staticText.titleText[0], 'A');
    EXPECT_EQ(staticText.freeBlock[FREE_BLOCK_SIZE - 1], 'A');
}
