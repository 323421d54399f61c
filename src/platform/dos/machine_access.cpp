// Machine access under DOS: each read or write loads the pointer's segment
// into GS and makes one access of its width; ports go through DX. The goto is
// the assembly routine in far_call.S.
#include "machine_access.h"

#include "dos_console.h"
#include "screen_dump.h"

extern "C" void callFarProcedure(FarPointer pointer);

uint16_t readMemory(FarPointer pointer, int8_t width) {
    if (width == 2) {
        uint16_t word;
        asm volatile("movw %1, %%gs\n\tmovw %%gs:(%2), %0"
                     : "=r"(word) : "r"(pointer.segment), "b"(pointer.offset) : "memory");
        return word;
    }
    uint8_t byte;
    asm volatile("movw %1, %%gs\n\tmovb %%gs:(%2), %0"
                 : "=q"(byte) : "r"(pointer.segment), "b"(pointer.offset) : "memory");
    return byte;
}

void writeMemory(FarPointer pointer, int8_t width, uint16_t value) {
    if (width == 2)
        asm volatile("movw %1, %%gs\n\tmovw %0, %%gs:(%2)"
                     : : "r"(value), "r"(pointer.segment), "b"(pointer.offset) : "memory");
    else
        asm volatile("movw %1, %%gs\n\tmovb %0, %%gs:(%2)"
                     : : "q"(static_cast<uint8_t>(value)), "r"(pointer.segment),
                         "b"(pointer.offset) : "memory");
}

uint16_t readPort(uint16_t port, int8_t width) {
    if (width == 2) {
        uint16_t word;
        asm volatile("inw %1, %0" : "=a"(word) : "d"(port));
        return word;
    }
    uint8_t byte;
    asm volatile("inb %1, %0" : "=a"(byte) : "d"(port));
    return byte;
}

void writePort(uint16_t port, int8_t width, uint16_t value) {
    if (width == 2)
        asm volatile("outw %0, %1" : : "a"(value), "d"(port));
    else
        asm volatile("outb %0, %1" : : "a"(static_cast<uint8_t>(value)), "d"(port));
}

void farCall(FarPointer pointer) {
    callFarProcedure(pointer);
}

// The program's data segment is DS; an object's offset is its pointer.
uint32_t linearAddressOf(const void *object) {
    uint16_t dataSegment;
    asm("movw %%ds, %0" : "=r"(dataSegment));
    return static_cast<uint32_t>(dataSegment) * 16 + reinterpret_cast<uintptr_t>(object);
}

// DOS function 4Ch with status 0. The screen stays as it is; only the
// hardware cursor is brought to where the monitor last wrote.
void exitProgram() {
    showCursor();
    saveScreenDump();
    asm volatile("int $0x21" : : "a"(static_cast<uint16_t>(0x4C00)));
    __builtin_unreachable();
}
