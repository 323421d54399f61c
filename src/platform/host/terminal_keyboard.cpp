// The terminal's key queue and attention flag; terminal_main.cpp fills them
// from ncurses and the watcher thread.
#include "terminal_keyboard.h"

std::atomic<bool> attention;
uint8_t keyQueue[256];
uint8_t keyHead;
uint8_t keyTail;

void queueCode(uint8_t code) {
    if (static_cast<uint8_t>(keyTail + 2) == keyHead)
        return;   // full: a person cannot type ahead that far
    keyQueue[keyTail++] = code;
}

void queueExtended(uint8_t scanCode) {
    queueCode(0);
    queueCode(scanCode);
}
