// The 8254 interval timer at 0x40-0x43: three counters clocked at
// 1.193182 MHz from the host's monotonic clock, computed when read. Each has a
// control word (access mode, counting mode), the counter latch command and
// the read-back command; the low/high byte order of the access modes holds
// for reads and writes. Channel 0 is set up as the BIOS does (mode 3, count
// 65536: 18.2 ticks a second); channel 1 refreshes memory; channel 2 drives
// the speaker. BCD counting is recorded in the status but counts in binary,
// and the gate inputs are taken as always high.
#include "devices.h"

#include "host_clock.h"

namespace {

enum Access : uint8_t { LATCH_COMMAND = 0, LOW_BYTE = 1, HIGH_BYTE = 2, LOW_THEN_HIGH = 3 };

struct Counter {
    uint32_t reload;       // the count loaded, 1 to 65536
    uint64_t loadedAt;     // host nanoseconds at the load
    Access access;
    uint8_t mode;          // 0 to 5
    bool bcd;
    bool nullCount;        // a control word came and no count yet
    bool writeHigh;        // low-then-high: the next byte written is the high one
    uint8_t lowWritten;
    bool readHigh;         // low-then-high: the next byte read is the high one
    bool latched;          // a latched count waits to be read
    uint16_t latch;
    bool statusLatched;    // a latched status byte waits to be read (it comes first)
    uint8_t status;
};

Counter counters[3];

uint64_t clocksSinceLoad(const Counter &counter) {
    return pitClocksIn(hostNanoseconds() - counter.loadedAt);
}

// Modes 2 and 3 repeat; the others count down once and go on through 0.
uint16_t countNow(const Counter &counter) {
    uint64_t clocks = clocksSinceLoad(counter);
    switch (counter.mode) {
    case 2:
    case 6:
        return static_cast<uint16_t>(counter.reload - clocks % counter.reload);
    case 3:
    case 7:   // counts down by two, twice in each period
        return static_cast<uint16_t>((counter.reload - (2 * clocks) % counter.reload) & ~1u);
    default:
        return static_cast<uint16_t>(counter.reload - clocks % 0x10000);
    }
}

bool outputOf(const Counter &counter) {
    uint64_t clocks = clocksSinceLoad(counter);
    switch (counter.mode) {
    case 0:
        return clocks >= counter.reload;
    case 2:
    case 6:
        return clocks % counter.reload != counter.reload - 1;
    case 3:
    case 7:
        return clocks % counter.reload < (counter.reload + 1) / 2;
    default:
        return true;
    }
}

void load(Counter &counter, uint16_t count) {
    counter.reload = count == 0 ? 0x10000 : count;
    counter.loadedAt = hostNanoseconds();
    counter.nullCount = false;
}

void latchCount(Counter &counter) {
    if (counter.latched)
        return;   // a second latch before the first is read changes nothing
    counter.latch = countNow(counter);
    counter.latched = true;
    counter.readHigh = false;
}

void latchStatus(Counter &counter) {
    if (counter.statusLatched)
        return;
    counter.status = static_cast<uint8_t>((outputOf(counter) ? 0x80 : 0) | (counter.nullCount ? 0x40 : 0) |
                                          counter.access << 4 | counter.mode << 1 | (counter.bcd ? 1 : 0));
    counter.statusLatched = true;
}

void writeControl(uint8_t value) {
    unsigned select = value >> 6;
    if (select == 3) {   // read-back: bits 1-3 choose the counters, 0 bits ask
        for (unsigned channel = 0; channel < 3; ++channel) {
            if ((value & (2u << channel)) == 0)
                continue;
            if ((value & 0x20) == 0)
                latchCount(counters[channel]);
            if ((value & 0x10) == 0)
                latchStatus(counters[channel]);
        }
        return;
    }
    Counter &counter = counters[select];
    Access access = static_cast<Access>((value >> 4) & 3);
    if (access == LATCH_COMMAND) {
        latchCount(counter);
        return;
    }
    counter.access = access;
    counter.mode = (value >> 1) & 7;
    counter.bcd = (value & 1) != 0;
    counter.nullCount = true;
    counter.writeHigh = false;
    counter.readHigh = false;
    counter.latched = false;
    counter.statusLatched = false;
}

void writeCount(Counter &counter, uint8_t value) {
    switch (counter.access) {
    case LOW_BYTE:
        load(counter, value);
        break;
    case HIGH_BYTE:
        load(counter, static_cast<uint16_t>(value << 8));
        break;
    default:
        if (!counter.writeHigh) {
            counter.lowWritten = value;
            counter.writeHigh = true;
        } else {
            load(counter, static_cast<uint16_t>(counter.lowWritten | value << 8));
            counter.writeHigh = false;
        }
        break;
    }
}

uint8_t readCount(Counter &counter) {
    if (counter.statusLatched) {
        counter.statusLatched = false;
        return counter.status;
    }
    uint16_t count = counter.latched ? counter.latch : countNow(counter);
    uint8_t value;
    switch (counter.access) {
    case LOW_BYTE:
        value = static_cast<uint8_t>(count);
        counter.latched = false;
        break;
    case HIGH_BYTE:
        value = static_cast<uint8_t>(count >> 8);
        counter.latched = false;
        break;
    default:
        value = static_cast<uint8_t>(counter.readHigh ? count >> 8 : count);
        if (counter.readHigh)
            counter.latched = false;
        counter.readHigh = !counter.readHigh;
        break;
    }
    return value;
}

Counter counterAsBiosSets(uint8_t mode, Access access, uint16_t count) {
    Counter counter{};
    counter.mode = mode;
    counter.access = access;
    load(counter, count);
    return counter;
}

}  // namespace

void resetPit() {
    counters[0] = counterAsBiosSets(3, LOW_THEN_HIGH, 0);        // 18.2 Hz system tick
    counters[1] = counterAsBiosSets(2, LOW_BYTE, 18);            // memory refresh, 15 us
    counters[2] = counterAsBiosSets(3, LOW_THEN_HIGH, 0x0533);   // speaker tone, 896 Hz
}

uint8_t pitRead(uint16_t port) {
    unsigned channel = port & 3;
    if (channel == 3)
        return 0xFF;   // the control word register cannot be read
    return readCount(counters[channel]);
}

void pitWrite(uint16_t port, uint8_t value) {
    unsigned channel = port & 3;
    if (channel == 3)
        writeControl(value);
    else
        writeCount(counters[channel], value);
}

bool pitOutput(int channel) {
    return outputOf(counters[channel]);
}
