// The console model over the emulated text page: windows, cursor limits, the
// wrap advance, scrolling, and the control codes.
#include <gtest/gtest.h>

#include "memory_map.h"
#include "screen_text.h"
#include "test_platform.h"
#include "text_console.h"

namespace {

// The machine is reset before startConsole, which takes its attribute from video memory. Positions
// given to gotoXY and setWindow count from 1, while the cursor getters and the screen helpers
// count from 0, so expected values are one less than those passed in.
class ConsoleModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetMachine();
        startConsole(0, 0);
        bellCount = 0;
    }
    static void print(const char *text) {
        while (*text != '\0')
            putChar(static_cast<uint8_t>(*text++));
    }
    static std::string row(int r) { return screenRowText(r); }
};

// A cell is two bytes, the code and then the attribute, hence the + 1. 9E without its blink bit 7
// is 1E.
TEST_F(ConsoleModelTest, StartAttributeComesFromTheCellUnderTheCursorWithoutBlink) {
    pcMemory[VIDEO_MEMORY + 2 * (3 * 80 + 5) + 1] = 0x9E;
    startConsole(5, 3);
    putChar('x');
    EXPECT_EQ(screenAttribute(5, 3), 0x1E);
    EXPECT_EQ(consoleCursorColumn(), 6);
    EXPECT_EQ(consoleCursorRow(), 3);
}

TEST_F(ConsoleModelTest, WrapAdvanceZeroStaysOnTheRow) {
    gotoXY(80, 1);
    putChar('a');
    EXPECT_EQ(consoleCursorColumn(), 0);
    EXPECT_EQ(consoleCursorRow(), 0);
    // In the last cell a wrap to a new row would scroll and push the 'a' out of row 0, which the
    // final check would notice.
    gotoXY(80, 25);
    putChar('b');
    EXPECT_EQ(consoleCursorRow(), 24);
    EXPECT_EQ(screenCode(79, 0), 'a');   // no scroll happened
}

TEST_F(ConsoleModelTest, WrapAdvanceOneWrapsAndScrollsOnlyTheWindow) {
    // Counted from 0 this is columns 4 to 7 of rows 4 and 5.
    setWindow(5, 5, 8, 6);   // 4 columns, 2 rows
    setWrapAdvance(1);
    setTextAttribute(0x02);
    print("abcdefgh");       // fills both rows, the cursor wraps below: a scroll
    EXPECT_EQ(row(4).substr(4, 4), "efgh");
    EXPECT_EQ(row(5).substr(4, 4), "    ");
    EXPECT_EQ(screenAttribute(4, 5), 0x02);
    EXPECT_EQ(row(4).substr(0, 4), "    ");   // outside the window nothing moved
    EXPECT_EQ(consoleCursorColumn(), 4);
    EXPECT_EQ(consoleCursorRow(), 5);
}

// Line feed just moves down and carriage return just moves left, so a new line needs both. The
// second line feed scrolls "one" out of the two-row window.
TEST_F(ConsoleModelTest, LineFeedAtTheBottomScrollsAndCarriageReturnGoesLeft) {
    setWindow(1, 1, 10, 2);
    print("one\n\rtwo\n\rthree");
    EXPECT_EQ(row(0).substr(0, 5), "two  ");
    EXPECT_EQ(row(1).substr(0, 5), "three");
}

TEST_F(ConsoleModelTest, BackspaceStopsAtTheLeftEdgeAndErasesNothing) {
    setWindow(3, 1, 20, 5);
    // From column 4 two backspaces reach the window's left edge at column 2 and the third has no
    // effect. The x then replaces the a, and the b is still there.
    print("ab\b\b\b");
    EXPECT_EQ(consoleCursorColumn(), 2);
    print("x");
    EXPECT_EQ(row(0).substr(2, 2), "xb");
}

TEST_F(ConsoleModelTest, BellSoundsAndWritesNothing) {
    print("\a");
    EXPECT_EQ(bellCount, 1);
    EXPECT_EQ(consoleCursorColumn(), 0);
    putChar(0);
    EXPECT_EQ(consoleCursorColumn(), 1);   // code 0 is a glyph
}

// The window is 36 columns wide, so column 37 is the first one refused, and the cursor stays where
// gotoXY(2, 3) put it: column 4 + 1, row 4 + 2.
TEST_F(ConsoleModelTest, OutOfRangePositionsAndWindowsAreIgnored) {
    setWindow(5, 5, 40, 23);
    gotoXY(2, 3);
    gotoXY(37, 1);
    gotoXY(0, 1);
    EXPECT_EQ(consoleCursorColumn(), 5);
    EXPECT_EQ(consoleCursorRow(), 6);
    // Left beyond right, then right beyond column 80. Had either been accepted, clearScreen would
    // not home the cursor to 4, 4.
    setWindow(10, 10, 9, 12);
    setWindow(1, 1, 81, 25);
    EXPECT_EQ(consoleCursorColumn(), 5);   // still the old window
    clearScreen();
    EXPECT_EQ(consoleCursorColumn(), 4);
    EXPECT_EQ(consoleCursorRow(), 4);
}

}  // namespace
