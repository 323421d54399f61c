// The terminal build's key test while no key waits: the time of one call, and
// a check that a run of key tests makes no system call at all (a child process
// runs them under a seccomp filter that kills it at its first system call).
#include <benchmark/benchmark.h>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "bench_figures.h"
#include "terminal_keyboard.h"

namespace {

constexpr long CALLS = 1 << 22;

// As terminal_main.cpp compiles keyPressed: a function of its own.
__attribute__((noinline)) int terminalKeyTest() {
    return terminalKeyPressed();
}

// Eight calls a round, so the loop's own counting weighs little.
void keyTestsWithNoKey(long calls) {
    for (long i = 0; i < calls; i += 8) {
        benchmark::DoNotOptimize(terminalKeyTest());
        benchmark::DoNotOptimize(terminalKeyTest());
        benchmark::DoNotOptimize(terminalKeyTest());
        benchmark::DoNotOptimize(terminalKeyTest());
        benchmark::DoNotOptimize(terminalKeyTest());
        benchmark::DoNotOptimize(terminalKeyTest());
        benchmark::DoNotOptimize(terminalKeyTest());
        benchmark::DoNotOptimize(terminalKeyTest());
    }
}

// The figure is the fastest run's: what the call costs when nothing else
// running on the machine gets in its way. Each call includes the call itself.
void terminalKeyPressedNoKey(benchmark::State &state) {
    double fastestRun = 1e9;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        keyTestsWithNoKey(CALLS);
        auto end = std::chrono::steady_clock::now();
        double run = std::chrono::duration<double>(end - start).count();
        if (run < fastestRun)
            fastestRun = run;
        state.SetIterationTime(run);
    }
    double nanoseconds = fastestRun * 1e9 / CALLS;
    state.counters["ns/call"] = nanoseconds;
    recordFigure("terminal keyPressed, no key waiting", nanoseconds, "ns/call", AT_MOST, 2);
}

// ---- no system call ----

// The filter lets the child end and nothing else.
void allowOnlyExit() {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_exit_group, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_exit, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program = {static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        _exit(2);
}

// 1 when CALLS key tests ran without a system call, 0 when one was made.
int keyTestsMakeNoSystemCall() {
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        allowOnlyExit();
        keyTestsWithNoKey(CALLS);
        syscall(SYS_exit_group, 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void terminalKeyPressedSystemCalls(benchmark::State &state) {
    int clean = 0;
    for (auto _ : state)
        clean = keyTestsMakeNoSystemCall();
    state.counters["no_syscall"] = clean;
    recordFigure("terminal keyPressed, no system call (1 = none)", clean, "", AT_LEAST, 1);
}

}  // namespace

// Reached only with the flag up or a key waiting, which the benchmark never
// arranges.
int answerKeyTest() {
    abort();
}

BENCHMARK(terminalKeyPressedNoKey)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(terminalKeyPressedSystemCalls)->Iterations(1)->Unit(benchmark::kMillisecond);
