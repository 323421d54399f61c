// A program run by memport-bench in a pseudo-terminal of 80 x 25, with keys
// typed into it and everything it draws read and counted.
#pragma once

#include <sys/types.h>

struct PtySession {
    pid_t child;
    int master;        // the terminal's side the benchmark reads and types on
    long bytesRead;    // everything the program has drawn so far
};

// Starts the program (argv[0] is its path) with TERM=xterm and the extra
// environment settings "NAME=value" of a list that ends with nullptr (or
// nullptr for none).
PtySession startInPty(char *const argv[], const char *const environment[]);
void typeKeys(PtySession &session, const char *keys);
// Reads what the program draws for the given time; returns how many of its
// slices of sliceMs milliseconds saw output (0 when sliceMs is 0).
int drainFor(PtySession &session, int milliseconds, int sliceMs);
// Reads until the program has drawn the text; false when it did not within
// the time.
bool drainUntilSeen(PtySession &session, const char *text, int milliseconds);
// Reads until the program ends; returns its wait status.
int drainUntilExit(PtySession &session);

double monotonicSeconds();
