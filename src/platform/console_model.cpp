// The console model: windows, cursor, wrap advance, scrolling and formatted
// output over a cell memory of 80 x 25 character/attribute words. The cells
// themselves, the bell and any copy of the output are the platform's
// (console_cells.h in the platform folder).
#include "text_console.h"

#include <stdarg.h>

#include "console_cells.h"

namespace {

struct Window {
    int left, top, right, bottom;   // screen coordinates from 0, inclusive
};

Window window = {0, 0, SCREEN_COLUMNS - 1, SCREEN_ROWS - 1};
int cursorColumn;                   // screen coordinates from 0
int cursorRow;
uint8_t attribute = 0x07;
// Rows to go down after a character in the window's last column: 0 stays on the row, 1 starts the
// next.
int wrapAdvance;

inline unsigned cellIndex(int column, int row) {
    return static_cast<unsigned>(row * SCREEN_COLUMNS + column);
}

// Blanks take the current attribute, so clearing and scrolling fill with the colour set last.
inline uint16_t blankCell() {
    return static_cast<uint16_t>(attribute << 8 | ' ');
}

void blankRow(int row) {
    for (int column = window.left; column <= window.right; ++column)
        writeCell(cellIndex(column, row), blankCell());
}

void scrollWindowUp() {
    // From the top down, so that each row is copied before it is overwritten. Columns outside the
    // window stay as they are.
    for (int row = window.top; row < window.bottom; ++row)
        copyCells(cellIndex(window.left, row), cellIndex(window.left, row + 1),
                  static_cast<unsigned>(window.right - window.left + 1));
    blankRow(window.bottom);
}

// Scrolls by a single row however far the cursor overshoots, so rows has to be 0 or 1.
void lineDown(int rows) {
    cursorRow += rows;
    if (cursorRow > window.bottom) {
        scrollWindowUp();
        cursorRow = window.bottom;
    }
}

}  // namespace

// ---- start-up and cursor ----

void startConsole(int column, int row) {
    window = {0, 0, SCREEN_COLUMNS - 1, SCREEN_ROWS - 1};
    cursorColumn = column;
    cursorRow = row;
    // Output continues in the colour found under the cursor, without the top attribute bit: 0x87
    // becomes 0x07.
    attribute = static_cast<uint8_t>((readCell(cellIndex(column, row)) >> 8) & 0x7F);
    wrapAdvance = 0;
}

int consoleCursorColumn() { return cursorColumn; }
int consoleCursorRow() { return cursorRow; }

void consoleWindow(int *left, int *top, int *right, int *bottom) {
    *left = window.left;
    *top = window.top;
    *right = window.right;
    *bottom = window.bottom;
}

uint8_t consoleAttribute() { return attribute; }
int consoleWrapAdvance() { return wrapAdvance; }

// ---- windows and settings ----

void clearScreen() {
    for (int row = window.top; row <= window.bottom; ++row)
        blankRow(row);
    cursorColumn = window.left;
    cursorRow = window.top;
}

void gotoXY(int x, int y) {
    // Coordinates count from 1 within the window: with setWindow(46, 5, 78, 23), gotoXY(1, 1)
    // gives column 45, row 4 from 0. A position outside the window leaves the cursor where it was.
    int column = window.left + x - 1;
    int row = window.top + y - 1;
    if (x < 1 || y < 1 || column > window.right || row > window.bottom)
        return;
    cursorColumn = column;
    cursorRow = row;
}

void setWindow(int left, int top, int right, int bottom) {
    // A window that is inverted or off the screen is refused whole, keeping the old window and
    // cursor.
    if (left < 1 || top < 1 || right > SCREEN_COLUMNS || bottom > SCREEN_ROWS ||
        left > right || top > bottom)
        return;
    window = {left - 1, top - 1, right - 1, bottom - 1};
    cursorColumn = window.left;
    cursorRow = window.top;
}

void setTextAttribute(uint8_t newAttribute) { attribute = newAttribute; }

void setWrapAdvance(int advance) { wrapAdvance = advance; }

// ---- character output ----

void putChar(uint8_t code) {
    // Control codes are passed on too, before they act.
    noteOutput(code);
    switch (code) {
    case 7:
        soundBell();
        return;
    case 8:
        // Moves without erasing, and stops at the left edge instead of going back to the row
        // above.
        if (cursorColumn > window.left)
            --cursorColumn;
        return;
    case 10:
        lineDown(1);
        return;
    case 13:
        cursorColumn = window.left;
        return;
    default:
        writeCell(cellIndex(cursorColumn, cursorRow),
                  static_cast<uint16_t>(attribute << 8 | code));
        if (cursorColumn < window.right) {
            ++cursorColumn;
        } else {
            cursorColumn = window.left;
            lineDown(wrapAdvance);
        }
    }
}

// ---- formatted output ----
// Conversions: %c with an optional width (blank-filled, right-aligned), and
// %u, %o, %X (16-bit) or %lu, %lo, %lX (32-bit) with an optional zero-filled
// width. A character argument is written whatever its code, 0 included.

namespace {

void putNumber(uint32_t value, unsigned base, int width, bool zeroFill) {
    // Octal is the longest case: 0xFFFFFFFF takes 11 digits.
    char digits[12];
    int count = 0;
    // Digits come out lowest first and are printed in reverse. Testing at the end gives zero its
    // one digit.
    do {
        unsigned digit = static_cast<unsigned>(value % base);
        digits[count++] = static_cast<char>(digit < 10 ? '0' + digit : 'A' + digit - 10);
        value /= base;
    } while (value != 0);
    // The width is a minimum: 0x1F at width 4 with zero fill prints 001F, while a longer number is
    // never cut.
    for (int pad = count; pad < width; ++pad)
        putChar(zeroFill ? '0' : ' ');
    while (count > 0)
        putChar(static_cast<uint8_t>(digits[--count]));
}

}  // namespace

void printFormatted(const char *format, ...) {
    va_list arguments;
    va_start(arguments, format);
    for (const char *p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            putChar(static_cast<uint8_t>(*p));
            continue;
        }
        ++p;
        bool zeroFill = false;
        if (*p == '0') {
            zeroFill = true;
            ++p;
        }
        int width = 0;
        while (*p >= '0' && *p <= '9')
            width = width * 10 + (*p++ - '0');
        bool isLong = false;
        if (*p == 'l') {
            isLong = true;
            ++p;
        }
        unsigned base = 0;
        // A continue in here goes on with the next format character, so only the three number
        // conversions reach putNumber. An unknown letter prints nothing and takes no argument.
        switch (*p) {
        case 'c':
            for (int pad = 1; pad < width; ++pad)
                putChar(' ');
            putChar(static_cast<uint8_t>(va_arg(arguments, int)));
            continue;
        case 'u': base = 10; break;
        case 'o': base = 8; break;
        case 'X': base = 16; break;
        case '%': putChar('%'); continue;
        default:
            // Stepping back lets the loop's own increment land on the terminator instead of beyond
            // it.
            if (*p == '\0')
                --p;   // a lone % at the end prints nothing
            continue;
        }
        // The l has to match a 32-bit argument. Without it only the low 16 bits count, so a
        // sign-extended -1 prints as FFFF with %X.
        uint32_t value = isLong ? va_arg(arguments, uint32_t)
                                : static_cast<uint16_t>(va_arg(arguments, unsigned));
        putNumber(value, base, width, zeroFill);
    }
    va_end(arguments);
}
