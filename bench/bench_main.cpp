// memport-bench: runs every benchmark, then prints the table of figures and
// targets. The exit status is the number of targets missed.
#include <benchmark/benchmark.h>

#include "bench_figures.h"

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return printFigures();
}
