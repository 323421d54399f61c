// The C++ side of the start-up: counts the command line's non-empty
// arguments, starts the console from the screen as DOS left it and hands
// over to the monitor. Also the storage of the monitor's static text array.
#include "dos_console.h"
#include "monitor_state.h"
#include "startup.h"

// The command tail in the program segment prefix: its length, then the text,
// ended by a carriage return (placed by the linker script at offset 80h).
extern "C" const uint8_t commandTail[128];

static StaticText programText = initialStaticText();
StaticText &staticText = programText;

namespace {

// Blanks and tabs separate arguments, double quotes group blanks into one
// and are not part of it, so an empty pair of quotes is no argument.
int countArguments() {
    int length = commandTail[0] < 127 ? commandTail[0] : 127;
    int count = 0;
    bool quoted = false;
    bool argumentHasText = false;
    for (int i = 1; i <= length && commandTail[i] != '\r'; ++i) {
        uint8_t c = commandTail[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (argumentHasText)
                ++count;
            argumentHasText = false;
        } else {
            argumentHasText = true;
        }
    }
    if (argumentHasText)
        ++count;
    return count;
}

}  // namespace

extern "C" [[noreturn]] void startProgram() {
    startDosConsole();
    startMonitor(countArguments());
    __builtin_unreachable();
}
