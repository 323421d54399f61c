// The BIOS data area at 0040:0000 as the BIOS leaves it for a colour text
// screen. It is RAM, except that page 0's cursor position reads as the
// console's cursor and the tick count at 0040:006C reads the host's clock:
// ticks since midnight, 18.2 a second. A write to the tick count sets it, and
// it counts on from there.
#include "bios.h"

#include <string.h>

#include "host_clock.h"
#include "memory_map.h"
#include "text_console.h"

namespace {

// Offsets in segment 0040.
constexpr uint32_t COM_PORTS = 0x00;           // four words: base ports of COM1-COM4
constexpr uint32_t LPT_PORTS = 0x08;           // three words: LPT1-LPT3
constexpr uint32_t EQUIPMENT = 0x10;           // word
constexpr uint32_t MEMORY_KIB = 0x13;          // word: base memory in KiB
constexpr uint32_t KEYBOARD_HEAD = 0x1A;       // word: keyboard buffer head and tail
constexpr uint32_t KEYBOARD_TAIL = 0x1C;
constexpr uint32_t VIDEO_MODE = 0x49;
constexpr uint32_t SCREEN_WIDTH = 0x4A;        // word: columns
constexpr uint32_t PAGE_SIZE = 0x4C;           // word: bytes per video page
constexpr uint32_t CURSOR_POSITION = 0x50;     // column and row of page 0, then pages 1-7
constexpr uint32_t CURSOR_SHAPE = 0x60;        // end line, start line
constexpr uint32_t CRTC_PORT = 0x63;           // word
constexpr uint32_t MODE_CONTROL = 0x65;
constexpr uint32_t PALETTE = 0x66;
constexpr uint32_t TICK_COUNT = 0x6C;          // double word
constexpr uint32_t KEYBOARD_START = 0x80;      // word: keyboard buffer start and end
constexpr uint32_t KEYBOARD_END = 0x82;
constexpr uint32_t SCREEN_ROWS_LESS_1 = 0x84;
constexpr uint32_t CHARACTER_HEIGHT = 0x85;    // word

// Equipment: 80 x 25 colour as the initial video mode, one serial port, one
// printer, no diskette drive, no coprocessor.
constexpr uint16_t EQUIPMENT_WORD = 2 << 4 | 1 << 9 | 1 << 14;

int32_t tickAdjustment;   // added to the host's ticks since midnight

void putWord(uint32_t offset, uint16_t value) {
    pcMemory[BIOS_DATA + offset] = static_cast<uint8_t>(value);
    pcMemory[BIOS_DATA + offset + 1] = static_cast<uint8_t>(value >> 8);
}

uint32_t tickCount() {
    return ticksSinceMidnight() + static_cast<uint32_t>(tickAdjustment);
}

}  // namespace

void layOutBiosData() {
    putWord(COM_PORTS, 0x3F8);
    putWord(LPT_PORTS, 0x378);
    putWord(EQUIPMENT, EQUIPMENT_WORD);
    putWord(MEMORY_KIB, 640);
    putWord(KEYBOARD_HEAD, 0x1E);
    putWord(KEYBOARD_TAIL, 0x1E);
    pcMemory[BIOS_DATA + VIDEO_MODE] = 3;
    putWord(SCREEN_WIDTH, 80);
    putWord(PAGE_SIZE, 0x1000);
    pcMemory[BIOS_DATA + CURSOR_SHAPE] = 0x0E;
    pcMemory[BIOS_DATA + CURSOR_SHAPE + 1] = 0x0D;
    putWord(CRTC_PORT, 0x3D4);
    pcMemory[BIOS_DATA + MODE_CONTROL] = 0x29;
    pcMemory[BIOS_DATA + PALETTE] = 0x30;
    putWord(KEYBOARD_START, 0x1E);
    putWord(KEYBOARD_END, 0x3E);
    pcMemory[BIOS_DATA + SCREEN_ROWS_LESS_1] = 24;
    putWord(CHARACTER_HEIGHT, 16);
    tickAdjustment = 0;
}

uint8_t biosDataRead(uint32_t linear) {
    uint32_t offset = linear - BIOS_DATA;
    if (offset - TICK_COUNT < 4)
        return static_cast<uint8_t>(tickCount() >> (8 * (offset - TICK_COUNT)));
    if (offset == CURSOR_POSITION)
        return static_cast<uint8_t>(consoleCursorColumn());
    if (offset == CURSOR_POSITION + 1)
        return static_cast<uint8_t>(consoleCursorRow());
    return pcMemory[linear];
}

// The cursor bytes of page 0 keep what is written, but read as the console's.
void biosDataWrite(uint32_t linear, uint8_t value) {
    uint32_t offset = linear - BIOS_DATA;
    if (offset - TICK_COUNT < 4) {
        unsigned shift = 8 * (offset - TICK_COUNT);
        uint32_t wanted = (tickCount() & ~(0xFFu << shift)) | static_cast<uint32_t>(value) << shift;
        tickAdjustment = static_cast<int32_t>(wanted - ticksSinceMidnight());
        return;
    }
    pcMemory[linear] = value;
}
