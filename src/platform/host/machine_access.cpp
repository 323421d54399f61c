// Machine access on the emulated PC: each call is one access of its width to
// the memory map or the port map, recorded when tracing is on.
#include "machine_access.h"

#include "access_trace.h"
#include "cpu.h"
#include "memory_map.h"
#include "port_map.h"

namespace {

inline uint32_t linearOf(FarPointer pointer) {
    return static_cast<uint32_t>(pointer.segment) * 16 + pointer.offset;
}

}  // namespace

uint16_t readMemory(FarPointer pointer, int8_t width) {
    uint32_t linear = linearOf(pointer);
    uint16_t value = width == 2 ? memoryReadWord(linear) : memoryReadByte(linear);
    if (accessTraceOn)
        traceMemory("read", width, pointer.segment, pointer.offset, value);
    return value;
}

void writeMemory(FarPointer pointer, int8_t width, uint16_t value) {
    uint32_t linear = linearOf(pointer);
    if (width == 2)
        memoryWriteWord(linear, value);
    else
        memoryWriteByte(linear, static_cast<uint8_t>(value));
    if (accessTraceOn)
        traceMemory("write", width, pointer.segment, pointer.offset, value);
}

uint16_t readPort(uint16_t port, int8_t width) {
    uint16_t value = width == 2 ? portReadWord(port) : portReadByte(port);
    if (accessTraceOn)
        tracePort("read", width, port, value);
    return value;
}

void writePort(uint16_t port, int8_t width, uint16_t value) {
    if (width == 2)
        portWriteWord(port, value);
    else
        portWriteByte(port, static_cast<uint8_t>(value));
    if (accessTraceOn)
        tracePort("write", width, port, value);
}

void farCall(FarPointer pointer) {
    if (accessTraceOn)
        traceCall(pointer.segment, pointer.offset);
    runFarProcedure(pointer);
}

// Objects of the monitor's own that lie in the emulated memory have a linear
// address there; the text array is the one the monitor asks for.
uint32_t linearAddressOf(const void *object) {
    return static_cast<uint32_t>(static_cast<const uint8_t *>(object) - pcMemory);
}
