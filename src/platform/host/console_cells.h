// The console's cell memory on the host: the emulated PC's text page at
// B8000, so the monitor's screen is readable and writable as memory.
#pragma once

#include <stdint.h>
#include <string.h>

#include "memory_map.h"

inline uint16_t readCell(unsigned index) {
    const uint8_t *cell = &pcMemory[VIDEO_MEMORY + 2 * index];
    return static_cast<uint16_t>(cell[0] | cell[1] << 8);
}

inline void writeCell(unsigned index, uint16_t value) {
    uint8_t *cell = &pcMemory[VIDEO_MEMORY + 2 * index];
    cell[0] = static_cast<uint8_t>(value);
    cell[1] = static_cast<uint8_t>(value >> 8);
}

inline void copyCells(unsigned to, unsigned from, unsigned count) {
    memmove(&pcMemory[VIDEO_MEMORY + 2 * to], &pcMemory[VIDEO_MEMORY + 2 * from], 2 * count);
}

// Provided by the front end (terminal or replay).
void soundBell();

// A copy of every code written, for the about text on standard output.
extern void (*outputCopy)(uint8_t code);

inline void noteOutput(uint8_t code) {
    if (outputCopy != nullptr)
        outputCopy(code);
}
