// The console under DOS: the text page and cursor through the BIOS, keys
// through DOS. Keys from the console are tested first in the BIOS keyboard
// buffer, through FS, which start-up points at the BIOS data area and which
// nothing else changes, so that a repeating operation's key test is a few
// instructions and no DOS call.
#include "dos_console.h"

#include "console_cells.h"
#include "text_console.h"

uint16_t videoSegment;

namespace {

constexpr uint16_t COLOUR_TEXT_SEGMENT = 0xB800;
constexpr uint16_t MONOCHROME_TEXT_SEGMENT = 0xB000;
constexpr uint8_t MONOCHROME_TEXT_MODE = 7;
constexpr uint16_t BIOS_DATA_SEGMENT = 0x40;
constexpr uint16_t BIOS_PAGE_START = 0x4E;   // offset of the active page in video memory
constexpr uint16_t DEVICE_IS_CHARACTER = 0x80;
constexpr uint16_t DEVICE_IS_CONSOLE_INPUT = 0x01;

uint8_t videoPage;     // the active display page
bool inputIsConsole;   // standard input is the keyboard, not a file or other device

uint16_t biosDataWord(uint16_t offset) {
    uint16_t word;
    asm volatile("movw %%fs:(%1), %0" : "=r"(word) : "b"(offset));
    return word;
}

// Keys typed and not yet taken: the BIOS keyboard buffer's head and tail differ.
inline bool biosKeyWaiting() {
    bool empty;
    asm volatile("movw %%fs:0x1A, %%ax\n\t"
                 "cmpw %%fs:0x1C, %%ax"
                 : "=@cce"(empty) : : "ax");
    return !empty;
}

}  // namespace

// ---- start-up and cursor ----

void startDosConsole() {
    asm volatile("movw %0, %%fs" : : "r"(BIOS_DATA_SEGMENT));
    uint16_t modeAndColumns = 0x0F00;   // int 10h AH=0Fh: AL mode, BH page
    uint16_t page;
    asm volatile("int $0x10" : "+a"(modeAndColumns), "=b"(page));
    videoPage = static_cast<uint8_t>(page >> 8);
    uint16_t segment = static_cast<uint8_t>(modeAndColumns) == MONOCHROME_TEXT_MODE
                           ? MONOCHROME_TEXT_SEGMENT : COLOUR_TEXT_SEGMENT;
    videoSegment = static_cast<uint16_t>(segment + biosDataWord(BIOS_PAGE_START) / 16);

    uint16_t function = 0x0300;         // int 10h AH=03h: DH row, DL column
    uint16_t position;
    asm volatile("int $0x10"
                 : "+a"(function), "=d"(position)
                 : "b"(static_cast<uint16_t>(videoPage << 8))
                 : "cx");
    startConsole(position & 0xFF, position >> 8);

    function = 0x4400;                  // int 21h AX=4400h: DX device information
    uint16_t device = 0;
    asm volatile("int $0x21"
                 : "+a"(function), "+d"(device)
                 : "b"(static_cast<uint16_t>(0))
                 : "cc");
    uint16_t consoleBits = DEVICE_IS_CHARACTER | DEVICE_IS_CONSOLE_INPUT;
    inputIsConsole = (device & consoleBits) == consoleBits;
}

void showCursor() {
    uint16_t position = static_cast<uint16_t>(consoleCursorRow() << 8 | consoleCursorColumn());
    uint16_t function = 0x0200;
    asm volatile("int $0x10"
                 : "+a"(function)
                 : "b"(static_cast<uint16_t>(videoPage << 8)), "d"(position));
}

void soundBell() {
    uint16_t function = 0x0E07;         // teletype output of the bell code
    asm volatile("int $0x10"
                 : "+a"(function)
                 : "b"(static_cast<uint16_t>(videoPage << 8)));
}

// ---- keyboard ----

// DOS function 07h: no echo, no break check, an extended key as 0 and then
// its scan code.
uint8_t getKey() {
    showCursor();
    uint16_t result = 0x0700;
    asm volatile("int $0x21" : "+a"(result));
    return static_cast<uint8_t>(result);
}

// DOS function 0Bh lets DOS take a waiting Ctrl+C and end the program. From
// a file it answers yes while the file has bytes left.
int keyPressed() {
    if (inputIsConsole && !biosKeyWaiting())
        return 0;
    uint16_t result = 0x0B00;
    asm volatile("int $0x21" : "+a"(result));
    return static_cast<uint8_t>(result);
}
