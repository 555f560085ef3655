// support/shell/readers.h: every reader of files, in one table, for the fuzzer and for the replay of what it found.
//
// A reader runs inside the whole program, and what loads is then used: rendered small, shown in its window, written
// again. A reported error is a good outcome.
#pragma once

#include "support/foundation/error_capture.h"
#include "support/shell/app.h"

#include <span>

struct Reader {
    std::string_view name;
    std::string_view file; ///< Where the input is put, from the test's folder.
    void (*read)(const std::string& path);
    /// Sound inputs to start from.
    std::vector<std::string> (*seeds)(const std::string& path);
};

std::span<const Reader> readers();
/// Null for an unknown name.
const Reader* reader_named(std::string_view name);

/// A program that takes input after input, and whose errors show no window.
class ReaderBench {
public:
    explicit ReaderBench(const Reader& reader);

    std::vector<std::string> seeds();
    /// True when the input was taken without any error.
    bool feed(std::string_view input);

private:
    const Reader& reader_;
    App app_;
    int errors_ = 0;
    ErrorSinkScope sink_;
};
