// The record of the monitor's own machine accesses, one line each, for
// memport-replay --trace. Code run by the goto and devices never appear here.
#pragma once

#include <stdint.h>
#include <stdarg.h>
#include <stdio.h>

extern bool accessTraceOn;

void traceMemory(const char *direction, int8_t width, uint16_t segment, uint16_t offset,
                 uint16_t value);
void traceCall(uint16_t segment, uint16_t offset);
void tracePort(const char *direction, int8_t width, uint16_t port, uint16_t value);
void printAccessTrace(FILE *out);
