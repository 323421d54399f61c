// What the unit tests put in place of a front end.
#pragma once

#include <stdint.h>

#include <deque>

struct ProgramEnded {};

extern std::deque<uint8_t> testKeys;
extern int bellCount;
extern void (*outputCopy)(uint8_t code);
