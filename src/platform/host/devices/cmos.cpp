// The MC146818-style real-time clock and CMOS memory: index at 0x70 (bit 7
// masks NMI), data at 0x71. The clock registers show the host's local date
// and time, in BCD or binary and in 24- or 12-hour form as status register B
// says; writes to them leave the host's time in place. Status A's update bit
// is set in the last 244 microseconds of each second. Every other byte of the
// 128 is memory, laid out as a BIOS leaves it.
#include "devices.h"

#include "host_clock.h"

namespace {

constexpr uint16_t INDEX_PORT = 0x70;

enum Register : uint8_t {
    SECONDS = 0x00, MINUTES = 0x02, HOURS = 0x04, WEEKDAY = 0x06, DAY = 0x07, MONTH = 0x08,
    YEAR = 0x09, STATUS_A = 0x0A, STATUS_B = 0x0B, STATUS_C = 0x0C, STATUS_D = 0x0D,
    BASE_MEMORY = 0x15, EXTENDED_MEMORY = 0x17, CHECKSUM = 0x2E, EXTENDED_MEMORY_COPY = 0x30,
    CENTURY = 0x32,
};

constexpr uint8_t UPDATE_IN_PROGRESS = 0x80;   // status A
constexpr uint8_t BINARY = 0x04;               // status B
constexpr uint8_t HOURS_24 = 0x02;
constexpr uint8_t VALID_RAM = 0x80;            // status D
constexpr uint8_t PM = 0x80;                   // hour register in 12-hour form
constexpr uint32_t UPDATE_MICROSECONDS = 244;

uint8_t memory[128];
uint8_t selected;

uint8_t encoded(int value) {
    if (memory[STATUS_B] & BINARY)
        return static_cast<uint8_t>(value);
    return static_cast<uint8_t>((value / 10) << 4 | value % 10);
}

uint8_t hourRegister(int hour) {
    if (memory[STATUS_B] & HOURS_24)
        return encoded(hour);
    int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return static_cast<uint8_t>(encoded(twelve) | (hour >= 12 ? PM : 0));
}

bool isClock(uint8_t reg) {
    return reg == SECONDS || reg == MINUTES || reg == HOURS || (reg >= WEEKDAY && reg <= YEAR) ||
           reg == CENTURY;
}

uint8_t clockRegister(uint8_t reg) {
    struct tm now = hostLocalTime(nullptr);
    int year = now.tm_year + 1900;
    switch (reg) {
    case SECONDS: return encoded(now.tm_sec > 59 ? 59 : now.tm_sec);
    case MINUTES: return encoded(now.tm_min);
    case HOURS:   return hourRegister(now.tm_hour);
    case WEEKDAY: return encoded(now.tm_wday + 1);   // Sunday is 1
    case DAY:     return encoded(now.tm_mday);
    case MONTH:   return encoded(now.tm_mon + 1);
    case YEAR:    return encoded(year % 100);
    default:      return encoded(year / 100);
    }
}

void putWord(uint8_t reg, uint16_t value) {
    memory[reg] = static_cast<uint8_t>(value);
    memory[reg + 1] = static_cast<uint8_t>(value >> 8);
}

}  // namespace

void resetCmos() {
    for (uint8_t &byte : memory)
        byte = 0;
    selected = 0;
    memory[STATUS_A] = 0x26;       // 32.768 kHz time base, 1024 Hz periodic rate
    memory[STATUS_B] = HOURS_24;   // BCD, 24-hour form, no interrupts
    memory[STATUS_D] = VALID_RAM;  // the battery is good
    putWord(BASE_MEMORY, 640);
    putWord(EXTENDED_MEMORY, 64);  // KiB above 1 MiB: the high memory area
    putWord(EXTENDED_MEMORY_COPY, 64);
    unsigned sum = 0;
    for (unsigned reg = 0x10; reg < CHECKSUM; ++reg)
        sum += memory[reg];
    memory[CHECKSUM] = static_cast<uint8_t>(sum >> 8);   // high byte first
    memory[CHECKSUM + 1] = static_cast<uint8_t>(sum);
}

// The selected port cannot be read back.
uint8_t cmosRead(uint16_t port) {
    if (port == INDEX_PORT)
        return 0xFF;
    if (isClock(selected))
        return clockRegister(selected);
    if (selected == STATUS_A) {
        uint32_t microseconds;
        hostLocalTime(&microseconds);
        bool updating = microseconds >= 1000000 - UPDATE_MICROSECONDS;
        return static_cast<uint8_t>((memory[STATUS_A] & ~UPDATE_IN_PROGRESS) |
                                    (updating ? UPDATE_IN_PROGRESS : 0));
    }
    return memory[selected];   // status C reads 0: no interrupt is ever flagged
}

void cmosWrite(uint16_t port, uint8_t value) {
    if (port == INDEX_PORT) {
        selected = value & 0x7F;
        return;
    }
    if (isClock(selected) || selected == STATUS_C || selected == STATUS_D)
        return;
    if (selected == STATUS_A)
        value &= static_cast<uint8_t>(~UPDATE_IN_PROGRESS);
    memory[selected] = value;
}
