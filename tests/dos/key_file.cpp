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

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cpu.h"
#include "memory_map.h"
#include "replay_script.h"
#include "startup.h"
#include "text_console.h"

void (*outputCopy)(uint8_t code);

namespace {

constexpr uint8_t FILLER = 0xFF;
constexpr uint8_t CTRL_C = 3;
constexpr long TESTS_AFTER_SCRIPT_END = 1000000;
constexpr uint64_t GOTO_INSTRUCTION_LIMIT = 100000000;

const char *outputPath;
std::vector<ScriptKey> keys;
size_t nextKeyIndex;
bool keyArrived;
bool secondCodePending;
long testsSinceKeyRead;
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

// The key script: the "== keys" section of a scenario, or the whole file.
std::string scriptText(const char *path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        fail("cannot read the scenario");
    std::string text, line;
    bool sawSection = false, inKeys = false;
    while (std::getline(file, line)) {
        if (line.compare(0, 3, "== ") == 0) {
            sawSection = true;
            inKeys = line.compare(0, 7, "== keys") == 0;
        } else if (inKeys) {
            text += line + "\n";
        }
    }
    if (sawSection)
        return text;
    std::ostringstream whole;
    file.clear();
    file.seekg(0);
    whole << file.rdbuf();
    return whole.str();
}

}  // namespace

// ---- the platform's keyboard, bell and end, as memport-replay has them ----

uint8_t getKey() {
    if (lastTestAnsweredNo)
        bytes += static_cast<char>(FILLER);
    lastTestAnsweredNo = false;
    if (secondCodePending) {
        secondCodePending = false;
        uint8_t scanCode = keys[nextKeyIndex++].codes[1];
        bytes += static_cast<char>(scanCode);
        return scanCode;
    }
    if (nextKeyIndex >= keys.size())
        writeBytes(true);
    const ScriptKey &key = keys[nextKeyIndex];
    keyArrived = false;
    testsSinceKeyRead = 0;
    if (key.extended)
        secondCodePending = true;
    else
        ++nextKeyIndex;
    bytes += static_cast<char>(key.codes[0]);
    return key.codes[0];
}

int keyPressed() {
    lastTestAnsweredNo = false;
    if (secondCodePending)
        return 1;
    if (nextKeyIndex >= keys.size()) {
        if (++testsSinceKeyRead > TESTS_AFTER_SCRIPT_END)
            fail("the script ends while a repeating operation runs");
        lastTestAnsweredNo = true;
        return 0;
    }
    const ScriptKey &key = keys[nextKeyIndex];
    if (!keyArrived && ++testsSinceKeyRead > key.pollCount)
        keyArrived = true;
    if (!keyArrived) {
        lastTestAnsweredNo = true;
        return 0;
    }
    if (!key.extended && key.codes[0] == CTRL_C)
        fail("a Ctrl+C waits at a key test: from a file DOS does not take it");
    return 1;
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
    if (!parseScript(scriptText(argv[1]), keys, error))
        fail(error.c_str());
    resetMachine();
    codeWatch = watchCode;
    startConsole(0, 0);
    startMonitor(0);
}
