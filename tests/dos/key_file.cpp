// dos-key-file: turns a scenario's key script into the bytes that drive
// MEMPORT.COM from redirected standard input, by running the monitor on the
// emulated PC and noting what each key test and key read would take on DOS.
//
// From a file DOS reports a key as waiting whenever bytes are left. A prompt
// that found no key waiting on the host would take the next byte on DOS, so
// such a prompt gets a filler byte; a repeating operation stops at its first
// key test and its prompt takes the key that stopped it, as on the host. The
// bytes end with Esc, unless the script ends the monitor itself.
//
//   dos-key-file SCENARIO OUTPUT   (SCENARIO: a scenario file or a bare script)
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "cpu.h"
#include "memory_map.h"
#include "replay_script.h"
#include "scenario_keys.h"
#include "startup.h"
#include "text_console.h"

void (*outputCopy)(uint8_t code);

namespace {

constexpr uint8_t FILLER = 0xFF;
constexpr uint64_t GOTO_INSTRUCTION_LIMIT = 100000000;

const char *outputPath;
ScriptKeyboard keyboard;
bool lastTestAnsweredNo;   // the last call was a key test that found nothing
std::string bytes;

[[noreturn]] void fail(const char *message) {
    fprintf(stderr, "dos-key-file: %s\n", message);
    exit(1);
}

[[noreturn]] void writeBytes(bool endWithEsc) {
    if (endWithEsc) {
        if (lastTestAnsweredNo)
            bytes += static_cast<char>(FILLER);
        bytes += static_cast<char>(CODE_ESC);
    }
    FILE *file = fopen(outputPath, "wb");
    if (file == nullptr || fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
        fclose(file) != 0)
        fail("cannot write the key file");
    exit(0);
}

bool watchCode(uint64_t instructions, bool halted) {
    if (halted || instructions > GOTO_INSTRUCTION_LIMIT)
        fail("the code called by the goto does not return");
    return false;
}

}  // namespace

// ---- the platform's keyboard, bell and end, as memport-replay has them ----

uint8_t getKey() {
    if (lastTestAnsweredNo)
        bytes += static_cast<char>(FILLER);
    lastTestAnsweredNo = false;
    if (scriptUsedUp(keyboard))
        writeBytes(true);
    uint8_t code = readScriptCode(keyboard);
    bytes += static_cast<char>(code);
    return code;
}

int keyPressed() {
    ScriptKeyTest found = testScriptKey(keyboard);
    lastTestAnsweredNo = found == NO_KEY_WAITING;
    if (found == CTRL_C_WAITING)
        fail("a Ctrl+C waits at a key test: from a file DOS does not take it");
    if (found == SCRIPT_OVERRUN)
        fail("the script ends while a repeating operation runs");
    return found == KEY_WAITING;
}

void soundBell() {}

void exitProgram() {
    writeBytes(false);
}

int main(int argc, char **argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: dos-key-file SCENARIO OUTPUT\n");
        return 2;
    }
    outputPath = argv[2];
    std::string error;
    if (!parseScript(scenarioKeys(argv[1]), keyboard.keys, error))
        fail(error.c_str());
    resetMachine();
    codeWatch = watchCode;
    startConsole(0, 0);
    startMonitor(0);
}
