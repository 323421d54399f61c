// The test variant of the DOS build (MEMPORT_SCREEN_DUMP defined) writes the
// 4000 bytes of the text page to SCREEN.BIN when the program ends, since a
// DOS machine run without a display shows its screen to nobody.
#pragma once

#ifdef MEMPORT_SCREEN_DUMP
void saveScreenDump();
#else
inline void saveScreenDump() {}
#endif
