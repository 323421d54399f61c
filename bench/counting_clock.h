// A clock of memport-bench's own for the emulated devices: it moves by one
// memory-refresh period for every read of port 0x61 (system control port B),
// so the port's refresh bit, and with it the value read, changes on every
// read. It also counts the reads it has seen.
#pragma once

#include <stdint.h>

constexpr uint16_t CHANGING_PORT = 0x61;

// Puts the clock in place of the host's; callsPerRead is how many times one
// read of the port asks the clock for the time.
void useCountingClock(uint64_t callsPerRead);
uint64_t countingClockCalls();
