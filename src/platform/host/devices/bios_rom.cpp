// The ROM images of the emulated PC and the vector table pointing into them.
// The system BIOS keeps its handlers at the PC's customary entry points; each
// is a stub that returns at once, except the timer's, which calls the user
// timer hook (INT 1Ch) and acknowledges the interrupt, and those of the two
// processor faults that restart their instruction (divide error, invalid
// opcode), which halt with interrupts off instead of faulting forever.
#include "bios.h"

#include <string.h>

#include "memory_map.h"

namespace {

constexpr uint8_t IRET = 0xCF;
constexpr uint8_t RETF = 0xCB;
constexpr uint16_t DEFAULT_HANDLER = 0xFF53;   // a lone IRET for every other vector
constexpr uint16_t FAULT_HANDLER = 0xFF40;
constexpr uint16_t RESET_ENTRY = 0xE05B;

struct Handler {
    uint8_t vector;
    uint16_t offset;   // in the BIOS segment
};

const Handler HANDLERS[] = {
    {0x00, FAULT_HANDLER}, {0x02, 0xE2C3}, {0x05, 0xFF54}, {0x06, FAULT_HANDLER},
    {0x08, 0xFEA5},        {0x09, 0xE987}, {0x0E, 0xEF57}, {0x10, 0xF065},
    {0x11, 0xF84D},        {0x12, 0xF841}, {0x13, 0xEC59}, {0x14, 0xE739},
    {0x15, 0xF859},        {0x16, 0xE82E}, {0x17, 0xEFD2}, {0x19, 0xE6F2},
    {0x1A, 0xFE6E},
};

// cli; hlt; jmp back to the hlt
const uint8_t HALT_CODE[] = {0xFA, 0xF4, 0xEB, 0xFD};
// push ax; int 1Ch; mov al, 20h; out 20h, al; pop ax; iret
const uint8_t TIMER_CODE[] = {0x50, 0xCD, 0x1C, 0xB0, 0x20, 0xE6, 0x20, 0x58, IRET};
const uint8_t RESET_JUMP[] = {0xEA, RESET_ENTRY & 0xFF, RESET_ENTRY >> 8, 0x00, 0xF0};

uint8_t *rom(uint16_t offset) {
    return &pcMemory[SYSTEM_ROM + offset];
}

// The last byte makes all bytes of the ROM add up to 0, as a BIOS checks.
void putChecksum(uint32_t first, uint32_t size) {
    uint8_t sum = 0;
    for (uint32_t i = 0; i < size - 1; ++i)
        sum = static_cast<uint8_t>(sum + pcMemory[first + i]);
    pcMemory[first + size - 1] = static_cast<uint8_t>(-sum);
}

void layOutSystemRom() {
    memset(rom(0), 0xFF, HIGH_MEMORY - SYSTEM_ROM);
    const char identity[] = "memport emulated PC BIOS";
    memcpy(rom(0xE000), identity, sizeof identity);
    memcpy(rom(RESET_ENTRY), HALT_CODE, sizeof HALT_CODE);
    for (const Handler &handler : HANDLERS)
        *rom(handler.offset) = IRET;
    *rom(DEFAULT_HANDLER) = IRET;
    memcpy(rom(FAULT_HANDLER), HALT_CODE, sizeof HALT_CODE);
    memcpy(rom(0xFEA5), TIMER_CODE, sizeof TIMER_CODE);
    memcpy(rom(0xFFF0), RESET_JUMP, sizeof RESET_JUMP);
    memcpy(rom(0xFFF5), "12/20/26", 8);
    *rom(0xFFFE) = 0xFC;   // model byte: AT class
    putChecksum(SYSTEM_ROM, HIGH_MEMORY - SYSTEM_ROM);
}

// A video BIOS of 32 KiB: signature, size in 512-byte blocks, and an
// initialisation entry at offset 3 that returns at once.
void layOutVideoRom() {
    uint32_t size = VIDEO_ROM_END - VIDEO_ROM;
    memset(&pcMemory[VIDEO_ROM], 0xFF, size);
    const uint8_t header[] = {0x55, 0xAA, static_cast<uint8_t>(size / 512), RETF};
    memcpy(&pcMemory[VIDEO_ROM], header, sizeof header);
    const char identity[] = "memport emulated VGA BIOS";
    memcpy(&pcMemory[VIDEO_ROM + 0x10], identity, sizeof identity);
    putChecksum(VIDEO_ROM, size);
}

void setVector(uint8_t vector, uint16_t offset) {
    uint8_t *entry = &pcMemory[VECTOR_TABLE + 4u * vector];
    entry[0] = static_cast<uint8_t>(offset);
    entry[1] = static_cast<uint8_t>(offset >> 8);
    entry[2] = static_cast<uint8_t>(BIOS_SEGMENT);
    entry[3] = static_cast<uint8_t>(BIOS_SEGMENT >> 8);
}

}  // namespace

void layOutBiosRoms() {
    layOutSystemRom();
    layOutVideoRom();
    for (unsigned vector = 0; vector < 256; ++vector)
        setVector(static_cast<uint8_t>(vector), DEFAULT_HANDLER);
    for (const Handler &handler : HANDLERS)
        setVector(handler.vector, handler.offset);
}
