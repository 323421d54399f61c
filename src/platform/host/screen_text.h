// The emulated screen as text: each of the 25 rows as 80 UTF-8 glyphs.
#pragma once

#include <stdint.h>

#include <string>

std::string screenRowText(int row);
uint8_t screenAttribute(int column, int row);
uint8_t screenCode(int column, int row);
