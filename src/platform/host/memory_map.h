// The emulated PC's first megabyte: what lies where, and byte and word
// accesses by linear address as the bus sees them.
#pragma once

#include <stdint.h>

constexpr uint32_t MEMORY_SIZE = 0x100000;       // 1 MiB; the A20 gate is closed
constexpr uint32_t VIDEO_MEMORY = 0xB8000;       // colour text page 0: the console
constexpr uint32_t SYSTEM_ROM = 0xF0000;         // system BIOS, read-only to the end
constexpr uint16_t PROGRAM_SEGMENT = 0x1000;     // where the monitor's image lies
constexpr uint16_t PROGRAM_DATA_OFFSET = 0x2F40; // its static text array

// The megabyte itself. Direct use is for the console's cells and for code
// that must not count as a machine access (the screen dump, tests).
extern uint8_t pcMemory[MEMORY_SIZE];

// Lays out a machine as at power-on with the monitor loaded: memory clear,
// ROM contents, a blank screen in attribute 0x07, the monitor's text array.
void resetMachine();

uint8_t memoryReadByte(uint32_t linear);
uint16_t memoryReadWord(uint32_t linear);
void memoryWriteByte(uint32_t linear, uint8_t value);
void memoryWriteWord(uint32_t linear, uint16_t value);
