// What the DOS start-up and end need of the console's DOS side: finding the
// text page and the cursor, and showing the model's cursor.
#pragma once

// Points FS at the BIOS data area, finds the active text page and starts the
// console model at the BIOS cursor; notes whether standard input is the console.
void startDosConsole();

// Moves the hardware cursor to the console model's cursor.
void showCursor();
