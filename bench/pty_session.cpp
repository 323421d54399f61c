// Pseudo-terminal sessions for the benchmarks that need the terminal build:
// the program's standard input, output and error are the terminal's slave
// side, and the benchmark keeps the master side drained so drawing never
// blocks.
#include "pty_session.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

double monotonicSeconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The parent keeps only the master side. In the child, exit status 126 means the slave could not
// be opened and 127 that the program could not be started.
PtySession startInPty(char *const argv[], const char *const environment[]) {
    // O_NOCTTY keeps this terminal from becoming the benchmark's own controlling terminal.
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        perror("memport-bench: pseudo-terminal");
        exit(1);
    }
    const char *slaveName = ptsname(master);
    winsize size = {25, 80, 0, 0};
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        // A new session has no controlling terminal, which TIOCSCTTY below needs before it can
        // make the slave one.
        setsid();
        int slave = open(slaveName, O_RDWR);
        if (slave < 0)
            _exit(126);
        ioctl(slave, TIOCSCTTY, 0);
        // Set before execv, so the program finds 25 rows and 80 columns from its first query.
        ioctl(slave, TIOCSWINSZ, &size);
        dup2(slave, STDIN_FILENO);
        dup2(slave, STDOUT_FILENO);
        dup2(slave, STDERR_FILENO);
        close(slave);
        close(master);
        setenv("TERM", "xterm", 1);
        for (int i = 0; environment != nullptr && environment[i] != nullptr; ++i)
            putenv(const_cast<char *>(environment[i]));
        execv(argv[0], argv);
        _exit(127);
    }
    return {child, master, 0};
}

void typeKeys(PtySession &session, const char *keys) {
    size_t length = strlen(keys);
    // A write may take only part of the keys, so the rest is sent again from where it stopped.
    while (length > 0) {
        ssize_t written = write(session.master, keys, length);
        if (written <= 0)
            return;
        keys += written;
        length -= static_cast<size_t>(written);
    }
}

namespace {

// One read of what waits, within the time left; false once the program has
// closed its side.
bool readSome(PtySession &session, int timeoutMs, bool &gotOutput, char *buffer = nullptr,
              size_t size = 0, size_t *length = nullptr) {
    char ownBuffer[65536];
    if (buffer == nullptr) {
        buffer = ownBuffer;
        size = sizeof ownBuffer;
    }
    pollfd watched = {session.master, POLLIN, 0};
    gotOutput = false;
    // A timeout counts as still running with no output; callers keep their own deadlines.
    if (poll(&watched, 1, timeoutMs) <= 0)
        return true;
    ssize_t count = read(session.master, buffer, size);
    // On Linux a read of the master fails with EIO once the slave side is closed, which ends the
    // session; an interrupted read does not.
    if (count <= 0)
        return count < 0 && errno == EINTR;
    session.bytesRead += count;
    if (length != nullptr)
        *length = static_cast<size_t>(count);
    gotOutput = true;
    return true;
}

}  // namespace

int drainFor(PtySession &session, int milliseconds, int sliceMs) {
    double start = monotonicSeconds();
    double end = start + milliseconds / 1000.0;
    int slicesWithOutput = 0;
    int lastSlice = -1;
    for (double now = start; now < end; now = monotonicSeconds()) {
        bool gotOutput;
        // Rounded up, so the last fraction of a millisecond does not become a zero timeout and a
        // busy loop.
        int left = static_cast<int>((end - now) * 1000) + 1;
        if (!readSome(session, left, gotOutput))
            break;
        if (gotOutput && sliceMs > 0) {
            // With slices of 100 ms, output at 250 ms falls in slice 2. Time only moves forward,
            // so comparing with the last slice is enough to count each once.
            int slice = static_cast<int>((monotonicSeconds() - start) * 1000) / sliceMs;
            // For 2000 ms the slices are 0 to 19; output read just after the end would be slice 20
            // and is left out.
            if (slice != lastSlice && slice < milliseconds / sliceMs) {
                ++slicesWithOutput;
                lastSlice = slice;
            }
        }
    }
    return slicesWithOutput;
}

bool drainUntilSeen(PtySession &session, const char *text, int milliseconds) {
    // What was read last, with the end of the read before it in front, so
    // text split between two reads is found.
    char window[65536 + 64];
    size_t kept = 0;
    size_t textLength = strlen(text);
    double end = monotonicSeconds() + milliseconds / 1000.0;
    while (monotonicSeconds() < end) {
        bool gotOutput;
        size_t length = 0;
        // The read goes behind the kept bytes and may fill 65536, which leaves 64 for those kept:
        // the text must be no longer than that.
        if (!readSome(session, 10, gotOutput, window + kept, sizeof window - 64, &length))
            return false;
        if (!gotOutput)
            continue;
        length += kept;
        if (memmem(window, length, text, textLength) != nullptr)
            return true;
        // For "quit" the last 4 bytes stay, so "qu" at the end of one read joins "it" at the start
        // of the next.
        kept = length < textLength ? length : textLength;
        memmove(window, window + length - kept, kept);
    }
    return false;
}

int drainUntilExit(PtySession &session) {
    bool gotOutput;
    while (readSome(session, 100, gotOutput)) {
        int status;
        // The exit is checked only when a read brought nothing, so output still waiting is read
        // and counted first.
        if (!gotOutput && waitpid(session.child, &status, WNOHANG) == session.child) {
            close(session.master);
            return status;
        }
    }
    // Reached when the terminal closed before the exit was seen; this wait blocks until the child
    // has ended.
    int status = 0;
    waitpid(session.child, &status, 0);
    close(session.master);
    return status;
}
