// The host's clock as the emulated devices see it. Clock-driven registers read
// it only when they are read; tests may replace the two sources.
#pragma once

#include <stdint.h>
#include <time.h>

constexpr uint64_t PIT_CLOCK_HZ = 1193182;   // the timer's input clock

// Monotonic nanoseconds from any fixed origin, and wall-clock microseconds
// since the epoch.
extern uint64_t (*hostNanoseconds)();
extern int64_t (*hostWallMicroseconds)();

// The host's local date and time now, with the microseconds of the second.
struct tm hostLocalTime(uint32_t *microseconds);

// Timer input clocks (1.193182 MHz) in a stretch of host nanoseconds.
uint64_t pitClocksIn(uint64_t nanoseconds);

// Timer ticks (18.2 a second) since the host's local midnight.
uint32_t ticksSinceMidnight();
