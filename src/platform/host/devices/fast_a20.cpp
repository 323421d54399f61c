// Port 0x92, system control port A: bit 1 is the fast A20 gate, bit 0 a CPU
// reset that this machine ignores (a reset would end the monitor's session).
#include "devices.h"

#include "memory_map.h"

namespace {

constexpr uint8_t FAST_A20 = 0x02;
constexpr uint8_t FAST_RESET = 0x01;

uint8_t controlA;   // bits as last written, the reset bit always clear

}  // namespace

void resetFastA20() {
    controlA = 0;
    setA20Source(A20_FAST_GATE, false);
}

uint8_t fastA20Read(uint16_t) {
    return controlA;
}

void fastA20Write(uint16_t, uint8_t value) {
    controlA = static_cast<uint8_t>(value & ~FAST_RESET);
    setA20Source(A20_FAST_GATE, (value & FAST_A20) != 0);
}
