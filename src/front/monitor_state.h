// The monitor's whole working state: one static record, the operation and
// phase codes, and the static text array that holds the scrambled title, the
// input line and the free memory block.
#pragma once

#include <stdint.h>

#include "machine_access.h"

// Operations: each code is the glyph printed for it in the operation line.
constexpr uint8_t OP_NONE = 'a';           // no operation chosen yet
constexpr uint8_t OP_READ = 0x1A;          // -> read once
constexpr uint8_t OP_WRITE = 0x1B;         // <- write once
constexpr uint8_t OP_READ_TEST = 0x10;     // read until a key is pressed
constexpr uint8_t OP_WRITE_TEST = 0x11;    // write until a key is pressed
constexpr uint8_t OP_COMPARE_TEST = 0x1D;  // write, read back, compare, until a key

// Phases. PHASE_ADDRESS shares its code with OP_NONE: the command loop tests
// phase == operation to recognise an address prompt with no operation chosen.
constexpr uint8_t PHASE_ENTER_ADDRESS = 'r';  // a new address is being typed
constexpr uint8_t PHASE_ADDRESS = 'a';        // the address is known and shown
constexpr uint8_t PHASE_DATA_BYTE = 'b';      // data entry at byte width
constexpr uint8_t PHASE_DATA_WORD = 'w';      // data entry at word width

constexpr int INPUT_LINE_SIZE = 10;

struct MonitorState {
    int8_t width;              // access width in bytes: 1 or 2, added to addresses signed
    uint8_t space;             // 'm' memory, 'p' I/O port
    uint8_t addressNotation;   // 'd', 'o', 'h' or 's' (segment:offset)
    uint8_t dataNotation;      // 'd', 'o' or 'h'
    uint8_t *inputLine;        // 10 typed characters, NUL-terminated; the title's first bytes
    int8_t inputLength;        // characters in inputLine
    uint16_t dataValue;        // datum last read or about to be written (bytes zero-extended)
    uint16_t portAddress;      // port of port accesses, latched from currentAddress
    uint16_t segment;          // segment:offset form of the address, not always normalised
    uint16_t offset;
    FarPointer accessPointer;  // memory location of accesses and goto, always normalised
    uint8_t operation;         // OP_*
    uint8_t phase;             // PHASE_*
    uint16_t savedOffset;      // offset before a step, to see it wrap
    uint32_t currentAddress;   // linear address (20 bits count) or port (16 bits count)
    uint32_t scratchValue;     // free block start, every conversion result, and the
                               // value the access loops compare against (0xFFFFFFFF: none)
    uint16_t keyCode;          // key being handled: lower-cased character or scan code
    uint8_t highSymbol;        // the two characters of the symbol column
    uint8_t lowSymbol;
};

extern MonitorState monitor;

// ---- the static text array ----

constexpr int TITLE_LENGTH = 49;
constexpr int FREE_BLOCK_SIZE = 1024;
constexpr uint8_t FAR_RETURN = 0xCB;

struct StaticText {
    uint8_t titleText[TITLE_LENGTH];     // stored byte i is the title's character i plus i
    uint8_t freeBlock[FREE_BLOCK_SIZE];  // far returns, so a goto into it comes back
};
static_assert(sizeof(StaticText) == 1073, "the text array is 1073 bytes");

constexpr char TITLE[] = "Memory and I/O port monitor for the real-mode PC.";
static_assert(sizeof(TITLE) - 1 == TITLE_LENGTH, "the title has 49 characters");

// The array's contents at program start, scrambled at compile time.
constexpr StaticText initialStaticText() {
    StaticText text{};
    for (int i = 0; i < TITLE_LENGTH; ++i)
        text.titleText[i] = static_cast<uint8_t>(TITLE[i] + i);
    for (int i = 0; i < FREE_BLOCK_SIZE; ++i)
        text.freeBlock[i] = FAR_RETURN;
    return text;
}

// The array lives where the platform keeps the program's data: in the
// program's own image on a PC, in the emulated PC's memory on the host.
extern StaticText &staticText;

// Character i of the title, unscrambled.
inline uint8_t titleCharacter(int i) {
    return static_cast<uint8_t>(staticText.titleText[i] - i);
}

// ---- loop entries ----
// The command loop goes on at one of these; every command and access step
// ends by naming one.
enum LoopEntry {
    newPrompt,           // a new prompt line that shows the current address
    freshAddressPrompt,  // a new prompt line on which a new address is typed
    awaitInput,          // empty the input line, go on reading keys on this line
    nextKey,             // read the next key, keeping the input line
};
