// Start-up: the about text, or the framed screen with title, headings, help
// panel, free memory block line and work window. Everything here runs once.
#include "startup.h"

#include "command_loop.h"
#include "machine_access.h"
#include "monitor_state.h"
#include "text_console.h"

namespace {

constexpr uint8_t FRAME_HORIZONTAL = 0xCD;
constexpr uint8_t FRAME_VERTICAL = 0xBA;
constexpr uint8_t FRAME_TOP_LEFT = 0xC9;
constexpr uint8_t FRAME_TOP_RIGHT = 0xBB;
constexpr uint8_t FRAME_BOTTOM_LEFT = 0xC8;
constexpr uint8_t FRAME_BOTTOM_RIGHT = 0xBC;

// Goes to printFormatted as the format itself, so a percent sign added here would start a
// conversion. The blank after each hex escape also ends it: a hex digit there would be taken into
// the code.
constexpr char HELP_TEXT[] =
    "d    - decimal notation\n\r"
    "o    - octal notation\n\r"
    "h    - hexadecimal notation\n\r"
    "s    - segment:offset\n\r"
    "\x10    - read  ( Ctrl \x10 - test )\n\r"
    "\x11    - write ( Ctrl \x11 - test )\n\r"
    "\x1F    - rd/wr and increment\n\r"
    "\x1E    - rd/wr and decrement\n\r"
    "\x1D    - test: rd =? wr\n\r"
    "B    - byte\n\r"
    "W    - word\n\r"
    "M    - memory\n\r"
    "P    - i/o port\n\r"
    "G    - goto address memory\n\r"
    "CR   - read address/data\n\r"
    "SP   - cancel operation\n\r"
    "Bcs  - delete symbol\n\r"
    "Esc  - quit";

void putTitle() {
    for (int i = 0; i < TITLE_LENGTH; ++i)
        putChar(titleCharacter(i));
}

[[noreturn]] void showAbout() {
    printFormatted("memport: ");
    putTitle();
    printFormatted("\r\nThe programm read/write of memory and i/o port. V3.");
    exitProgram();
}

void drawFrame() {
    clearScreen();
    // Until the frame is complete, writing in column 80 returns to column 1
    // of the same row, so the bottom-right corner does not scroll the screen.
    setWrapAdvance(0);
    // Each pass writes the corner one column past the horizontal, and the next pass overwrites it,
    // so only the one from x = 79 stays, in column 80. The last horizontal of row 25 likewise
    // leaves the cursor in column 80, ready for the bottom-right corner.
    for (int x = 1; x <= 79; ++x) {
        gotoXY(x, 1);
        putChar(FRAME_HORIZONTAL);
        putChar(FRAME_TOP_RIGHT);
        gotoXY(x, 25);
        putChar(FRAME_HORIZONTAL);
    }
    putChar(FRAME_BOTTOM_RIGHT);
    for (int y = 2; y <= 24; ++y) {
        gotoXY(1, y);
        putChar(FRAME_VERTICAL);
        gotoXY(80, y);
        putChar(FRAME_VERTICAL);
    }
    setWrapAdvance(1);
    gotoXY(1, 1);
    putChar(FRAME_TOP_LEFT);
    gotoXY(1, 25);
    putChar(FRAME_BOTTOM_LEFT);
}

void drawScreen() {
    drawFrame();
    setTextAttribute(0x80);
    gotoXY(17, 1);
    putTitle();
    gotoXY(7, 3);
    setTextAttribute(0x0E);
    printFormatted("Address       Data        Sym");
    gotoXY(55, 3);
    setTextAttribute(0x0C);
    printFormatted("Commands:");
    setWindow(46, 5, 78, 23);
    setTextAttribute(0x03);
    printFormatted(HELP_TEXT);
    setTextAttribute(0x06);
    // The free block directly follows the 49 title bytes.
    monitor.scratchValue = linearAddressOf(&staticText) + TITLE_LENGTH;
    printFormatted("\n\rfree memory block: mh %lX-%lX", monitor.scratchValue,
                   monitor.scratchValue + FREE_BLOCK_SIZE);
    // This window stays in force for the command loop; setting it also moves the cursor to its
    // top-left corner.
    setWindow(5, 5, 40, 23);
    setTextAttribute(0x02);
    // The first address offered lies 512 bytes into the free block, among its far returns.
    monitor.currentAddress = monitor.scratchValue + FREE_BLOCK_SIZE / 2;
}

}  // namespace

void startMonitor(int argumentCount) {
    // Typed characters overwrite the title's first bytes, and the command loop zeroes them before
    // the first key, so the title has to be printed before runCommandLoop.
    monitor.inputLine = staticText.titleText;
    if (argumentCount > 0)
        showAbout();
    drawScreen();
    runCommandLoop();
}
