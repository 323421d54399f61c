// What the BIOS leaves in memory: the two ROM images with the interrupt
// vectors pointing into them, and the BIOS data area at 0040:0000 whose
// cursor and tick count bytes follow the console and the host's clock.
#pragma once

#include <stdint.h>

constexpr uint16_t BIOS_SEGMENT = 0xF000;

// The system and video ROMs and the vector table.
void layOutBiosRoms();

// The BIOS data area as the BIOS leaves it after start-up.
void layOutBiosData();
uint8_t biosDataRead(uint32_t linear);          // 00400-004FF
void biosDataWrite(uint32_t linear, uint8_t value);
