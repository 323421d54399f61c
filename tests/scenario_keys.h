// The key script of a screen scenario: the lines of its "== keys" section,
// or the whole file when it has no sections (a bare script).
#pragma once

#include <string>

// Empty when the file cannot be read.
std::string scenarioKeys(const char *path);
