// The test variant's screen dump: SCREEN.BIN in the current directory holds
// the text page's 2000 cells, character then attribute, row by row.
#ifdef MEMPORT_SCREEN_DUMP
#include "screen_dump.h"

#include <stdint.h>

#include "console_cells.h"

namespace {

constexpr char DUMP_FILE_NAME[] = "SCREEN.BIN";
constexpr uint16_t SCREEN_BYTES = 4000;

}  // namespace

// DOS function 3Ch creates the file, 40h writes from DS:DX, which for the
// write is the text page, and 3Eh closes it.
void saveScreenDump() {
    uint16_t handle = 0x3C00;
    bool failed;
    asm volatile("int $0x21"
                 : "+a"(handle), "=@ccc"(failed)
                 : "c"(static_cast<uint16_t>(0)), "d"(DUMP_FILE_NAME)
                 : "memory");
    if (failed)
        return;
    uint16_t result = 0x4000;
    asm volatile("pushw %%ds\n\t"
                 "movw %%si, %%ds\n\t"
                 "int $0x21\n\t"
                 "popw %%ds"
                 : "+a"(result)
                 : "b"(handle), "c"(SCREEN_BYTES), "d"(static_cast<uint16_t>(0)),
                   "S"(videoSegment)
                 : "memory", "cc");
    result = 0x3E00;
    asm volatile("int $0x21" : "+a"(result) : "b"(handle) : "cc");
}
#endif
