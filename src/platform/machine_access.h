// What the monitor needs of the machine: real-mode memory through
// segment:offset pointers, the 16-bit port space, a far call, the linear
// address of its own data and the end of the program. Every read or write is
// exactly one machine access of the given width.
#pragma once

#include <stdint.h>

struct FarPointer {
    uint16_t offset;
    uint16_t segment;
};

uint16_t readMemory(FarPointer pointer, int8_t width);
void writeMemory(FarPointer pointer, int8_t width, uint16_t value);
uint16_t readPort(uint16_t port, int8_t width);
void writePort(uint16_t port, int8_t width, uint16_t value);
void farCall(FarPointer pointer);
uint32_t linearAddressOf(const void *object);
[[noreturn]] void exitProgram();
