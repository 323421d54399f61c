// The PC character set (code page 437) in Unicode, as the terminal and the
// replay screen show it. Codes 0x00 and 0xFF show as blanks.
#pragma once

#include <stdint.h>

#include <string>

extern const char32_t glyphOfCode[256];

// Appends the UTF-8 form of one code's glyph.
void appendGlyph(std::string &text, uint8_t code);
