// Reads the "== keys" section of a scenario file for the tools that replay
// it elsewhere (the DOS key files, the fuzzer's seeds).
#include "scenario_keys.h"

#include <fstream>
#include <sstream>

std::string scenarioKeys(const char *path) {
    std::ifstream file(path, std::ios::binary);
    std::string keys, line;
    bool sawSection = false, inKeys = false;
    while (std::getline(file, line)) {
        if (line.compare(0, 3, "== ") == 0) {
            sawSection = true;
            inKeys = line.compare(0, 7, "== keys") == 0;
        } else if (inKeys) {
            keys += line + "\n";
        }
    }
    if (sawSection)
        return keys;
    std::ostringstream whole;
    file.clear();
    file.seekg(0);
    whole << file.rdbuf();
    return whole.str();
}
