// Port 0x80, where the BIOS writes its power-on self-test codes for a
// diagnostic card: a latch that reads back the last byte written.
#include "devices.h"

namespace {

uint8_t postCode;   // the last byte written

}  // namespace

void resetPostPort() {
    postCode = 0x00;   // the code the BIOS leaves when its tests have passed
}

uint8_t postPortRead(uint16_t) {
    return postCode;
}

void postPortWrite(uint16_t, uint8_t value) {
    postCode = value;
}
