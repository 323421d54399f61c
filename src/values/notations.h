// Typed text to values and values to screen text, in decimal, octal,
// hexadecimal and segment:offset notation.
#pragma once

#include <stdint.h>

// One conversion of text by format "%lu", "%lo", "%lx" (32-bit target) or
// "%x" (16-bit target). Stores only when a number is found; returns whether it was.
bool scanValue(const uint8_t *text, const char *format, void *target);

void parseInput();    // inputLine into the current address or the datum
void showValue();     // the address or the datum at the cursor, in its notation
void showSymbols();   // the two bytes of dataValue as characters
