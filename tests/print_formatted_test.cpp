// The console's formatted output against the C library's printf, for every
// format the monitor prints, and the character conversions printf cannot show.
#include <gtest/gtest.h>
#include <stdio.h>

#include <string>

#include "test_platform.h"
#include "text_console.h"

namespace {

// A string rather than a character buffer, so zero codes among the output are kept and take part
// in the comparisons.
std::string captured;

void capture(uint8_t code) {
    captured += static_cast<char>(code);
}

class PrintFormattedTest : public ::testing::Test {
protected:
    // The text is emptied before the hook goes in, so each test starts with nothing captured.
    void SetUp() override {
        captured.clear();
        outputCopy = capture;
    }
    void TearDown() override { outputCopy = nullptr; }
};

// The trailing blanks belong to the formats and are compared too.
const char *const LONG_FORMATS[] = {"%07lu  ", "%05lu    ", "%07lo  ", "%06lo   ",
                                    "%05lX   ", "%04lX    ", "%04lX   ", "%lX"};
const char *const SHORT_FORMATS[] = {"%05u ", "%03u  ", "%06o ", "%03o  ", "%04X  ", "%02X    "};
// 0xFFFFFFFF in "%07lu  " gives 4294967295, ten digits, so the width is a minimum and must not cut
// the number.
const uint32_t LONG_VALUES[] = {0, 1, 7, 0xB8000, 0xFFFFF, 0x12F71, 0x7FFFFFFF, 0xFFFFFFFF};
const uint16_t SHORT_VALUES[] = {0, 5, 0x41, 0xFF, 0x4107, 0xFFFF};

TEST_F(PrintFormattedTest, LongConversionsMatchPrintf) {
    for (const char *format : LONG_FORMATS)
        for (uint32_t value : LONG_VALUES) {
            char expected[64];
            // snprintf reads an unsigned long for these conversions, which may be wider than 32
            // bits, so it needs the cast; printFormatted takes the uint32_t as it is.
            snprintf(expected, sizeof expected, format, static_cast<unsigned long>(value));
            // Cleared for each value, as capture only appends.
            captured.clear();
            printFormatted(format, value);
            EXPECT_EQ(captured, expected) << format << " of " << value;
        }
}

TEST_F(PrintFormattedTest, ShortConversionsMatchPrintf) {
    for (const char *format : SHORT_FORMATS)
        for (uint16_t value : SHORT_VALUES) {
            char expected[64];
            snprintf(expected, sizeof expected, format, static_cast<unsigned>(value));
            captured.clear();
            printFormatted(format, value);
            EXPECT_EQ(captured, expected) << format << " of " << value;
        }
}

TEST_F(PrintFormattedTest, SegmentOffsetAndFreeBlockLines) {
    printFormatted("%04X:%04X ", 0xB800, 0x10);
    EXPECT_EQ(captured, "B800:0010 ");
    captured.clear();
    printFormatted("\n\rfree memory block: mh %lX-%lX", uint32_t{0x12F71}, uint32_t{0x13371});
    EXPECT_EQ(captured, "\n\rfree memory block: mh 12F71-13371");
}

TEST_F(PrintFormattedTest, CharactersAreWrittenWhateverTheirCode) {
    printFormatted("%6c.%c", 0, 'A');
    // The length is given because the text holds a zero: five blanks, the zero, '.' and 'A' make
    // 8. Without it the expected string would end after the blanks.
    EXPECT_EQ(captured, std::string("     \0.A", 8));
    captured.clear();
    printFormatted("%c  %c%c ", 0x1A, 'w', 'h');
    EXPECT_EQ(captured, "\x1A  wh ");
    captured.clear();
    printFormatted("\n\r%c%c ", 'p', 's');
    EXPECT_EQ(captured, "\n\rps ");
}

}  // namespace
