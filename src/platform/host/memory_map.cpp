// The emulated PC's memory areas beyond conventional RAM (see memory_map.h
// for the map): the vectors and BIOS data, video RAM, the two ROMs, the high
// memory area behind the A20 gate, and the empty areas that float high.
#include "memory_map.h"

#include <string.h>

#include "bios.h"
#include "monitor_state.h"
#include "port_map.h"

uint8_t pcMemory[MEMORY_SIZE];
uint32_t addressMask;

StaticText &staticText =
    *reinterpret_cast<StaticText *>(&pcMemory[PROGRAM_SEGMENT * 16u + PROGRAM_DATA_OFFSET]);

namespace {

constexpr uint32_t A20_CLOSED_MASK = ~0x100000u;
constexpr uint8_t OPEN_BUS = 0xFF;   // what an address with nothing behind it reads

uint8_t a20Sources;   // A20Source bits that hold the gate open

void layOutScreen() {
    for (uint32_t cell = 0; cell < 80u * 25u; ++cell) {
        pcMemory[VIDEO_MEMORY + 2 * cell] = ' ';
        pcMemory[VIDEO_MEMORY + 2 * cell + 1] = 0x07;
    }
}

}  // namespace

// ---- the A20 gate ----

void setA20Source(A20Source source, bool open) {
    a20Sources = static_cast<uint8_t>(open ? a20Sources | source : a20Sources & ~source);
    addressMask = a20Sources != 0 ? ~0u : A20_CLOSED_MASK;
}

bool a20Open() {
    return a20Sources != 0;
}

// ---- power-on ----

void resetMachine() {
    memset(pcMemory, 0, sizeof pcMemory);
    a20Sources = 0;
    addressMask = A20_CLOSED_MASK;
    layOutBiosRoms();
    layOutBiosData();
    layOutScreen();
    constexpr StaticText initialText = initialStaticText();
    memcpy(&staticText, &initialText, sizeof initialText);
    resetPorts();
}

// ---- areas other than conventional RAM ----

uint8_t memoryReadOther(uint32_t linear) {
    if (linear < BIOS_DATA)
        return pcMemory[linear];
    if (linear < CONVENTIONAL_RAM)
        return biosDataRead(linear);
    if (linear < VIDEO_MEMORY)
        return OPEN_BUS;
    if (linear < VIDEO_ROM_END)
        return pcMemory[linear];   // video RAM, video ROM
    if (linear < SYSTEM_ROM)
        return OPEN_BUS;
    if (linear < MEMORY_SIZE)
        return pcMemory[linear];   // system ROM, high memory area
    return OPEN_BUS;
}

// ROMs and empty areas ignore writes.
void memoryWriteOther(uint32_t linear, uint8_t value) {
    if (linear < BIOS_DATA)
        pcMemory[linear] = value;
    else if (linear < CONVENTIONAL_RAM)
        biosDataWrite(linear, value);
    else if ((linear >= VIDEO_MEMORY && linear < VIDEO_MEMORY_END) ||
             (linear >= HIGH_MEMORY && linear < MEMORY_SIZE))
        pcMemory[linear] = value;
}
