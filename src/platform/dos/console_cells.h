// The console's cell memory under DOS: the text page in video memory
// (segment B800, or B000 in mode 7), reached through GS, which every access
// loads afresh. The bell is the BIOS's.
#pragma once

#include <stdint.h>

extern uint16_t videoSegment;   // the active text page, set at start-up

inline uint16_t readCell(unsigned index) {
    uint16_t cell;
    asm volatile("movw %1, %%gs\n\tmovw %%gs:(%2), %0"
                 : "=r"(cell) : "rm"(videoSegment), "r"(index * 2));
    return cell;
}

inline void writeCell(unsigned index, uint16_t cell) {
    asm volatile("movw %1, %%gs\n\tmovw %0, %%gs:(%2)"
                 : : "r"(cell), "rm"(videoSegment), "r"(index * 2) : "memory");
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
