// Machine access under DOS: each read or write loads the pointer into GS:BX
// and makes one access of its width; ports go through DX. The goto is
// the assembly routine in far_call.S.
#include "machine_access.h"

#include "dos_console.h"
#include "screen_dump.h"

extern "C" void callFarProcedure(FarPointer pointer);

// LGS loads GS and BX from the pointer, whose offset and segment lie in
// memory in the order LGS takes them.
uint16_t readMemory(FarPointer pointer, int8_t width) {
    if (width == 2) {
        uint16_t word;
        asm volatile("lgsw %1, %%bx\n\tmovw %%gs:(%%bx), %0"
                     : "=r"(word) : "m"(pointer) : "bx", "memory");
        return word;
    }
    uint8_t byte;
    asm volatile("lgsw %1, %%bx\n\tmovb %%gs:(%%bx), %0"
                 : "=q"(byte) : "m"(pointer) : "bx", "memory");
    return byte;
}

void writeMemory(FarPointer pointer, int8_t width, uint16_t value) {
    if (width == 2)
        asm volatile("lgsw %1, %%bx\n\tmovw %0, %%gs:(%%bx)"
                     : : "r"(value), "m"(pointer) : "bx", "memory");
    else
        asm volatile("lgsw %1, %%bx\n\tmovb %0, %%gs:(%%bx)"
                     : : "q"(static_cast<uint8_t>(value)), "m"(pointer) : "bx", "memory");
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
