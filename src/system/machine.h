// system/machine.h: the clock, the machine's memory and the program's own file.
//
// None of this needs the desktop, so the file formats and the renderer can use it without a window.
#pragma once

#include <cstdint>
#include <string>

namespace sys {

/// Milliseconds on a clock that never goes back. Every duration in the program is measured with it, because tests
/// replace it with a clock of their own (system/testing.h). It starts well above zero, so 0 serves as "long ago".
std::int64_t clock_ms();

/// Bytes of memory that the machine can still hand out without swapping.
std::int64_t free_memory();

/// The full path of the running program.
std::string program_path();

} // namespace sys
