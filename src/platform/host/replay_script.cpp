// Script names: <CR> <Esc> <Tab> <BS> <Space> <Up> <Down> <Left> <Right>
// <C-Left> <C-Right> <Home> <End> <PgUp> <PgDn> <Ins> <Del> <F1>..<F10>
// <C-F10> <C-c> <lt>, <0xNN> (key code NN), <ext 0xNN> (extended key with
// scan code NN), <poll N> (the next key arrives at the test after N that
// answer no) and <ahead> (the next key is already waiting).
#include "replay_script.h"

#include <stdio.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

namespace {

// One name that may stand between < and >. For an extended key, code is the scan code that follows
// a 0; otherwise it is the character code itself.
struct NamedKey {
    const char *name;
    bool extended;
    uint8_t code;
};

const NamedKey NAMED_KEYS[] = {
    {"CR", false, 13},       {"Esc", false, 27},      {"Tab", false, 9},
    {"BS", false, 8},        {"Space", false, 32},    {"C-c", false, 3},
    {"lt", false, '<'},      {"Up", true, 0x48},      {"Down", true, 0x50},
    {"Left", true, 0x4B},    {"Right", true, 0x4D},   {"C-Left", true, 0x73},
    {"C-Right", true, 0x74}, {"Home", true, 0x47},    {"End", true, 0x4F},
    {"PgUp", true, 0x49},    {"PgDn", true, 0x51},    {"Ins", true, 0x52},
    {"Del", true, 0x53},     {"F1", true, 0x3B},      {"F2", true, 0x3C},
    {"F3", true, 0x3D},      {"F4", true, 0x3E},      {"F5", true, 0x3F},
    {"F6", true, 0x40},      {"F7", true, 0x41},      {"F8", true, 0x42},
    {"F9", true, 0x43},      {"F10", true, 0x44},     {"C-F10", true, 0x67},
};

// A number written 0xNN (hexadecimal, one or two digits).
bool parseHexByte(const std::string &text, uint8_t &value) {
    // Three or four characters leave one or two digits after 0x, so the number fits the byte it is
    // cast to.
    if (text.size() < 3 || text.size() > 4 || text[0] != '0' || text[1] != 'x')
        return false;
    char *end = nullptr;
    unsigned long number = strtoul(text.c_str() + 2, &end, 16);
    // strtoul stops at the first character that is no hex digit: for 0x4G, end points at the G and
    // the name is refused.
    if (*end != '\0')
        return false;
    value = static_cast<uint8_t>(number);
    return true;
}

bool parseCount(const std::string &text, long &value) {
    // Digits only, so a count is never negative, and twelve of them cannot overflow a 64-bit long.
    if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = strtol(text.c_str(), nullptr, 10);
    return true;
}

}  // namespace

// One pass over the text, appending to keys as it goes; on an error, the keys parsed before it
// stay in the vector.
bool parseScript(const std::string &text, std::vector<ScriptKey> &keys, std::string &error) {
    long pollCount = DEFAULT_POLL_COUNT;
    int line = 1;
    auto addKey = [&](bool extended, uint8_t code) {
        ScriptKey key{};
        key.extended = extended;
        // Up is stored as 0, 0x48; the letter A as 0x41 twice, of which only the first is read.
        key.codes[0] = extended ? 0 : code;
        key.codes[1] = code;
        key.pollCount = pollCount;
        keys.push_back(key);
        // A <poll N> or <ahead> applies to one key only; the key after it is back at the default.
        pollCount = DEFAULT_POLL_COUNT;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') {
            ++line;
            continue;
        }
        // Line ends press nothing, whether LF or CR LF; Enter has to be written <CR>.
        if (c == '\r')
            continue;
        if (c != '<') {
            addKey(false, static_cast<uint8_t>(c));
            continue;
        }
        size_t close = text.find('>', i + 1);
        size_t lineEnd = text.find('\n', i + 1);
        // The name must close on its own line. On a last line without a newline, lineEnd is npos,
        // which no position exceeds, so the test still holds.
        if (close == std::string::npos || close > lineEnd) {
            error = "line " + std::to_string(line) + ": a '<' without its '>' (write <lt> for the key <)";
            return false;
        }
        std::string name = text.substr(i + 1, close - i - 1);
        // Leaves i on the '>', and the loop's own increment steps past it.
        i = close;
        bool known = false;
        for (const NamedKey &named : NAMED_KEYS) {
            if (name == named.name) {
                addKey(named.extended, named.code);
                known = true;
                break;
            }
        }
        if (known)
            continue;
        uint8_t code = 0;
        long count = 0;
        if (parseHexByte(name, code)) {
            addKey(false, code);
        } else if (name.compare(0, 4, "ext ") == 0 && parseHexByte(name.substr(4), code)) {
            addKey(true, code);
        } else if (name.compare(0, 5, "poll ") == 0 && parseCount(name.substr(5), count)) {
            // Adds no key: the count waits for the next addKey, and a later <poll N> or <ahead>
            // before that key replaces it.
            pollCount = count;
        } else if (name == "ahead") {
            pollCount = 0;
        } else {
            error = "line " + std::to_string(line) + ": unknown key name <" + name + ">";
            return false;
        }
    }
    return true;
}

bool loadScript(const char *path, std::vector<ScriptKey> &keys, std::string &error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = std::string("cannot read the script ") + path;
        return false;
    }
    std::ostringstream text;
    // An empty file sets only the failbit of text; str() is then empty and the script parses to no
    // keys.
    text << file.rdbuf();
    return parseScript(text.str(), keys, error);
}

// ---- the keys as they arrive ----

uint8_t readScriptCode(ScriptKeyboard &keyboard) {
    // Second half of an extended key. next moves on only here, because the first call still needed
    // the key to stay in place.
    if (keyboard.secondCodePending) {
        keyboard.secondCodePending = false;
        return keyboard.keys[keyboard.next++].codes[1];
    }
    const ScriptKey &key = keyboard.keys[keyboard.next];
    // The next key's poll count starts from this read, even if this key was read without ever
    // being tested for.
    keyboard.arrived = false;
    keyboard.testsSinceKeyRead = 0;
    if (key.extended)
        keyboard.secondCodePending = true;
    else
        ++keyboard.next;
    return key.codes[0];
}

ScriptKeyTest testScriptKey(ScriptKeyboard &keyboard) {
    constexpr uint8_t CTRL_C = 3;
    // A scan code follows its 0 without delay, and the test is not counted towards the next key.
    if (keyboard.secondCodePending)
        return KEY_WAITING;
    // The same counter, zeroed by the last read, now measures how long a loop runs on: the first
    // 1,000,000 tests answer no, the next one reports the overrun.
    if (keyboard.next >= keyboard.keys.size())
        return ++keyboard.testsSinceKeyRead > TESTS_AFTER_SCRIPT_END ? SCRIPT_OVERRUN
                                                                    : NO_KEY_WAITING;
    const ScriptKey &key = keyboard.keys[keyboard.next];
    // With a poll count of 1000, tests 1 to 1000 answer no and test 1001 finds the key; with 0 the
    // first test does. Once arrived, the key stays and counting stops.
    if (!keyboard.arrived && ++keyboard.testsSinceKeyRead > key.pollCount)
        keyboard.arrived = true;
    if (!keyboard.arrived)
        return NO_KEY_WAITING;
    // The Ctrl+C is reported but not taken from the script; <C-c> and <0x03> are the same key
    // here.
    return !key.extended && key.codes[0] == CTRL_C ? CTRL_C_WAITING : KEY_WAITING;
}
