// The I/O space at a glance: which device answers which ports. A table of one
// byte per port names its device, so a port access is one lookup and a call.
#include "port_map.h"

#include "devices.h"

namespace {

struct PortDevice {
    uint16_t first, last;   // the ports it answers, inclusive
    uint8_t (*read)(uint16_t port);
    void (*write)(uint16_t port, uint8_t value);
    void (*reset)();
};

uint8_t floatingRead(uint16_t) {
    return 0xFF;
}

void ignoredWrite(uint16_t, uint8_t) {}

void nothingToReset() {}

const PortDevice DEVICES[] = {
    {0x0000, 0xFFFF, floatingRead, ignoredWrite, nothingToReset},   // no device
    {0x0020, 0x0021, picRead, picWrite, resetPic},                  // master interrupt controller
    {0x0040, 0x0043, pitRead, pitWrite, resetPit},                  // interval timer
    {0x0060, 0x0060, keyboardControllerRead, keyboardControllerWrite,
     resetKeyboardController},                                      // keyboard controller data
    {0x0061, 0x0061, systemPortBRead, systemPortBWrite, resetSystemPortB},   // refresh, speaker
    {0x0064, 0x0064, keyboardControllerRead, keyboardControllerWrite,
     nothingToReset},                                               // keyboard controller status, command
    {0x0070, 0x0071, cmosRead, cmosWrite, resetCmos},               // real-time clock, CMOS memory
    {0x0080, 0x0080, postPortRead, postPortWrite, resetPostPort},   // POST code
    {0x0092, 0x0092, fastA20Read, fastA20Write, resetFastA20},      // fast A20 gate
    {0x00A0, 0x00A1, picRead, picWrite, nothingToReset},            // slave interrupt controller
    {0x0378, 0x037A, parallelPortRead, parallelPortWrite, resetParallelPort},  // LPT1
    {0x03C0, 0x03DF, videoRead, videoWrite, resetVideo},            // colour video adapter
    {0x03F8, 0x03FF, uartRead, uartWrite, resetUart},               // COM1
};

constexpr unsigned DEVICE_COUNT = sizeof DEVICES / sizeof DEVICES[0];
static_assert(DEVICE_COUNT <= 256, "a device number is one byte");

uint8_t deviceAt[0x10000];   // index into DEVICES for every port; 0: none

}  // namespace

void resetPorts() {
    for (unsigned device = 1; device < DEVICE_COUNT; ++device) {
        for (uint32_t port = DEVICES[device].first; port <= DEVICES[device].last; ++port)
            deviceAt[port] = static_cast<uint8_t>(device);
        DEVICES[device].reset();
    }
}

uint8_t portReadByte(uint16_t port) {
    return DEVICES[deviceAt[port]].read(port);
}

void portWriteByte(uint16_t port, uint8_t value) {
    DEVICES[deviceAt[port]].write(port, value);
}

uint16_t portReadWord(uint16_t port) {
    uint8_t low = portReadByte(port);
    return static_cast<uint16_t>(low | portReadByte(static_cast<uint16_t>(port + 1)) << 8);
}

void portWriteWord(uint16_t port, uint16_t value) {
    portWriteByte(port, static_cast<uint8_t>(value));
    portWriteByte(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}
