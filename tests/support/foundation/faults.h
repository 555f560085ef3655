// support/foundation/faults.h: a disk that fails and a heap that runs out, for as long as their owners live.
#pragma once

#include "foundation/test_seam.h"

/// Fails the nth operation of a kind, counted from 1. To try every place where a save can fail:
///
///     for (int nth = 1;; ++nth) { FileFault fault(FileOperation::write, nth); ...; if (!fault.struck()) break; ... }
class FileFault {
public:
    explicit FileFault(FileOperation operation, int nth = 1);
    FileFault(const FileFault&) = delete;
    FileFault& operator=(const FileFault&) = delete;
    ~FileFault();

    bool struck() const { return remaining_ <= 0; }

private:
    int remaining_;
    std::function<bool(FileOperation)> previous_;
};

/// Lets the memory manager have that many bytes more than it has now.
class HeapLimit {
public:
    explicit HeapLimit(std::size_t more_bytes);
    HeapLimit(const HeapLimit&) = delete;
    HeapLimit& operator=(const HeapLimit&) = delete;
    ~HeapLimit();

private:
    std::size_t previous_;
};
