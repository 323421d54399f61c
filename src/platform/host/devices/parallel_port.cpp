// LPT1 at 0x378-0x37A with no printer attached: the data latch reads back
// what was written (all ones when the control register turns the port to
// input), the status register shows an idle port with nothing connected, and
// the control register's six bits read back with the two unused ones high.
#include "devices.h"

namespace {

constexpr uint16_t BASE = 0x378;
constexpr uint8_t CONTROL_BITS = 0x3F;   // strobe, autofeed, init, select, IRQ enable, input direction
constexpr uint8_t INPUT_DIRECTION = 0x20;
constexpr uint8_t STATUS_NOTHING_ATTACHED = 0x7F;   // busy, no acknowledge, paper end, selected, no error

uint8_t data;
uint8_t control;

}  // namespace

void resetParallelPort() {
    data = 0x00;
    control = 0x0C;   // initialise line high (not resetting), printer selected
}

uint8_t parallelPortRead(uint16_t port) {
    switch (port - BASE) {
    case 0:
        return (control & INPUT_DIRECTION) ? 0xFF : data;
    case 1:
        return STATUS_NOTHING_ATTACHED;
    default:
        return static_cast<uint8_t>(control | ~CONTROL_BITS);
    }
}

void parallelPortWrite(uint16_t port, uint8_t value) {
    if (port == BASE)
        data = value;
    else if (port == BASE + 2)
        control = value & CONTROL_BITS;
}
