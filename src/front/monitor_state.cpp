// The one MonitorState record with its start values.
#include "monitor_state.h"

MonitorState monitor = {
    2,                    // width
    'm',                  // space
    'h',                  // addressNotation
    'h',                  // dataNotation
    nullptr,              // inputLine: set at start-up to the text array's first bytes
    0,                    // inputLength
    0,                    // dataValue
    0,                    // portAddress
    0,                    // segment
    0,                    // offset
    {0, 0},               // accessPointer
    OP_NONE,              // operation
    PHASE_ENTER_ADDRESS,  // phase
    0,                    // savedOffset
    0,                    // currentAddress: set at start-up
    0,                    // scratchValue: set at start-up
    0,                    // keyCode
    0,                    // highSymbol
    0,                    // lowSymbol
};
