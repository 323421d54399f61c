// The emulated PC's memory: what lies where, and byte and word accesses by
// linear address as the bus sees them. Ordinary RAM is read and written
// inline; every other area goes through memory_map.cpp.
//
//   00000-003FF  interrupt vectors (RAM), pointing into the system BIOS ROM
//   00400-004FF  BIOS data (RAM); cursor and tick count follow console and clock
//   00500-9FFFF  conventional RAM (the monitor's image at 10000)
//   A0000-B7FFF  nothing: reads 0xFF, ignores writes
//   B8000-BFFFF  colour text video RAM; page 0 is the console
//   C0000-C7FFF  video BIOS ROM
//   C8000-EFFFF  nothing
//   F0000-FFFFF  system BIOS ROM
//  100000-10FFEF high memory area, RAM reached only with the A20 gate open
#pragma once

#include <stdint.h>

constexpr uint32_t VECTOR_TABLE = 0x00000;
constexpr uint32_t BIOS_DATA = 0x00400;
constexpr uint32_t CONVENTIONAL_RAM = 0x00500;    // first byte of plain RAM
constexpr uint32_t CONVENTIONAL_END = 0xA0000;    // 640 KiB
constexpr uint32_t VIDEO_MEMORY = 0xB8000;        // colour text page 0: the console
constexpr uint32_t VIDEO_MEMORY_END = 0xC0000;
constexpr uint32_t VIDEO_ROM = 0xC0000;
constexpr uint32_t VIDEO_ROM_END = 0xC8000;
constexpr uint32_t SYSTEM_ROM = 0xF0000;          // system BIOS, read-only to 1 MiB
constexpr uint32_t HIGH_MEMORY = 0x100000;        // the high memory area
constexpr uint32_t MEMORY_SIZE = 0x10FFF0;        // bytes behind pcMemory: to FFFF:FFFF
constexpr uint16_t PROGRAM_SEGMENT = 0x1000;      // where the monitor's image lies
constexpr uint16_t PROGRAM_DATA_OFFSET = 0x2F40;  // its static text array

// All memory of the machine, ROM contents included. Direct use is for the
// console's cells and for code that must not count as a machine access (the
// screen dump, tests).
extern uint8_t pcMemory[MEMORY_SIZE];

// The A20 gate: open when either of its two controls opens it. Closed, bit 20
// of every linear address is forced to 0, so 1 MiB and above wraps to 0.
enum A20Source : uint8_t { A20_FAST_GATE = 1, A20_KEYBOARD_CONTROLLER = 2 };
void setA20Source(A20Source source, bool open);
bool a20Open();
extern uint32_t addressMask;   // 0xFFEFFFFF with the gate closed

// Lays out a machine as at power-on with the monitor loaded: vectors, BIOS
// data, ROMs, a blank screen in attribute 0x07, the monitor's text array, the
// devices reset and the A20 gate closed.
void resetMachine();

// Every area other than conventional RAM.
uint8_t memoryReadOther(uint32_t linear);
void memoryWriteOther(uint32_t linear, uint8_t value);

inline bool isConventionalRam(uint32_t linear, uint32_t width) {
    return linear - CONVENTIONAL_RAM <= CONVENTIONAL_END - CONVENTIONAL_RAM - width;
}

inline uint8_t memoryReadByte(uint32_t linear) {
    linear &= addressMask;
    if (isConventionalRam(linear, 1))
        return pcMemory[linear];
    return memoryReadOther(linear);
}

inline uint16_t memoryReadWord(uint32_t linear) {
    uint32_t masked = linear & addressMask;
    if (isConventionalRam(masked, 2))
        return static_cast<uint16_t>(pcMemory[masked] | pcMemory[masked + 1] << 8);
    return static_cast<uint16_t>(memoryReadByte(linear) | memoryReadByte(linear + 1) << 8);
}

inline void memoryWriteByte(uint32_t linear, uint8_t value) {
    linear &= addressMask;
    if (isConventionalRam(linear, 1))
        pcMemory[linear] = value;
    else
        memoryWriteOther(linear, value);
}

inline void memoryWriteWord(uint32_t linear, uint16_t value) {
    uint32_t masked = linear & addressMask;
    if (isConventionalRam(masked, 2)) {
        pcMemory[masked] = static_cast<uint8_t>(value);
        pcMemory[masked + 1] = static_cast<uint8_t>(value >> 8);
        return;
    }
    memoryWriteByte(linear, static_cast<uint8_t>(value));
    memoryWriteByte(linear + 1, static_cast<uint8_t>(value >> 8));
}
