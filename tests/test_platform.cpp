// The keyboard, bell and end of the unit tests: keys come from a queue the
// test fills, the bell is counted and the end of the program is an exception.
#include "test_platform.h"

#include <deque>

void (*outputCopy)(uint8_t code);

std::deque<uint8_t> testKeys;
int bellCount;

uint8_t getKey() {
    if (testKeys.empty())
        throw ProgramEnded{};
    uint8_t code = testKeys.front();
    testKeys.pop_front();
    return code;
}

int keyPressed() {
    return 0;
}

void soundBell() {
    ++bellCount;
}

void exitProgram() {
    throw ProgramEnded{};
}
