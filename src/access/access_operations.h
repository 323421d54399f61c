// The access engine: single and repeated reads and writes of memory and
// ports, the write/read-back test and the goto. Each step returns the command
// loop entry at which the monitor goes on.
#pragma once

#include "monitor_state.h"

LoopEntry executeStep();     // the arrows and other extended keys, Tab, g
LoopEntry dataEntryStep();   // CR
