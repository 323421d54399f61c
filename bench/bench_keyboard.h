// memport-bench's stand-in for a front end: a key test that counts down.
#pragma once

#include <stdint.h>

#include "text_console.h"

// keyPressed answers "no key" until this reaches 0 and "a key waits" from then on.
extern long keyTestsLeft;

// Counts the passes of a repeating operation: the number of key tests.
inline void passesUntilKey(long passes) {
    keyTestsLeft = passes;
}
