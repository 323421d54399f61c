// The repeating operations against bare loops of the same machine access: one
// pass of the read test, write test and compare test on emulated RAM and of the
// read test on a port, run through the monitor's own executeStep and
// dataEntryStep, each timed beside a loop of nothing but the access.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "access_operations.h"
#include "address_model.h"
#include "bench_figures.h"
#include "bench_keyboard.h"
#include "machine_access.h"
#include "memory_map.h"
#include "monitor_state.h"
#include "text_console.h"

namespace {

constexpr long PASSES = 1 << 20;           // passes of one run of an operation
constexpr uint32_t RAM_LOCATION = 0x20000; // plain RAM, nothing else uses it
constexpr uint16_t FREE_PORT = 0x0300;     // a port with no device of its own
constexpr uint16_t WRITTEN_VALUE = 0x5AA5;
constexpr double RATIO_TARGET = 0.9;

using Clock = std::chrono::steady_clock;

struct Operation {
    const char *name;       // the summary names its figures after it
    uint8_t key;            // the key that starts it
    uint8_t space;          // 'm' or 'p'
    int8_t width;
    uint32_t address;
};

// ---- the monitor's side ----

void setUpMachine() {
    static bool done;
    if (done)
        return;
    done = true;
    resetMachine();
    startConsole(0, 0);
    setWindow(5, 5, 40, 23);   // the work window
    setWrapAdvance(1);
    monitor.inputLine = staticText.titleText;
}

// An address prompt with the address shown and nothing typed, as the command
// loop leaves it before an execute key.
void atAddressPrompt(const Operation &operation) {
    monitor.space = operation.space;
    monitor.width = operation.width;
    monitor.addressNotation = 'h';
    monitor.dataNotation = 'h';
    monitor.currentAddress = operation.address;
    monitor.phase = PHASE_ADDRESS;
    monitor.operation = OP_NONE;
    monitor.inputLength = 0;
    monitor.keyCode = operation.key;
}

// One run of the operation, as the user starts it: the execute key and, for
// the writing operations, CR on the datum; it ends at the key test after the
// given number of passes.
void runOperation(const Operation &operation, long passes) {
    atAddressPrompt(operation);
    if (operation.key == SCAN_CTRL_RIGHT) {
        passesUntilKey(passes);
        executeStep();
        return;
    }
    executeStep();   // chooses the operation and waits for the datum
    monitor.dataValue = WRITTEN_VALUE;
    monitor.keyCode = CODE_CR;
    passesUntilKey(passes);
    dataEntryStep();
}

// ---- the bare loops ----
// The bare loop proper makes the accesses and nothing else; its variant with
// the key test adds the benchmark's own key test once per pass, to show how
// much of a pass that test takes.

enum KeyTest { WITHOUT_KEY_TEST, WITH_KEY_TEST };

inline bool stopAfterPass(KeyTest keyTest) {
    return keyTest == WITH_KEY_TEST && keyPressed();
}

__attribute__((noinline)) void bareLoop(const Operation &operation, long passes,
                                        KeyTest keyTest) {
    passesUntilKey(passes + 1);
    FarPointer pointer = pointerFromAddress(operation.address);
    uint16_t port = static_cast<uint16_t>(operation.address);
    int8_t width = operation.width;
    uint16_t value = WRITTEN_VALUE;
    if (operation.space == 'p') {
        for (long i = 0; i < passes && !stopAfterPass(keyTest); ++i)
            benchmark::DoNotOptimize(readPort(port, width));
        return;
    }
    switch (operation.key) {
    case SCAN_CTRL_RIGHT:
        for (long i = 0; i < passes && !stopAfterPass(keyTest); ++i)
            benchmark::DoNotOptimize(readMemory(pointer, width));
        break;
    case SCAN_CTRL_LEFT:
        for (long i = 0; i < passes && !stopAfterPass(keyTest); ++i) {
            writeMemory(pointer, width, value);
            benchmark::ClobberMemory();
        }
        break;
    default:   // the compare test: write, read back, write what was read
        for (long i = 0; i < passes && !stopAfterPass(keyTest); ++i) {
            writeMemory(pointer, width, value);
            value = readMemory(pointer, width);
            benchmark::DoNotOptimize(value);
        }
        break;
    }
}

// ---- the benchmark ----

double secondsOf(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// Each iteration times one run of the operation and one bare loop of as many
// accesses, back to back, so both see the same machine state.
void repeatingOperation(benchmark::State &state, Operation operation) {
    setUpMachine();
    double operationSeconds = 0;
    double bareSeconds = 0;
    double keyTestSeconds = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        runOperation(operation, PASSES);
        Clock::time_point middle = Clock::now();
        bareLoop(operation, PASSES, WITHOUT_KEY_TEST);
        Clock::time_point end = Clock::now();
        bareLoop(operation, PASSES, WITH_KEY_TEST);
        keyTestSeconds += secondsOf(Clock::now() - end);
        operationSeconds += secondsOf(middle - start);
        bareSeconds += secondsOf(end - middle);
        state.SetIterationTime(secondsOf(middle - start));
    }
    double runs = static_cast<double>(state.iterations());
    double passesPerSecond = runs * PASSES / operationSeconds;
    double barePerSecond = runs * PASSES / bareSeconds;
    double ratio = bareSeconds / operationSeconds;
    double ratioWithKeyTest = keyTestSeconds / operationSeconds;
    state.counters["passes/s"] = passesPerSecond;
    state.counters["bare/s"] = barePerSecond;
    state.counters["ratio"] = ratio;
    state.counters["ratio_key"] = ratioWithKeyTest;
    std::string name = operation.name;
    recordFigure(name, passesPerSecond, "passes/s", NO_TARGET, 0);
    recordFigure(name + ": bare loop", barePerSecond, "accesses/s", NO_TARGET, 0);
    recordFigure(name + ": ratio to bare loop", ratio, "of bare", AT_LEAST, RATIO_TARGET);
    // against the bare loop with the same key test
    recordFigure(name + ": ratio to bare loop + key test", ratioWithKeyTest, "of bare+key",
                 NO_TARGET, 0);
}

}  // namespace

BENCHMARK_CAPTURE(repeatingOperation, read_test_ram,
                  Operation{"read test, RAM word", SCAN_CTRL_RIGHT, 'm', 2, RAM_LOCATION})
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(repeatingOperation, write_test_ram,
                  Operation{"write test, RAM word", SCAN_CTRL_LEFT, 'm', 2, RAM_LOCATION})
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(repeatingOperation, compare_test_ram,
                  Operation{"compare test, RAM word", CODE_TAB, 'm', 2, RAM_LOCATION})
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(repeatingOperation, read_test_port,
                  Operation{"read test, port byte", SCAN_CTRL_RIGHT, 'p', 1, FREE_PORT})
    ->UseManualTime()->Unit(benchmark::kMillisecond);
