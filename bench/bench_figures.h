// The figures memport-bench reports and the targets they are held to: each
// benchmark records its figure here, and the summary after the run lists
// every figure with its target and whether it is met.
#pragma once

enum TargetKind {
    AT_LEAST,   // the figure must be the target or more
    AT_MOST,    // the figure must be the target or less
    NO_TARGET,  // shown for information
};

#include <string>

void recordFigure(const std::string &name, double value, const char *unit, TargetKind kind,
                  double target);
// Prints the summary; returns the number of targets missed.
int printFigures();
