// The terminal's keyboard as the monitor's key test sees it: a queue of PC key
// codes filled from the terminal, and one flag the watcher thread raises when
// the terminal, a signal or the redraw clock wants the monitor's attention.
// With the flag down and the queue empty, the key test is two loads.
#pragma once

#include <stdint.h>

#include <atomic>

extern std::atomic<bool> attention;   // the watcher has something for the monitor
extern uint8_t keyQueue[256];
extern uint8_t keyHead;               // next to read
extern uint8_t keyTail;               // next free

inline bool keyWaiting() {
    return keyHead != keyTail;
}

void queueCode(uint8_t code);
void queueExtended(uint8_t scanCode);   // the prefix 0, then the scan code

// The key test's answer once the flag is up or a key waits: serves the events,
// ends the program on a waiting Ctrl+C (terminal_main.cpp).
int answerKeyTest();

inline int terminalKeyPressed() {
    if (!attention.load(std::memory_order_relaxed) && !keyWaiting())
        return 0;
    return answerKeyTest();
}
