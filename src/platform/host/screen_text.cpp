// Reads the console's cells straight from video memory; this is the display,
// not a machine access of the monitor's.
#include "screen_text.h"

#include "glyphs.h"
#include "memory_map.h"
#include "text_console.h"

uint8_t screenCode(int column, int row) {
    return pcMemory[VIDEO_MEMORY + 2 * (row * SCREEN_COLUMNS + column)];
}

uint8_t screenAttribute(int column, int row) {
    return pcMemory[VIDEO_MEMORY + 2 * (row * SCREEN_COLUMNS + column) + 1];
}

std::string screenRowText(int row) {
    std::string text;
    for (int column = 0; column < SCREEN_COLUMNS; ++column)
        appendGlyph(text, screenCode(column, row));
    return text;
}
