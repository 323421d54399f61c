// Turns the key script of a screen scenario into a seed input of the
// key-stream fuzzer: runs the core with the script's keys arriving as in
// memport-replay and records every key read and every key-test answer.
//   key-stream-seeds SCENARIO OUTPUT
// The seeds in corpus/ are made so, one per scenario, in the fuzzer's build:
//   for s in tests/scenarios/*.scenario; do
//       key-stream-seeds $s tests/fuzz/corpus/$(basename $s .scenario); done
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "console_cells.h"
#include "cpu.h"
#include "memory_map.h"
#include "replay_script.h"
#include "scenario_keys.h"
#include "startup.h"
#include "text_console.h"

void (*outputCopy)(uint8_t code);

namespace {

constexpr uint8_t CTRL_C = 3;
constexpr uint64_t GOTO_INSTRUCTION_LIMIT = 20000;
constexpr size_t SEED_LIMIT = 100000;   // bytes; a script that runs away is cut here

ScriptKeyboard keyboard;

std::vector<uint8_t> seed;
const char *outputPath;

[[noreturn]] void finish() {
    FILE *file = fopen(outputPath, "wb");
    if (file == nullptr || fwrite(seed.data(), 1, seed.size(), file) != seed.size()) {
        fprintf(stderr, "key-stream-seeds: cannot write %s\n", outputPath);
        exit(1);
    }
    fclose(file);
    exit(0);
}

void record(uint8_t byte) {
    seed.push_back(byte);
    if (seed.size() >= SEED_LIMIT)
        finish();
}

bool seedCodeWatch(uint64_t instructions, bool halted) {
    return halted || instructions > GOTO_INSTRUCTION_LIMIT;
}

}  // namespace

uint8_t getKey() {
    if (scriptUsedUp(keyboard))
        finish();
    uint8_t code = readScriptCode(keyboard);
    record(code);
    return code;
}

int keyPressed() {
    ScriptKeyTest found = testScriptKey(keyboard);
    bool waiting = found == KEY_WAITING || found == CTRL_C_WAITING;
    record(waiting ? 1 : 0);
    if (found == CTRL_C_WAITING) {
        record(CTRL_C);
        finish();
    }
    if (!waiting && scriptUsedUp(keyboard))
        finish();   // a repeating operation with no key left to stop it
    return waiting;
}

void soundBell() {}

void exitProgram() {
    finish();
}

int main(int argc, char **argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: key-stream-seeds SCENARIO OUTPUT\n");
        return 2;
    }
    outputPath = argv[2];
    std::string error;
    if (!parseScript(scenarioKeys(argv[1]), keyboard.keys, error)) {
        fprintf(stderr, "key-stream-seeds: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    resetMachine();
    codeWatch = seedCodeWatch;
    startConsole(0, 0);
    startMonitor(0);
}
