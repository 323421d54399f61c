// The PC text-mode console the monitor draws on: 80 x 25 cells of character and
// attribute, windows, a cursor with wrap and scroll, formatted output and the
// keyboard. The console model implements the output side once for every
// platform; each platform folder provides the keyboard and the cell memory.
#pragma once

#include <stdint.h>

constexpr int SCREEN_COLUMNS = 80;
constexpr int SCREEN_ROWS = 25;

// Key codes as getKey returns them: characters, and the scan codes that
// follow the extended-key prefix 0.
constexpr uint8_t CODE_EXTENDED = 0;
constexpr uint8_t CODE_BACKSPACE = 8;
constexpr uint8_t CODE_TAB = 9;
constexpr uint8_t CODE_CR = 13;
constexpr uint8_t CODE_ESC = 27;
constexpr uint8_t CODE_SPACE = 32;
constexpr uint8_t SCAN_UP = 0x48;
constexpr uint8_t SCAN_LEFT = 0x4B;
constexpr uint8_t SCAN_DOWN = 0x50;
constexpr uint8_t SCAN_CTRL_LEFT = 0x73;
constexpr uint8_t SCAN_CTRL_RIGHT = 0x74;
constexpr uint8_t SCAN_CTRL_F10 = 0x67;   // the code of g: both perform the goto

// ---- output (console_model.cpp) ----
void clearScreen();
void gotoXY(int x, int y);                                // from 1, inside the window
void setWindow(int left, int top, int right, int bottom); // screen coordinates from 1
void setTextAttribute(uint8_t attribute);
void setWrapAdvance(int advance);                         // 0 or 1
void putChar(uint8_t code);
void printFormatted(const char *format, ...);

// Sets up the model from the screen as the program found it: whole-screen
// window, wrap advance 0, attribute from the cell under the cursor (blink off).
void startConsole(int cursorColumn, int cursorRow);
// The cursor in screen coordinates from 0, for the platform to show it.
int consoleCursorColumn();
int consoleCursorRow();
// The window (screen coordinates from 0, inclusive), attribute and wrap
// advance now in force, for checks of the model from outside.
void consoleWindow(int *left, int *top, int *right, int *bottom);
uint8_t consoleAttribute();
int consoleWrapAdvance();

// ---- keyboard (platform folder) ----
uint8_t getKey();   // waits; an extended key gives 0, then its scan code
int keyPressed();   // non-zero when a key waits; consumes nothing
