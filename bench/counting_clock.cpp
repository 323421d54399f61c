// The counting clock. In memport-bench-terminal it is put in place before
// main when MEMPORT_BENCH_CALLS_PER_READ is set, and at the end of the program
// the rate of reads of the port is written to the file MEMPORT_BENCH_REPORT
// names, measured over whole blocks of 65536 clock calls.
#include "counting_clock.h"

#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "host_clock.h"

namespace {

constexpr uint64_t REFRESH_PERIOD_NS = 15085;   // port 0x61's refresh toggle
constexpr uint64_t STAMP_EVERY = 1 << 16;       // clock calls

uint64_t calls;
uint64_t callsPerPortRead = 1;
uint64_t firstStampCalls, lastStampCalls;
double firstStampSeconds, lastStampSeconds;

double realSeconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Over every run of callsPerPortRead calls the time moves one period on, so
// the first call of each read sees the next period.
uint64_t countingNanoseconds() {
    uint64_t call = calls++;
    if (call % STAMP_EVERY == 0 && call != 0) {
        if (firstStampCalls == 0) {
            firstStampCalls = call;
            firstStampSeconds = realSeconds();
        }
        lastStampCalls = call;
        lastStampSeconds = realSeconds();
    }
    return call * REFRESH_PERIOD_NS / callsPerPortRead;
}

void reportReadRate() {
    const char *path = getenv("MEMPORT_BENCH_REPORT");
    if (path == nullptr)
        return;
    FILE *report = fopen(path, "w");
    if (report == nullptr)
        return;
    double seconds = lastStampSeconds - firstStampSeconds;
    double reads = static_cast<double>(lastStampCalls - firstStampCalls) /
                   static_cast<double>(callsPerPortRead);
    fprintf(report, "%.0f\n", seconds > 0 ? reads / seconds : 0.0);
    fclose(report);
}

// Only memport-bench-terminal's environment carries the setting.
struct InstallFromEnvironment {
    InstallFromEnvironment() {
        const char *setting = getenv("MEMPORT_BENCH_CALLS_PER_READ");
        if (setting == nullptr)
            return;
        useCountingClock(strtoull(setting, nullptr, 10));
        atexit(reportReadRate);
    }
} installFromEnvironment;

}  // namespace

void useCountingClock(uint64_t callsPerRead) {
    callsPerPortRead = callsPerRead == 0 ? 1 : callsPerRead;
    hostNanoseconds = countingNanoseconds;
}

uint64_t countingClockCalls() {
    return calls;
}
