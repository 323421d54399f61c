// The key script of memport-replay: every character is its key, line ends are
// ignored, and <...> names special keys and timing.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

constexpr long DEFAULT_POLL_COUNT = 1000;

struct ScriptKey {
    uint8_t codes[2];   // the character code, or 0 and the scan code
    bool extended;
    long pollCount;     // key tests that answer no before this key has arrived
};

// ---- the keys as they arrive ----
// A key arrives when the monitor waits for one, or at the key test after its
// poll count; once arrived it waits until it is read.

constexpr long TESTS_AFTER_SCRIPT_END = 1000000;

struct ScriptKeyboard {
    std::vector<ScriptKey> keys;
    size_t next = 0;                 // the key that arrives next
    bool arrived = false;            // it is waiting
    bool secondCodePending = false;  // the scan code of an extended key just read
    long testsSinceKeyRead = 0;
};

enum ScriptKeyTest {
    NO_KEY_WAITING,
    KEY_WAITING,
    CTRL_C_WAITING,      // for the break handling, which ends the program
    SCRIPT_OVERRUN,      // the script ended long ago and a loop still runs
};

// No code is left to read.
inline bool scriptUsedUp(const ScriptKeyboard &keyboard) {
    return !keyboard.secondCodePending && keyboard.next >= keyboard.keys.size();
}

// The next code, as getKey returns it; the script must not be used up.
uint8_t readScriptCode(ScriptKeyboard &keyboard);

// One key test: counts towards the next key's arrival.
ScriptKeyTest testScriptKey(ScriptKeyboard &keyboard);

// ---- reading scripts ----

// Parses script text; on an unknown name, sets error to name it and its line.
bool parseScript(const std::string &text, std::vector<ScriptKey> &keys, std::string &error);
bool loadScript(const char *path, std::vector<ScriptKey> &keys, std::string &error);
