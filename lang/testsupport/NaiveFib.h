// A naive Fibonacci evaluated by the machine: the work of an evaluation for
// tests of what the collections it starts do to the rest of the program.
// Every call leaves reducts and sharing-table entries behind as caches.
#pragma once

#include <cstdint>

// fib n through the fixed-point built-in, compiled from a lambda term and
// evaluated on a machine of its own; returns the result.
int32_t QnEvaluateNaiveFib(int32_t n);
