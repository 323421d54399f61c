// Port 0x61, system control port B: the timer 2 gate and speaker data bits
// read back as written; bit 4 toggles with each memory refresh (every
// 15.085 microseconds) and bit 5 follows timer channel 2's output.
#include "devices.h"

#include "host_clock.h"

namespace {

constexpr uint8_t WRITABLE = 0x0F;          // gate, speaker, parity and channel check enables
constexpr uint8_t REFRESH_TOGGLE = 0x10;
constexpr uint8_t TIMER2_OUTPUT = 0x20;
constexpr uint64_t REFRESH_PERIOD_NS = 15085;

uint8_t controlB;   // the writable bits

}  // namespace

void resetSystemPortB() {
    controlB = 0x00;   // speaker off, timer 2 gate low
}

uint8_t systemPortBRead(uint16_t) {
    uint8_t value = controlB;
    if ((hostNanoseconds() / REFRESH_PERIOD_NS) & 1)
        value |= REFRESH_TOGGLE;
    if (pitOutput(2))
        value |= TIMER2_OUTPUT;
    return value;
}

void systemPortBWrite(uint16_t, uint8_t value) {
    controlB = value & WRITABLE;
}
