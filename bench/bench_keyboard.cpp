// The keyboard, bell and end of memport-bench: the key test answers "no key"
// a set number of times and then "a key waits", so a repeating operation runs
// exactly that many passes and returns.
#include "bench_keyboard.h"

#include <stdio.h>
#include <stdlib.h>

void (*outputCopy)(uint8_t code);

long keyTestsLeft;

int keyPressed() {
    return --keyTestsLeft <= 0;
}

// The monitor asks for a key only at a prompt, and the benchmarks never let
// it reach one.
uint8_t getKey() {
    fprintf(stderr, "memport-bench: the monitor waited for a key\n");
    abort();
}

void soundBell() {}

void exitProgram() {
    fprintf(stderr, "memport-bench: the monitor ended the program\n");
    abort();
}
