// Display throughput: memport-bench-terminal (memport with the counting
// clock) runs in a pseudo-terminal a read test on port 0x61, whose value
// changes on every read, so every read shows a value. Its screen is drawn at
// the terminal's normal rate all the while; the benchmark reads it and checks
// that output arrived in every tenth of a second of the test.
#include <benchmark/benchmark.h>

#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench_figures.h"
#include "counting_clock.h"
#include "host_clock.h"
#include "machine_access.h"
#include "memory_map.h"
#include "pty_session.h"

namespace {

constexpr int TEST_MS = 2000;
constexpr int SLICE_MS = 100;
constexpr int CHECKED_READS = 10000;

// Port space, a fresh address prompt, 61, a single read (Right), byte width,
// then the read test (Ctrl+Right), as xterm sends the keys. They are typed one
// by one, since a new prompt discards a key typed ahead.
const char *const START_READ_TEST[] = {"p", "\r", "6", "1", "\033OC", "b", "\033[1;5C"};
constexpr int KEY_PAUSE_MS = 60;

// How many times one read of the port asks for the time, found by counting;
// 0 when the port's value does not change on every read.
uint64_t clockCallsPerRead() {
    uint64_t (*hostClock)() = hostNanoseconds;
    useCountingClock(1);
    resetMachine();
    uint64_t before = countingClockCalls();
    readPort(CHANGING_PORT, 1);
    uint64_t callsPerRead = countingClockCalls() - before;
    useCountingClock(callsPerRead);
    uint16_t previous = readPort(CHANGING_PORT, 1);
    for (int i = 0; i < CHECKED_READS && callsPerRead != 0; ++i) {
        uint16_t value = readPort(CHANGING_PORT, 1);
        if (value == previous)
            callsPerRead = 0;
        previous = value;
    }
    hostNanoseconds = hostClock;
    return callsPerRead;
}

double readRateFrom(const char *path) {
    double rate = 0;
    FILE *report = fopen(path, "r");
    if (report != nullptr) {
        if (fscanf(report, "%lf", &rate) != 1)
            rate = 0;
        fclose(report);
    }
    unlink(path);
    return rate;
}

void displayThroughput(benchmark::State &state) {
    uint64_t callsPerRead = clockCallsPerRead();
    if (callsPerRead == 0) {
        state.SkipWithError("port 0x61 does not change on every read with the counting clock");
        return;
    }
    static char callsSetting[64];
    snprintf(callsSetting, sizeof callsSetting, "MEMPORT_BENCH_CALLS_PER_READ=%llu",
             static_cast<unsigned long long>(callsPerRead));
    static char reportPath[] = "/tmp/memport-bench-display-XXXXXX";
    int reportFile = mkstemp(reportPath);
    close(reportFile);
    static char reportSetting[96];
    snprintf(reportSetting, sizeof reportSetting, "MEMPORT_BENCH_REPORT=%s", reportPath);
    const char *const environment[] = {callsSetting, reportSetting, nullptr};
    char *const argv[] = {const_cast<char *>(MEMPORT_BENCH_TERMINAL_PATH), nullptr};

    double valuesPerSecond = 0;
    double liveShare = 0;
    long bytesPerSecond = 0;
    for (auto _ : state) {
        PtySession session = startInPty(argv, environment);
        if (!drainUntilSeen(session, "quit", 5000)) {
            state.SkipWithError("memport-bench-terminal drew no screen");
            return;
        }
        for (const char *key : START_READ_TEST) {
            typeKeys(session, key);
            drainFor(session, KEY_PAUSE_MS, 0);
        }
        drainFor(session, 100, 0);   // the test gets going
        long bytesBefore = session.bytesRead;
        int slicesWithOutput = drainFor(session, TEST_MS, SLICE_MS);
        bytesPerSecond = (session.bytesRead - bytesBefore) * 1000 / TEST_MS;
        liveShare = static_cast<double>(slicesWithOutput) / (TEST_MS / SLICE_MS);
        typeKeys(session, " ");      // stops the test
        drainFor(session, 100, 0);
        typeKeys(session, "\033");   // ends the program
        int status = drainUntilExit(session);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("memport-bench-terminal did not end normally");
            return;
        }
        valuesPerSecond = readRateFrom(reportPath);
    }
    state.counters["values/s"] = valuesPerSecond;
    state.counters["live"] = liveShare;
    state.counters["drawn_bytes/s"] = static_cast<double>(bytesPerSecond);
    recordFigure("display: values shown, read test on port 0x61", valuesPerSecond, "values/s",
                 AT_LEAST, 2e6);
    recordFigure("display: 100 ms slices with screen output", liveShare, "share", AT_LEAST,
                 1.0);
    recordFigure("display: terminal output", static_cast<double>(bytesPerSecond), "bytes/s",
                 NO_TARGET, 0);
}

}  // namespace

BENCHMARK(displayThroughput)->Iterations(1)->Unit(benchmark::kMillisecond);
