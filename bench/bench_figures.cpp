// The summary table of memport-bench: the last value recorded for each figure,
// in the order the figures first appeared.
#include "bench_figures.h"

#include <stdio.h>
#include <string>

namespace {

// A new name that arrives when the table is full is dropped; names already in it can still be
// updated.
constexpr int MAX_FIGURES = 32;

struct Figure {
    std::string name;
    double value;
    const char *unit;
    TargetKind kind;
    double target;
};

// Entries 0 to figureCount - 1 are in use, in the order they were first recorded.
Figure figures[MAX_FIGURES];
int figureCount;

bool isMet(const Figure &figure) {
    switch (figure.kind) {
    case AT_LEAST: return figure.value >= figure.target;
    case AT_MOST: return figure.value <= figure.target;
    case NO_TARGET: return true;
    }
    return true;
}

}  // namespace

void recordFigure(const std::string &name, double value, const char *unit, TargetKind kind,
                  double target) {
    // The benchmark library may call a benchmark function several times while it settles the
    // iteration count, so a repeated name overwrites its value and keeps its row, unit and target
    // from the first call.
    for (int i = 0; i < figureCount; ++i)
        if (figures[i].name == name) {
            figures[i].value = value;
            return;
        }
    if (figureCount < MAX_FIGURES)
        figures[figureCount++] = {name, value, unit, kind, target};
}

int printFigures() {
    int missed = 0;
    printf("\n%-44s %14s %-14s %s\n", "figure", "value", "unit", "target");
    for (int i = 0; i < figureCount; ++i) {
        const Figure &figure = figures[i];
        // Four significant digits are printed but the full value is compared: 0.89996 shows as 0.9
        // and still misses a target of 0.9.
        printf("%-44s %14.4g %-14s", figure.name.c_str(), figure.value, figure.unit);
        if (figure.kind == NO_TARGET) {
            printf("\n");
            continue;
        }
        bool met = isMet(figure);
        missed += !met;
        printf(" %s %g: %s\n", figure.kind == AT_LEAST ? ">=" : "<=", figure.target,
               met ? "met" : "MISSED");
    }
    return missed;
}
