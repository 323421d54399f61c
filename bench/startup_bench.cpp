// Start-up: the whole process, from fork to exit, of memport-replay with the
// script <Esc> and of memport started in a pseudo-terminal and ended with Esc.
// Each figure is the median of several runs.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "bench_figures.h"
#include "pty_session.h"

namespace {

constexpr int RUNS = 21;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A script file of one Esc, for the length of the benchmark.
const char *escScript() {
    static char path[] = "/tmp/memport-bench-XXXXXX";
    static bool written;
    if (!written) {
        int file = mkstemp(path);
        if (file < 0 || write(file, "<Esc>", 5) != 5) {
            perror("memport-bench: script");
            exit(1);
        }
        close(file);
        atexit([] { unlink(path); });
        written = true;
    }
    return path;
}

double replayRunSeconds() {
    double start = monotonicSeconds();
    pid_t child = fork();
    if (child == 0) {
        int nothing = open("/dev/null", O_WRONLY);
        dup2(nothing, STDOUT_FILENO);
        execl(MEMPORT_REPLAY_PATH, MEMPORT_REPLAY_PATH, escScript(), static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    double seconds = monotonicSeconds() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "memport-bench: memport-replay failed\n");
        exit(1);
    }
    return seconds;
}

double terminalRunSeconds() {
    char *const argv[] = {const_cast<char *>(MEMPORT_PATH), nullptr};
    double start = monotonicSeconds();
    PtySession session = startInPty(argv, nullptr);
    // The last line of the help panel: the monitor waits for its first key.
    if (!drainUntilSeen(session, "quit", 5000)) {
        fprintf(stderr, "memport-bench: memport drew no screen in a pseudo-terminal\n");
        exit(1);
    }
    typeKeys(session, "\033");
    int status = drainUntilExit(session);
    double seconds = monotonicSeconds() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "memport-bench: memport in a pseudo-terminal failed\n");
        exit(1);
    }
    return seconds;
}

void startUp(benchmark::State &state, double (*run)(), const char *name, TargetKind kind,
             double targetMs) {
    std::vector<double> runs;
    for (auto _ : state) {
        runs.clear();
        for (int i = 0; i < RUNS; ++i)
            runs.push_back(run());
    }
    double milliseconds = median(runs) * 1000;
    state.counters["median_ms"] = milliseconds;
    recordFigure(name, milliseconds, "ms (median)", kind, targetMs);
}

}  // namespace

BENCHMARK_CAPTURE(startUp, memport_replay_esc, replayRunSeconds,
                  "start-up, memport-replay <Esc>", AT_MOST, 10)
    ->Iterations(1)->Unit(benchmark::kMillisecond);
// Of this, ncurses waits its escape delay (25 ms) to tell a lone Esc from
// the start of a key's sequence.
BENCHMARK_CAPTURE(startUp, memport_in_pty_esc, terminalRunSeconds,
                  "start-up, memport in a pty, ended by Esc", NO_TARGET, 0)
    ->Iterations(1)->Unit(benchmark::kMillisecond);
