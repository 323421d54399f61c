// Reads, writes, the repeating tests and the goto. The repeating loops test
// for a key once per pass and print only when a value read changes.
#include "access_operations.h"

#include "address_model.h"
#include "monitor_state.h"
#include "notations.h"
#include "text_console.h"

namespace {

constexpr uint32_t NO_VALUE_READ = 0xFFFFFFFF;

// ---- one access ----
// A loop latches what stays fixed while it runs, so that a pass is the
// access, a comparison and the key test and nothing more.

struct Location {
    bool inMemory;
    int8_t width;
    FarPointer pointer;
    uint16_t port;
};

inline Location latchedLocation() {
    return {monitor.space == 'm', monitor.width, monitor.accessPointer, monitor.portAddress};
}

inline uint16_t readDatum(const Location &at) {
    return at.inMemory ? readMemory(at.pointer, at.width) : readPort(at.port, at.width);
}

inline void writeDatum(const Location &at, uint16_t value) {
    if (at.inMemory)
        writeMemory(at.pointer, at.width, value);
    else
        writePort(at.port, at.width, value);
}

// Shows a datum read that differs from the one before. Only the first datum
// shown after the key that started the operation is followed by its symbols
// or "   Cycle".
void showChange(uint16_t value) {
    monitor.dataValue = value;
    showValue();
    if (monitor.keyCode != 0) {
        if (monitor.operation == OP_READ)
            showSymbols();
        else
            printFormatted("   Cycle");
    }
    monitor.keyCode = 0;
}

// ---- the loops ----
// The value compared against lives in a local while a loop runs; the state
// gets it, and the last datum, when the loop ends.

LoopEntry readLoop() {
    Location at = latchedLocation();
    bool repeating = monitor.operation == OP_READ_TEST;
    uint32_t previous = monitor.scratchValue;
    uint16_t value;
    do {
        value = readDatum(at);
        if (value != previous)
            showChange(value);
        previous = value;
    } while (repeating && !keyPressed());
    monitor.dataValue = value;
    monitor.scratchValue = value;
    return newPrompt;
}

// The compare test writes, tests for a key, then reads back; a read-back that
// differs is shown, and it is that value which the next pass writes.
LoopEntry writeLoop() {
    Location at = latchedLocation();
    uint8_t operation = monitor.operation;
    uint16_t value = monitor.dataValue;
    uint32_t written = monitor.scratchValue;
    for (;;) {
        writeDatum(at, value);
        if (operation == OP_WRITE || keyPressed())
            break;
        if (operation == OP_WRITE_TEST)
            continue;
        written = value;
        uint16_t readBack = readDatum(at);
        if (readBack != written)
            showChange(readBack);
        value = readBack;
    }
    monitor.dataValue = value;
    monitor.scratchValue = written;
    return newPrompt;
}

LoopEntry gotoAddress() {
    printFormatted("Goto");
    farCall(monitor.accessPointer);
    return newPrompt;
}

LoopEntry chooseOperation() {
    switch (monitor.keyCode) {
    case SCAN_LEFT: monitor.operation = OP_WRITE; break;
    case SCAN_CTRL_LEFT: monitor.operation = OP_WRITE_TEST; break;
    case SCAN_CTRL_RIGHT: monitor.operation = OP_READ_TEST; break;
    case CODE_TAB: monitor.operation = OP_COMPARE_TEST; break;
    default: monitor.operation = OP_READ; break;
    }
    printFormatted("%c  %c%c ", monitor.operation, monitor.phase, monitor.dataNotation);
    if (monitor.operation != OP_READ && monitor.operation != OP_READ_TEST)
        return awaitInput;   // the datum is typed next
    monitor.scratchValue = NO_VALUE_READ;
    return readLoop();
}

}  // namespace

// ---- the two steps ----

LoopEntry executeStep() {
    if (monitor.phase == PHASE_ENTER_ADDRESS) {
        monitor.phase = PHASE_ADDRESS;
        if (monitor.inputLength != 0)
            parseInput();
        else
            showValue();
    }
    monitor.accessPointer = pointerFromAddress(monitor.currentAddress);
    if (monitor.keyCode == SCAN_CTRL_F10)
        return gotoAddress();
    monitor.portAddress = static_cast<uint16_t>(monitor.currentAddress);
    monitor.savedOffset = monitor.offset;
    // The access below still goes to the pointer and port latched above.
    if (monitor.keyCode == SCAN_UP)
        decrementStep();
    else if (monitor.keyCode == SCAN_DOWN)
        incrementStep();
    monitor.phase = monitor.width == 2 ? PHASE_DATA_WORD : PHASE_DATA_BYTE;
    if (monitor.operation == OP_NONE)
        return chooseOperation();
    return dataEntryStep();
}

LoopEntry dataEntryStep() {
    if (monitor.operation == OP_NONE)
        return freshAddressPrompt;
    if (monitor.inputLength != 0)
        parseInput();
    else
        showValue();
    if (monitor.operation == OP_WRITE)
        showSymbols();
    else
        printFormatted("   Cycle");
    return writeLoop();
}
