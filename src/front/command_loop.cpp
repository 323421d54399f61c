// The command loop goes on at whichever entry the last command or access step
// named. Keys are lower-cased before dispatch; the scan code of an extended
// key is taken as it comes.
#include "command_loop.h"

#include "access_operations.h"
#include "address_model.h"
#include "monitor_state.h"
#include "notations.h"
#include "text_console.h"

namespace {

uint8_t lowerCase(uint8_t code) {
    return code >= 'A' && code <= 'Z' ? static_cast<uint8_t>(code + ('a' - 'A')) : code;
}

bool isNotationLetter(uint16_t code) {
    return code == 'd' || code == 'o' || code == 'h' || code == 's';
}

// ---- prompts ----

// newPrompt from its step 2; freshAddressPrompt has set phase itself.
LoopEntry openPrompt() {
    monitor.operation = OP_NONE;
    // Discard one waiting key: above all the one that stopped a repeating
    // operation, both codes of an extended key included.
    if (keyPressed() && getKey() == CODE_EXTENDED)
        getKey();
    maskCurrentAddress();
    applySmallAddressRule();
    printFormatted("\n\r%c%c ", monitor.space, monitor.addressNotation);
    if (monitor.phase == PHASE_ADDRESS)
        showValue();
    return awaitInput;
}

void clearInputLine() {
    for (int i = 0; i < INPUT_LINE_SIZE; ++i)
        monitor.inputLine[i] = 0;
    monitor.inputLength = 0;
}

// ---- commands ----

// The notation question: the answer sets the data notation, or for 's' the
// hexadecimal data notation and a segment:offset derived afresh.
LoopEntry notationCommand() {
    monitor.addressNotation = static_cast<uint8_t>(monitor.keyCode);
    printFormatted("\n\r address - %c , data - ", monitor.keyCode);
    do
        monitor.keyCode = lowerCase(getKey());
    while (!isNotationLetter(monitor.keyCode));
    if (monitor.keyCode == 's') {
        monitor.dataNotation = 'h';
        normaliseAddress();
    } else {
        monitor.dataNotation = static_cast<uint8_t>(monitor.keyCode);
    }
    printFormatted("%c", monitor.keyCode);
    return newPrompt;
}

// ':' takes the typed characters as the segment; the offset follows on the
// same line.
LoopEntry segmentCommand() {
    monitor.addressNotation = 's';
    scanValue(monitor.inputLine, "%x", &monitor.segment);
    printFormatted(":");
    monitor.operation = OP_NONE;
    monitor.phase = PHASE_ENTER_ADDRESS;
    return awaitInput;
}

LoopEntry typedCharacter() {
    uint8_t code = static_cast<uint8_t>(monitor.keyCode);
    putChar(code);
    if (code != CODE_BACKSPACE) {
        monitor.inputLine[monitor.inputLength++] = code;
    } else if (monitor.inputLength >= 1) {
        monitor.inputLine[--monitor.inputLength] = 0;
    }
    return nextKey;
}

LoopEntry dispatchKey() {
    monitor.keyCode = lowerCase(getKey());
    bool addressPrompt = monitor.phase == monitor.operation;
    if ((monitor.keyCode == 'd' && addressPrompt) ||
        (monitor.keyCode != 'd' && isNotationLetter(monitor.keyCode)))
        return notationCommand();
    switch (monitor.keyCode) {
    case CODE_EXTENDED:
        monitor.keyCode = getKey();
        return executeStep();
    case CODE_TAB:
    case 'g':
        return executeStep();
    case CODE_CR:
        return dataEntryStep();
    case CODE_ESC:
        exitProgram();
    case CODE_SPACE:
        return newPrompt;
    case ':':
        return segmentCommand();
    case 'b':
        if (!addressPrompt)
            break;
        monitor.width = 1;
        return awaitInput;
    case 'm':
        monitor.space = 'm';
        return newPrompt;
    case 'p':
        monitor.space = 'p';
        return newPrompt;
    case 'w':
        monitor.width = 2;
        return awaitInput;
    }
    return typedCharacter();
}

}  // namespace

// ---- the loop ----

void runCommandLoop() {
    LoopEntry entry = freshAddressPrompt;
    for (;;) {
        switch (entry) {
        case freshAddressPrompt:
            monitor.phase = PHASE_ENTER_ADDRESS;
            entry = openPrompt();
            break;
        case newPrompt:
            monitor.phase = PHASE_ADDRESS;
            entry = openPrompt();
            break;
        case awaitInput:
            clearInputLine();
            entry = nextKey;
            break;
        case nextKey:
            entry = monitor.inputLength >= INPUT_LINE_SIZE ? freshAddressPrompt : dispatchKey();
            break;
        }
    }
}
