// The console's cell memory under DOS: the text page in video memory, reached
// through FS, which start-up points at it (segment B800, or B000 in mode 7)
// and which nothing else changes. The bell is the BIOS's.
#pragma once

#include <stdint.h>

inline uint16_t readCell(unsigned index) {
    uint16_t cell;
    asm volatile("movw %%fs:(%1), %0" : "=r"(cell) : "r"(index * 2));
    return cell;
}

inline void writeCell(unsigned index, uint16_t cell) {
    asm volatile("movw %0, %%fs:(%1)" : : "r"(cell), "r"(index * 2) : "memory");
}

// Ranges may overlap: the copy runs in the direction that keeps the source.
inline void copyCells(unsigned to, unsigned from, unsigned count) {
    if (to <= from) {
        for (unsigned i = 0; i < count; ++i)
            writeCell(to + i, readCell(from + i));
    } else {
        while (count-- > 0)
            writeCell(to + count, readCell(from + count));
    }
}

void soundBell();

inline void noteOutput(uint8_t) {}
