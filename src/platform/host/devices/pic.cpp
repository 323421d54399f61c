// The two 8259A interrupt controllers: master at 0x20/0x21 (IRQ 0-7), slave at
// 0xA0/0xA1 (IRQ 8-15), as the BIOS programs them. The mask register reads
// back; the command port reads the request or, after OCW3 asks for it, the
// in-service register. An initialisation sequence (ICW1 to ICW4) sets the
// vector base; end-of-interrupt commands clear in-service bits.
#include "devices.h"

namespace {

constexpr uint8_t ICW1 = 0x10;          // command port bit 4: start initialisation
constexpr uint8_t ICW1_NEEDS_ICW4 = 0x01;
constexpr uint8_t ICW1_SINGLE = 0x02;   // no cascade, so no ICW3
constexpr uint8_t OCW3 = 0x08;          // with bit 4 clear: OCW3, else OCW2
constexpr uint8_t OCW3_READ_SELECT = 0x02;
constexpr uint8_t OCW3_READ_ISR = 0x01;
constexpr uint8_t ICW4_AUTO_EOI = 0x02;

enum InitStep : uint8_t { READY, AWAIT_ICW2, AWAIT_ICW3, AWAIT_ICW4 };

struct Pic {
    uint8_t requests;     // IRR
    uint8_t inService;    // ISR
    uint8_t mask;         // IMR
    uint8_t vectorBase;   // from ICW2: vector of IRQ 0 of this controller
    InitStep step;        // the next byte on the data port during initialisation
    bool single;          // ICW1 said no cascade
    bool needsIcw4;
    bool autoEoi;
    bool readInService;   // the command port reads ISR instead of IRR
};

Pic pics[2];   // master, slave

Pic &picOf(uint16_t port) {
    return pics[port >= 0xA0 ? 1 : 0];
}

void endOfInterrupt(Pic &pic, uint8_t command) {
    bool specific = (command & 0x40) != 0;
    if (specific) {
        pic.inService = static_cast<uint8_t>(pic.inService & ~(1u << (command & 7)));
        return;
    }
    pic.inService = static_cast<uint8_t>(pic.inService & (pic.inService - 1));   // highest priority: lowest bit
}

void writeCommand(Pic &pic, uint8_t value) {
    if (value & ICW1) {
        pic.step = AWAIT_ICW2;
        pic.single = (value & ICW1_SINGLE) != 0;
        pic.needsIcw4 = (value & ICW1_NEEDS_ICW4) != 0;
        pic.autoEoi = false;
        pic.mask = 0;
        pic.inService = 0;
        pic.requests = 0;
        pic.readInService = false;
    } else if (value & OCW3) {
        if (value & OCW3_READ_SELECT)
            pic.readInService = (value & OCW3_READ_ISR) != 0;
    } else if (value & 0x20) {   // OCW2 with the EOI bit
        endOfInterrupt(pic, value);
    }
}

void writeData(Pic &pic, uint8_t value) {
    switch (pic.step) {
    case AWAIT_ICW2:
        pic.vectorBase = value & 0xF8;
        pic.step = !pic.single ? AWAIT_ICW3 : pic.needsIcw4 ? AWAIT_ICW4 : READY;
        break;
    case AWAIT_ICW3:
        pic.step = pic.needsIcw4 ? AWAIT_ICW4 : READY;
        break;
    case AWAIT_ICW4:
        pic.autoEoi = (value & ICW4_AUTO_EOI) != 0;
        pic.step = READY;
        break;
    case READY:
        pic.mask = value;
        break;
    }
}

}  // namespace

// As the BIOS leaves them: timer, keyboard, cascade and diskette enabled on
// the master; IRQ 8 (real-time clock), 9, 13 and 14 on the slave.
void resetPic() {
    pics[0] = Pic{0, 0, 0xB8, 0x08, READY, false, false, false, false};
    pics[1] = Pic{0, 0, 0x9C, 0x70, READY, false, false, false, false};
}

uint8_t picRead(uint16_t port) {
    const Pic &pic = picOf(port);
    if (port & 1)
        return pic.mask;
    return pic.readInService ? pic.inService : pic.requests;
}

void picWrite(uint16_t port, uint8_t value) {
    Pic &pic = picOf(port);
    if (port & 1)
        writeData(pic, value);
    else
        writeCommand(pic, value);
}

bool picTimerInterruptOpen() {
    const Pic &master = pics[0];
    return (master.mask & 1) == 0 && (master.inService & 1) == 0 && master.step == READY;
}

uint8_t picAcceptTimerInterrupt() {
    Pic &master = pics[0];
    if (!master.autoEoi)
        master.inService |= 1;
    return master.vectorBase;
}
