// The I/O space. No devices are attached yet, so every port floats high. A
// word access to 8-bit devices reaches the port and the next one.
#include "port_map.h"

uint8_t portReadByte(uint16_t) {
    return 0xFF;
}

void portWriteByte(uint16_t, uint8_t) {}

uint16_t portReadWord(uint16_t port) {
    return static_cast<uint16_t>(portReadByte(port) |
                                 portReadByte(static_cast<uint16_t>(port + 1)) << 8);
}

void portWriteWord(uint16_t port, uint16_t value) {
    portWriteByte(port, static_cast<uint8_t>(value));
    portWriteByte(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}
