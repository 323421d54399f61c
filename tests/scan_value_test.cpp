// Typed text to numbers: bases, prefixes, signs, overflow, and the rule that
// a line without a number stores nothing.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "notations.h"

namespace {

// value is what the target must hold after the call, so rows with found false give UNTOUCHED
// there.
struct ScanCase {
    const char *text;
    const char *format;
    bool found;
    uint32_t value;
};

// No row converts to this number, so a target left alone can be told from one that had zero
// stored.
constexpr uint32_t UNTOUCHED = 0xDEADBEEF;

// Conversion stops at the first character that does not fit: "18" in octal gives 1, and "0x" gives
// 0 in every base. A minus sign wraps within 32 bits, so "-0x10" gives 0xFFFFFFF0. 4294967295
// still fits, but one more gives 0x7FFFFFFF, not 0xFFFFFFFF.
const ScanCase SCAN_CASES[] = {
    {"b8000", "%lx", true, 0xB8000},
    {"B8000", "%lx", true, 0xB8000},
    {"753664", "%lu", true, 753664},
    {"777", "%lo", true, 0777},
    {"0x1f", "%lx", true, 0x1F},
    {"0X1F", "%lx", true, 0x1F},
    {"0x", "%lx", true, 0},
    {"0x", "%lu", true, 0},
    {"0x", "%lo", true, 0},
    {"0xg", "%lx", true, 0},
    {"  \t12", "%lu", true, 12},
    {"12a", "%lu", true, 12},
    {"a", "%lu", false, UNTOUCHED},
    {"8", "%lo", false, UNTOUCHED},
    {"18", "%lo", true, 1},
    {"xyz", "%lx", false, UNTOUCHED},
    {"", "%lx", false, UNTOUCHED},
    {"   ", "%lx", false, UNTOUCHED},
    {"-", "%lx", false, UNTOUCHED},
    {"+", "%lu", false, UNTOUCHED},
    {"-1", "%lx", true, 0xFFFFFFFF},
    {"+10", "%lu", true, 10},
    {"-0x10", "%lx", true, 0xFFFFFFF0},
    {"ffffffff", "%lx", true, 0xFFFFFFFF},
    {"100000000", "%lx", true, 0x7FFFFFFF},
    {"4294967295", "%lu", true, 0xFFFFFFFF},
    {"4294967296", "%lu", true, 0x7FFFFFFF},
    {"999999999", "%lu", true, 999999999},
    {"37777777777", "%lo", true, 0xFFFFFFFF},
    {"40000000000", "%lo", true, 0x7FFFFFFF},
    {"12 34", "%lu", true, 12},
    {"1\b2", "%lu", true, 1},
};

class ScanValueTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanValueTest, ConvertsOrLeavesTheTarget) {
    const ScanCase &c = GetParam();
    uint32_t target = UNTOUCHED;
    bool found = scanValue(reinterpret_cast<const uint8_t *>(c.text), c.format, &target);
    EXPECT_EQ(found, c.found) << '"' << c.text << "\" " << c.format;
    EXPECT_EQ(target, c.value) << '"' << c.text << "\" " << c.format;
}

// Test names show the text and the conversion, e.g. "b8000_lx".
std::string caseName(const ::testing::TestParamInfo<ScanCase> &info) {
    // The index keeps names unique, which GoogleTest requires, even where different texts turn
    // into the same underscores.
    std::string name = std::to_string(info.index) + "_";
    // GoogleTest names may hold only letters, digits and underscores, so row 10, "  \t12", becomes
    // "10____12_lu".
    for (const char *p = info.param.text; *p != '\0'; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    name += '_';
    // Skips the percent sign, which a test name cannot hold.
    name += info.param.format + 1;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, ScanValueTest, ::testing::ValuesIn(SCAN_CASES), caseName);

TEST(ScanValueShortTarget, KeepsTheLow16BitsAndTouchesNothingBeyond) {
    // The second element is a guard: a 32-bit store through the first would overwrite it.
    uint16_t targets[2] = {0x1111, 0x2222};
    EXPECT_TRUE(scanValue(reinterpret_cast<const uint8_t *>("12345"), "%x", &targets[0]));
    EXPECT_EQ(targets[0], 0x2345);
    EXPECT_EQ(targets[1], 0x2222);
    EXPECT_FALSE(scanValue(reinterpret_cast<const uint8_t *>("zz"), "%x", &targets[0]));
    EXPECT_EQ(targets[0], 0x2345);
    // Overflow gives 0x7FFFFFFF first, and its low 16 bits are 0xFFFF.
    EXPECT_TRUE(scanValue(reinterpret_cast<const uint8_t *>("100000000"), "%x", &targets[0]));
    EXPECT_EQ(targets[0], 0xFFFF);
}

}  // namespace
