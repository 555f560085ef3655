/*
 * Reports the failed condition on standard error, then aborts without running destructors.
 */
#include "foundation/check.h"

#include <cstdio>
#include <cstdlib>

void check_failed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::abort();
}
