// foundation/check.h: invariants that stay on in release builds.
//
// A failed check is a fault of the program, never of its input: bad input is reported through foundation/errors.h.
// Going on after one could write a damaged scene over a good one, so the program stops at once.
#pragma once

/// Prints the place and the condition, and aborts.
[[noreturn]] void check_failed(const char* condition, const char* file, int line);

#define CHECK(condition) (__builtin_expect(!!(condition), 1) ? void() : check_failed(#condition, __FILE__, __LINE__))
