/*
 * Each guard replaces a hook of the shared foundation_seam() and its destructor puts the old one
 * back, so guards nest and must end in reverse order.
 */
#include "support/foundation/faults.h"

#include <utility>

FileFault::FileFault(FileOperation operation, int nth) : remaining_(nth), previous_(foundation_seam().file_fails) {
    foundation_seam().file_fails = [this, operation](FileOperation asked) {
        // Asked first, so that an outer fault goes on counting even when this one strikes.
        const bool fails_already = previous_ && previous_(asked);
        // The count runs on below zero, so one operation fails: with nth 2 it goes 1, 0, -1.
        return (asked == operation && --remaining_ == 0) || fails_already;
    };
}

FileFault::~FileFault() {
    foundation_seam().file_fails = previous_;
}

HeapLimit::HeapLimit(std::size_t more_bytes)
    : previous_(std::exchange(foundation_seam().heap_limit, mem_in_use() + more_bytes)) {}

HeapLimit::~HeapLimit() {
    foundation_seam().heap_limit = previous_;
}
