// Address arithmetic: masking with the small-address rule, the access
// pointer, composition, normalisation and the steps with segment carry.
#include <gtest/gtest.h>

#include <string>

#include "address_model.h"
#include "monitor_state.h"

namespace {

// One row holds the state before a step and the state the next prompt would show. The step, the
// mask and the small-address rule all work on the shared monitor object, so the test loads every
// input they read from the row first.
struct StepCase {
    const char *name;
    bool increment;
    uint8_t space;
    int8_t width;
    uint32_t address;
    uint16_t segment, offset;
    uint32_t shownAddress;   // after the next prompt's masking
    uint16_t shownSegment, shownOffset;
};

// The first row traced: 0 - 2 is FFFFFFFE, masked to FFFFE; the offset wraps to FFFE, so the
// segment loses 1000h and becomes F000, and F000:FFFE is again FFFFE. In the second row 100001h is
// masked to 1, and the small-address rule then replaces FFFF:0011 with 0000:0001.
const StepCase STEP_CASES[] = {
    {"word down from 0 wraps to the top", false, 'm', 2, 0, 0x0000, 0x0000, 0xFFFFE, 0xF000, 0xFFFE},
    {"word up from FFFFF lands on 1", true, 'm', 2, 0xFFFFF, 0xFFFF, 0x000F, 0x00001, 0x0000, 0x0001},
    {"byte up carries the offset", true, 'm', 1, 0x2233F, 0x1234, 0xFFFF, 0x22340, 0x2234, 0x0000},
    {"byte down borrows from the segment", false, 'm', 1, 0x22340, 0x2234, 0x0000, 0x2233F, 0x1234, 0xFFFF},
    {"word down in port space", false, 'p', 2, 0, 0x0000, 0x0000, 0xFFFE, 0xF000, 0xFFFE},
    {"plain word step", true, 'm', 2, 0xB8000, 0xB800, 0x0000, 0xB8002, 0xB800, 0x0002},
};

class StepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepTest, StepsThenMasksAsTheNextPromptDoes) {
    const StepCase &c = GetParam();
    monitor.space = c.space;
    monitor.width = c.width;
    monitor.currentAddress = c.address;
    monitor.segment = c.segment;
    monitor.offset = c.offset;
    if (c.increment)
        incrementStep();
    else
        decrementStep();
    // The mask has to come before the small-address rule: 100001h is not 0 or 1 until its upper
    // bits are gone.
    maskCurrentAddress();
    applySmallAddressRule();
    EXPECT_EQ(monitor.currentAddress, c.shownAddress) << c.name;
    EXPECT_EQ(monitor.segment, c.shownSegment) << c.name;
    EXPECT_EQ(monitor.offset, c.shownOffset) << c.name;
    // The step keeps the offset it started from, because comparing it with the new one is how a
    // wrap is detected.
    EXPECT_EQ(monitor.savedOffset, c.offset) << c.name;
}

// GoogleTest does not accept blanks in a parameterised test name. Blanks are the one thing
// replaced here, so row names must otherwise consist of letters, digits and underscores, and must
// differ from each other.
std::string caseName(const ::testing::TestParamInfo<StepCase> &info) {
    std::string name = info.param.name;
    for (char &c : name)
        if (c == ' ')
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, StepTest, ::testing::ValuesIn(STEP_CASES), caseName);

TEST(AddressModel, PortSpaceKeepsSixteenBits) {
    monitor.space = 'p';
    monitor.currentAddress = 0xB8000;
    maskCurrentAddress();
    EXPECT_EQ(monitor.currentAddress, 0x8000u);
    // The monitor state outlives the test, so memory space is put back for those that follow.
    monitor.space = 'm';
}

// Address 2 must leave B800 in place, while address 1 overwrites both segment and offset.
TEST(AddressModel, SmallAddressRuleOnlyForZeroAndOne) {
    monitor.segment = 0xB800;
    monitor.offset = 0x10;
    monitor.currentAddress = 2;
    applySmallAddressRule();
    EXPECT_EQ(monitor.segment, 0xB800);
    monitor.currentAddress = 1;
    applySmallAddressRule();
    EXPECT_EQ(monitor.segment, 0);
    EXPECT_EQ(monitor.offset, 1);
}

TEST(AddressModel, PointerDropsBitsAbove19) {
    FarPointer pointer = pointerFromAddress(0xB8010);
    EXPECT_EQ(pointer.segment, 0xB801);
    EXPECT_EQ(pointer.offset, 0);
    // 123456h >> 4 is 12345h, cut to 2345h in 16 bits; 2345:0006 is 23456h, the address modulo 1
    // MB.
    pointer = pointerFromAddress(0x123456);
    EXPECT_EQ(pointer.segment, 0x2345);
    EXPECT_EQ(pointer.offset, 6);
    // The value scanValue stores for a number that overflows.
    pointer = pointerFromAddress(0x7FFFFFFF);
    EXPECT_EQ(pointer.segment, 0xFFFF);
    EXPECT_EQ(pointer.offset, 0xF);
}

// FFFF0h + FFFFh = 10FFEFh: composition does not mask, so bit 20 survives in scratchValue.
TEST(AddressModel, CompositionMayPassOneMegabyte) {
    monitor.segment = 0xFFFF;
    monitor.offset = 0xFFFF;
    composeAddress();
    EXPECT_EQ(monitor.scratchValue, 0x10FFEFu);
    monitor.segment = 0xB800;
    monitor.offset = 0x10;
    composeAddress();
    EXPECT_EQ(monitor.scratchValue, 0xB8010u);
}

// The old B800:0010 has no influence; 1000h >> 4 gives segment 0100.
TEST(AddressModel, NormalisationDerivesBothFromTheAddress) {
    monitor.currentAddress = 0x1000;
    monitor.segment = 0xB800;
    monitor.offset = 0x10;
    normaliseAddress();
    EXPECT_EQ(monitor.segment, 0x0100);
    EXPECT_EQ(monitor.offset, 0);
}

}  // namespace
