// Trace lines in the form "read mem w B800:0000 07C9", "write port b 0080 12",
// "call 1234:0010": upper-case hexadecimal, data of 2 or 4 digits by width.
#include "access_trace.h"

#include <string>
#include <vector>

// The trace functions below record on every call without testing this flag, so the choice to trace
// rests with their callers.
bool accessTraceOn;

namespace {

// Kept in call order and not emptied by printing, so a second print repeats the earlier lines.
std::vector<std::string> traceLines;

void addLine(const char *format, ...) __attribute__((format(printf, 1, 2)));

void addLine(const char *format, ...) {
    // vsnprintf cuts longer text to 63 characters; "write mem w B800:0000 07C9" takes 26.
    char line[64];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    traceLines.emplace_back(line);
}

}  // namespace

void traceMemory(const char *direction, int8_t width, uint16_t segment, uint16_t offset,
                 uint16_t value) {
    // Every width but 2 is traced as a byte. %02X sets only a minimum, so the mask keeps 07C9 to
    // C9.
    if (width == 2)
        addLine("%s mem w %04X:%04X %04X", direction, segment, offset, value);
    else
        addLine("%s mem b %04X:%04X %02X", direction, segment, offset, value & 0xFF);
}

void tracePort(const char *direction, int8_t width, uint16_t port, uint16_t value) {
    if (width == 2)
        addLine("%s port w %04X %04X", direction, port, value);
    else
        addLine("%s port b %04X %02X", direction, port, value & 0xFF);
}

void traceCall(uint16_t segment, uint16_t offset) {
    addLine("call %04X:%04X", segment, offset);
}

void printAccessTrace(FILE *out) {
    for (const std::string &line : traceLines)
        fprintf(out, "%s\n", line.c_str());
}
