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

inline void readDatum() {
    monitor.dataValue = monitor.space == 'm'
                            ? readMemory(monitor.accessPointer, monitor.width)
                            : readPort(monitor.portAddress, monitor.width);
}

inline void writeDatum() {
    if (monitor.space == 'm')
        writeMemory(monitor.accessPointer, monitor.width, monitor.dataValue);
    else
        writePort(monitor.portAddress, monitor.width, monitor.dataValue);
}

// Reads once and shows the datum if it differs from scratchValue. Only the
// first datum shown after the key that started the operation is followed by
// its symbols or "   Cycle".
inline void readAndShowChange() {
    readDatum();
    if (monitor.dataValue == monitor.scratchValue)
        return;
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

LoopEntry readLoop() {
    do {
        readAndShowChange();
        monitor.scratchValue = monitor.dataValue;
    } while (monitor.operation == OP_READ_TEST && !keyPressed());
    return newPrompt;
}

// The compare test writes, tests for a key, then reads back; a read-back that
// differs is shown, and it is that value which the next pass writes.
LoopEntry writeLoop() {
    for (;;) {
        writeDatum();
        if (monitor.operation == OP_WRITE || keyPressed())
            return newPrompt;
        if (monitor.operation == OP_WRITE_TEST)
            continue;
        monitor.scratchValue = monitor.dataValue;
        readAndShowChange();
    }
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
