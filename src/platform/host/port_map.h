// The emulated PC's I/O space: every port from 0 to 0xFFFF answers. A port
// with no device reads as all ones and ignores writes; a word access reaches
// the port and the next one, as 8-bit devices see it on the PC's bus.
#pragma once

#include <stdint.h>

// Resets every device to its state after the BIOS's start-up.
void resetPorts();

uint8_t portReadByte(uint16_t port);
uint16_t portReadWord(uint16_t port);
void portWriteByte(uint16_t port, uint8_t value);
void portWriteWord(uint16_t port, uint16_t value);
