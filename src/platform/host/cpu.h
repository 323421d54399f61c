// The emulated PC's processor, used by the goto: a far call into code in the
// emulated memory, run by libx86emu over the same memory map and ports.
#pragma once

#include <stdint.h>

#include "machine_access.h"

// Runs the code at pointer as a far procedure until it makes its far return.
void runFarProcedure(FarPointer pointer);

// Asked before every instruction of called code, with the number of
// instructions this call has run, and again and again while the processor is
// halted, when the front end should wait a little (a millisecond or so)
// before it answers. A true answer abandons the call. The front end sets it:
// it keeps the keyboard and screen alive and ends code that never returns.
extern bool (*codeWatch)(uint64_t instructions, bool halted);

// Whether a halted processor will wake: interrupts enabled and the timer's
// request let through by the interrupt controller.
bool haltedProcessorCanWake();
