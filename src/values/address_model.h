// Address arithmetic on the monitor state: masking to the address space, the
// access pointer, composition and normalisation of segment:offset, and the
// increment and decrement steps with their carry into the segment.
#pragma once

#include <stdint.h>

#include "machine_access.h"

void maskCurrentAddress();      // to 20 bits in memory space, 16 in port space
void applySmallAddressRule();   // address 0 or 1 shows as 0000:000x
FarPointer pointerFromAddress(uint32_t address);
void composeAddress();          // scratchValue := segment * 16 + offset
void normaliseAddress();        // segment:offset derived from currentAddress
void decrementStep();
void incrementStep();
