// Address arithmetic. All sums are 32-bit for addresses and 16-bit for
// segment and offset, wrapping as the machine's registers would.
#include "address_model.h"

#include "monitor_state.h"

void maskCurrentAddress() {
    monitor.currentAddress &= monitor.space == 'm' ? 0xFFFFFu : 0xFFFFu;
}

void applySmallAddressRule() {
    if (monitor.currentAddress <= 1) {
        monitor.segment = 0;
        monitor.offset = static_cast<uint16_t>(monitor.currentAddress);
    }
}

// Bits above 19 are dropped: an address beyond 1 MB reaches memory modulo 1 MB.
FarPointer pointerFromAddress(uint32_t address) {
    return FarPointer{static_cast<uint16_t>(address & 0xF),
                      static_cast<uint16_t>(address >> 4)};
}

void composeAddress() {
    monitor.scratchValue = static_cast<uint32_t>(monitor.segment) * 16 + monitor.offset;
}

void normaliseAddress() {
    monitor.segment = static_cast<uint16_t>(monitor.currentAddress >> 4);
    monitor.offset = static_cast<uint16_t>(monitor.currentAddress & 0xF);
}

// A step whose offset wraps carries into the segment, so that segment * 16 +
// offset stays the linear address modulo 1 MB: 1234:FFFF + 1 is 2234:0000.
void decrementStep() {
    monitor.savedOffset = monitor.offset;
    monitor.currentAddress -= static_cast<uint32_t>(monitor.width);
    monitor.offset = static_cast<uint16_t>(monitor.offset - monitor.width);
    if (monitor.offset > monitor.savedOffset)
        monitor.segment = static_cast<uint16_t>(monitor.segment - 0x1000);
}

void incrementStep() {
    monitor.savedOffset = monitor.offset;
    monitor.currentAddress += static_cast<uint32_t>(monitor.width);
    monitor.offset = static_cast<uint16_t>(monitor.offset + monitor.width);
    if (monitor.offset < monitor.savedOffset)
        monitor.segment = static_cast<uint16_t>(monitor.segment + 0x1000);
}
