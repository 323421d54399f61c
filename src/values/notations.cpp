// Conversions between typed text and values, and the fixed-width display
// fields that keep the work window's lines in columns.
#include "notations.h"

#include "address_model.h"
#include "monitor_state.h"
#include "text_console.h"

// ---- typed text to values ----

namespace {

// Codes 9 to 13 run from tab to carriage return; with the blank they are what C's isspace accepts
// in the default locale.
bool isBlank(uint8_t c) {
    return c == ' ' || (c >= 9 && c <= 13);
}

// The worth of a digit character, or 36 for a character that is none.
unsigned digitWorth(uint8_t c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10u;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10u;
    // 36 is not below any base scanValue uses, so one comparison ends a number at a letter too
    // large for the base, at punctuation and at the closing zero byte.
    return 36;
}

}  // namespace

// The format decides both the base and how many bytes are stored, so the target must point to 32
// bits for an "l" format and to 16 bits otherwise. Text after the number is ignored: "19" read as
// octal gives 1.
bool scanValue(const uint8_t *text, const char *format, void *target) {
    bool isLong = format[1] == 'l';
    uint8_t conversion = static_cast<uint8_t>(isLong ? format[2] : format[1]);
    unsigned base = conversion == 'u' ? 10 : conversion == 'o' ? 8 : 16;

    const uint8_t *p = text;
    while (isBlank(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';

    bool found = false;
    if (base == 16 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        p += 2;
        found = true;   // a lone prefix is the number 0
    }
    uint32_t value = 0;
    bool overflow = false;
    for (unsigned worth; (worth = digitWorth(*p)) < base; ++p) {
        found = true;
        // Tested before the multiplication, since the product itself would wrap unnoticed. In
        // decimal, 429496729 followed by 5 still fits; followed by 6 the limit drops to 429496728
        // and the overflow is noted.
        if (value > (0xFFFFFFFFu - worth) / base)
            overflow = true;
        value = value * base + worth;
    }
    if (!found)
        return false;
    // Too large a number becomes 7FFFFFFF, which a 16-bit target receives as FFFF.
    if (overflow)
        value = 0x7FFFFFFF;
    // Negation is modulo 2^32: "-1" stores FFFFFFFF, or FFFF in a 16-bit target.
    if (negative)
        value = 0u - value;
    if (isLong)
        *static_cast<uint32_t *>(target) = value;
    else
        *static_cast<uint16_t *>(target) = static_cast<uint16_t>(value);
    return true;
}

// The result of scanValue is not used: a line without a number leaves scratchValue as it was, and
// that earlier value is then taken over as the address or datum.
void parseInput() {
    uint8_t notation =
        monitor.operation == OP_NONE ? monitor.addressNotation : monitor.dataNotation;
    switch (notation) {
    case 'd': scanValue(monitor.inputLine, "%lu", &monitor.scratchValue); break;
    case 'o': scanValue(monitor.inputLine, "%lo", &monitor.scratchValue); break;
    case 'h': scanValue(monitor.inputLine, "%lx", &monitor.scratchValue); break;
    case 's':
        // Just the offset is typed; the segment is the one already in the state. With segment
        // B800, "10" gives B8010.
        scanValue(monitor.inputLine, "%x", &monitor.offset);
        composeAddress();
        break;
    }
    if (monitor.operation == OP_NONE) {
        monitor.currentAddress = monitor.scratchValue;
        printFormatted("   ");
    } else {
        // The datum keeps the low 16 bits: 70000 typed in decimal becomes 4464.
        monitor.dataValue = static_cast<uint16_t>(monitor.scratchValue);
    }
}

// ---- values to screen text ----

namespace {

// Trailing blanks make up for the shorter port numbers: decimal and octal fill 9 columns in either
// space, hexadecimal 8.
void showAddress() {
    uint32_t address = monitor.currentAddress;
    bool memory = monitor.space == 'm';
    switch (monitor.addressNotation) {
    case 'd': printFormatted(memory ? "%07lu  " : "%05lu    ", address); break;
    case 'o': printFormatted(memory ? "%07lo  " : "%06lo   ", address); break;
    case 'h': printFormatted(memory ? "%05lX   " : "%04lX    ", address); break;
    case 's':
        if (memory)
            printFormatted("%04X:%04X ", monitor.segment, monitor.offset);
        else
            printFormatted("%04lX   ", address);
        break;
    }
}

void showDatum() {
    unsigned datum = monitor.dataValue;
    bool word = monitor.width == 2;
    switch (monitor.dataNotation) {
    case 'd': printFormatted(word ? "%05u " : "%03u  ", datum); break;
    case 'o': printFormatted(word ? "%06o " : "%03o  ", datum); break;
    case 'h':
        printFormatted(word ? "%04X  " : "%02X    ", datum);
        // In segment:offset memory notation the datum's last two blanks are
        // overwritten by what follows.
        if (monitor.addressNotation == 's' && monitor.space == 'm')
            printFormatted("\b\b");
        break;
    }
}

// Codes 7 to 13 include bell, backspace, line feed and carriage return, which the console would
// carry out instead of drawing.
uint8_t symbolFor(uint8_t code) {
    return code >= 7 && code <= 13 ? '$' : code;
}

}  // namespace

void showValue() {
    if (monitor.phase == PHASE_ADDRESS)
        showAddress();
    else
        showDatum();
}

// The high byte comes first: 4142h shows as A.B after five blanks.
void showSymbols() {
    monitor.highSymbol = symbolFor(static_cast<uint8_t>(monitor.dataValue >> 8));
    monitor.lowSymbol = symbolFor(static_cast<uint8_t>(monitor.dataValue));
    printFormatted("%6c.%c", monitor.highSymbol, monitor.lowSymbol);
}
