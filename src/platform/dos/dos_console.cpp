// The console under DOS: the text page and cursor through the BIOS, keys
// through DOS. Keys from the console are tested first in the BIOS keyboard
// buffer, so that a repeating operation costs no DOS call per pass.
#include "dos_console.h"

#include "console_cells.h"
#include "text_console.h"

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
    asm volatile("movw %1, %%gs\n\tmovw %%gs:(%2), %0"
                 : "=r"(word) : "r"(BIOS_DATA_SEGMENT), "b"(offset));
    return word;
}

// Keys typed and not yet taken: the BIOS keyboard buffer's head and tail differ.
inline bool biosKeyWaiting() {
    bool empty;
    asm volatile("movw %1, %%gs\n\t"
                 "movw %%gs:0x1A, %%ax\n\t"
                 "cmpw %%gs:0x1C, %%ax"
                 : "=@cce"(empty) : "r"(BIOS_DATA_SEGMENT) : "ax");
    return !empty;
}

}  // namespace

// ---- start-up and cursor ----

void startDosConsole() {
    uint16_t modeAndColumns = 0x0F00;   // int 10h AH=0Fh: AL mode, BH page
    uint16_t page;
    asm volatile("int $0x10" : "+a"(modeAndColumns), "=b"(page));
    videoPage = static_cast<uint8_t>(page >> 8);
    uint16_t segment = static_cast<uint8_t>(modeAndColumns) == MONOCHROME_TEXT_MODE
                           ? MONOCHROME_TEXT_SEGMENT : COLOUR_TEXT_SEGMENT;
    segment = static_cast<uint16_t>(segment + biosDataWord(BIOS_PAGE_START) / 16);
    asm volatile("movw %0, %%fs" : : "r"(segment));

    uint16_t position;                  // int 10h AH=03h: DH row, DL column
    asm volatile("int $0x10"
                 : "=d"(position)
                 : "a"(static_cast<uint16_t>(0x0300)), "b"(static_cast<uint16_t>(videoPage << 8))
                 : "cx");
    startConsole(position & 0xFF, position >> 8);

    uint16_t device;                    // int 21h AX=4400h: DX device information
    asm volatile("int $0x21"
                 : "=d"(device)
                 : "a"(static_cast<uint16_t>(0x4400)), "b"(static_cast<uint16_t>(0))
                 : "cc");
    uint16_t consoleBits = DEVICE_IS_CHARACTER | DEVICE_IS_CONSOLE_INPUT;
    inputIsConsole = (device & consoleBits) == consoleBits;
}

void showCursor() {
    uint16_t position = static_cast<uint16_t>(consoleCursorRow() << 8 | consoleCursorColumn());
    asm volatile("int $0x10"
                 : : "a"(static_cast<uint16_t>(0x0200)),
                     "b"(static_cast<uint16_t>(videoPage << 8)), "d"(position));
}

void soundBell() {
    asm volatile("int $0x10"
                 : : "a"(static_cast<uint16_t>(0x0E07)),
                     "b"(static_cast<uint16_t>(videoPage << 8)));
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
