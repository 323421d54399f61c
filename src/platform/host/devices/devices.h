// The emulated PC's devices on the I/O space, one file each. Every device is a
// small record of registers with a reset, a byte read and a byte write taking
// the port number; port_map.cpp says which ports each one answers.
#pragma once

#include <stdint.h>

// ---- pic.cpp: the two interrupt controllers, 0x20/0x21 and 0xA0/0xA1 ----
void resetPic();
uint8_t picRead(uint16_t port);
void picWrite(uint16_t port, uint8_t value);
// Whether the master controller would pass a timer interrupt (IRQ 0) now, and
// its acceptance: the vector, with IRQ 0 marked in service.
bool picTimerInterruptOpen();
uint8_t picAcceptTimerInterrupt();

// ---- pit.cpp: the interval timer, 0x40-0x43 ----
void resetPit();
uint8_t pitRead(uint16_t port);
void pitWrite(uint16_t port, uint8_t value);
bool pitOutput(int channel);   // the channel's output line now

// ---- keyboard_controller.cpp: 0x60 data, 0x64 status and command ----
void resetKeyboardController();
uint8_t keyboardControllerRead(uint16_t port);
void keyboardControllerWrite(uint16_t port, uint8_t value);

// ---- system_port_b.cpp: 0x61, refresh toggle and speaker control ----
void resetSystemPortB();
uint8_t systemPortBRead(uint16_t port);
void systemPortBWrite(uint16_t port, uint8_t value);

// ---- cmos.cpp: the real-time clock and its memory, 0x70 index, 0x71 data ----
void resetCmos();
uint8_t cmosRead(uint16_t port);
void cmosWrite(uint16_t port, uint8_t value);

// ---- post_port.cpp: 0x80, the power-on self-test code ----
void resetPostPort();
uint8_t postPortRead(uint16_t port);
void postPortWrite(uint16_t port, uint8_t value);

// ---- fast_a20.cpp: 0x92, system control port A ----
void resetFastA20();
uint8_t fastA20Read(uint16_t port);
void fastA20Write(uint16_t port, uint8_t value);

// ---- parallel_port.cpp: LPT1, 0x378-0x37A ----
void resetParallelPort();
uint8_t parallelPortRead(uint16_t port);
void parallelPortWrite(uint16_t port, uint8_t value);

// ---- video.cpp: the colour video adapter, 0x3C0-0x3DF ----
void resetVideo();
uint8_t videoRead(uint16_t port);
void videoWrite(uint16_t port, uint8_t value);

// ---- uart.cpp: COM1, 0x3F8-0x3FF ----
void resetUart();
uint8_t uartRead(uint16_t port);
void uartWrite(uint16_t port, uint8_t value);
