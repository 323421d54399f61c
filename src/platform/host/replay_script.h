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

// Parses script text; on an unknown name, sets error to name it and its line.
bool parseScript(const std::string &text, std::vector<ScriptKey> &keys, std::string &error);
bool loadScript(const char *path, std::vector<ScriptKey> &keys, std::string &error);
