// memport-replay: runs the monitor on the emulated PC with keys from a
// script, then prints the screen (and, on request, the attributes and the
// trace of the monitor's machine accesses).
//
// Keys arrive as a person types them: when the monitor waits for one, or,
// while it only tests for keys, at the test after the key's poll count
// (1,000 unless <poll N> or <ahead> says otherwise).
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <string>
#include <vector>

#include "access_trace.h"
#include "console_cells.h"
#include "cpu.h"
#include "memory_map.h"
#include "replay_script.h"
#include "screen_text.h"
#include "startup.h"
#include "text_console.h"

void (*outputCopy)(uint8_t code);

namespace {

constexpr uint64_t GOTO_INSTRUCTION_LIMIT = 100000000;
constexpr long HALTED_MILLISECONDS_LIMIT = 10000;

bool showAttributes;
ScriptKeyboard keyboard;

void printScreen() {
    for (int row = 0; row < SCREEN_ROWS; ++row)
        printf("%s\n", screenRowText(row).c_str());
    if (showAttributes) {
        for (int row = 0; row < SCREEN_ROWS; ++row) {
            for (int column = 0; column < SCREEN_COLUMNS; ++column)
                printf("%02X", screenAttribute(column, row));
            printf("\n");
        }
    }
    printAccessTrace(stdout);
    fflush(stdout);
}

[[noreturn]] void finish(int status) {
    printScreen();
    exit(status);
}

[[noreturn]] void fail(const char *message) {
    fflush(stdout);
    fprintf(stderr, "memport-replay: %s\n", message);
    finish(1);
}

// A processor halted for good ends the run at once; one waiting for the
// timer may wait up to ten seconds in all.
bool replayCodeWatch(uint64_t instructions, bool halted) {
    static long haltedMilliseconds;
    if (halted) {
        if (!haltedProcessorCanWake())
            fail("the code called by the goto halted and does not return");
        if (++haltedMilliseconds > HALTED_MILLISECONDS_LIMIT)
            fail("the code called by the goto waits for interrupts and does not return");
        const timespec pause = {0, 1000000};
        nanosleep(&pause, nullptr);
        return false;
    }
    if (instructions > GOTO_INSTRUCTION_LIMIT)
        fail("the code called by the goto ran past 100000000 instructions");
    return false;
}

[[noreturn]] void usage() {
    fprintf(stderr, "usage: memport-replay [--attrs] [--trace] SCRIPT\n");
    exit(2);
}

}  // namespace

// ---- the platform's keyboard, bell and end ----

uint8_t getKey() {
    if (scriptUsedUp(keyboard))
        finish(0);
    return readScriptCode(keyboard);
}

int keyPressed() {
    switch (testScriptKey(keyboard)) {
    case NO_KEY_WAITING:
        return 0;
    case KEY_WAITING:
        return 1;
    case CTRL_C_WAITING:
        finish(0);   // the break handling takes a waiting Ctrl+C and ends the program
    case SCRIPT_OVERRUN:
        break;
    }
    fail("the script ended while a repeating operation was running");
}

void soundBell() {}

void exitProgram() {
    finish(0);
}

int main(int argc, char **argv) {
    const char *scriptPath = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--attrs") == 0)
            showAttributes = true;
        else if (strcmp(argv[i], "--trace") == 0)
            accessTraceOn = true;
        else if (argv[i][0] == '-' || scriptPath != nullptr)
            usage();
        else
            scriptPath = argv[i];
    }
    if (scriptPath == nullptr)
        usage();
    std::string error;
    if (!loadScript(scriptPath, keyboard.keys, error)) {
        fprintf(stderr, "memport-replay: %s\n", error.c_str());
        return 1;
    }
    resetMachine();
    codeWatch = replayCodeWatch;
    startConsole(0, 0);
    startMonitor(0);
}
