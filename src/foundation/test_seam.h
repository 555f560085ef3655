// foundation/test_seam.h: where tests make the heap and the disk fail.
//
// The program never touches this record; tests do through the owners in tests/support/foundation/.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>

/// As the system sees them: a buffered file is written once a buffer, not once a call.
enum class FileOperation { create, read, write, seek, close, rename };

struct FoundationSeam {
    /// The heap refuses what would take mem_in_use() above this.
    std::size_t heap_limit = std::numeric_limits<std::size_t>::max();
    /// When set, asked before each operation.
    std::function<bool(FileOperation)> file_fails;
};

FoundationSeam& foundation_seam();

/// The bytes that the memory manager has handed out, resident pages included.
std::size_t mem_in_use();
