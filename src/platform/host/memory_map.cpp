// Memory map of the emulated PC:
//   00000-FFFFF  RAM, with the video text page at B8000 (the console's cells)
//   F0000-FFFFF  system BIOS ROM: reads back its bytes, ignores writes
// Linear addresses from 1 MiB up wrap to 0, since the A20 gate is closed.
#include "memory_map.h"

#include <string.h>

#include "monitor_state.h"

uint8_t pcMemory[MEMORY_SIZE];

StaticText &staticText =
    *reinterpret_cast<StaticText *>(&pcMemory[PROGRAM_SEGMENT * 16u + PROGRAM_DATA_OFFSET]);

namespace {

constexpr uint32_t ADDRESS_MASK = MEMORY_SIZE - 1;

inline bool isRom(uint32_t linear) {
    return linear >= SYSTEM_ROM;
}

// A small ROM image: a far jump at the reset vector, a date and a model byte.
void layOutSystemRom() {
    memset(&pcMemory[SYSTEM_ROM], 0xFF, MEMORY_SIZE - SYSTEM_ROM);
    const uint8_t resetJump[] = {0xEA, 0x5B, 0xE0, 0x00, 0xF0};   // jmp F000:E05B
    memcpy(&pcMemory[0xFFFF0], resetJump, sizeof resetJump);
    memcpy(&pcMemory[0xFFFF5], "12/20/26", 8);
    pcMemory[0xFFFFE] = 0xFC;   // model byte: AT class
    pcMemory[0xFE05B] = 0xF4;   // the reset code just halts
}

void layOutScreen() {
    for (uint32_t cell = 0; cell < 80u * 25u; ++cell) {
        pcMemory[VIDEO_MEMORY + 2 * cell] = ' ';
        pcMemory[VIDEO_MEMORY + 2 * cell + 1] = 0x07;
    }
}

}  // namespace

void resetMachine() {
    memset(pcMemory, 0, sizeof pcMemory);
    layOutSystemRom();
    layOutScreen();
    constexpr StaticText initialText = initialStaticText();
    memcpy(&staticText, &initialText, sizeof initialText);
}

// ---- accesses ----

uint8_t memoryReadByte(uint32_t linear) {
    return pcMemory[linear & ADDRESS_MASK];
}

uint16_t memoryReadWord(uint32_t linear) {
    return static_cast<uint16_t>(memoryReadByte(linear) | memoryReadByte(linear + 1) << 8);
}

void memoryWriteByte(uint32_t linear, uint8_t value) {
    linear &= ADDRESS_MASK;
    if (!isRom(linear))
        pcMemory[linear] = value;
}

void memoryWriteWord(uint32_t linear, uint16_t value) {
    memoryWriteByte(linear, static_cast<uint8_t>(value));
    memoryWriteByte(linear + 1, static_cast<uint8_t>(value >> 8));
}
