// The monitor's entry: the about text when the command line has a non-empty
// argument, otherwise the screen layout and then the command loop.
#pragma once

[[noreturn]] void startMonitor(int argumentCount);
