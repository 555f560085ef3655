// system/machine.h: the clock, the machine's memory and the program's own file.
//
// None of this needs the desktop, so the file formats and the renderer can use it without a window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sys {

/// Milliseconds on a clock that never goes back. Every duration in the program is measured with it, because tests
/// replace it with a clock of their own (system/testing.h). It starts well above zero, so 0 serves as "long ago".
std::int64_t clock_ms();

/// Bytes of memory that the machine can still hand out without swapping.
std::int64_t free_memory();

/// The size of the processor's large pages, for which the kernel may trade many small ones in a run of memory.
constexpr std::size_t large_page_size = std::size_t{2} << 20;

/// Room of `size` bytes, a multiple of large_page_size, that starts on a large page and that the kernel is asked to
/// back with large pages when it is first touched, which spares the processor most misses in its address translation
/// when the room is read all over. Its bytes are zero. Null when the system gives none; where it has no large pages
/// the room is ordinary memory.
void* large_room_reserve(std::size_t size);
/// Gives the whole room back.
void large_room_release(void* room, std::size_t size);
/// Lets the system take back the memory of part of a room, which stays reserved and reads as zero when next touched.
/// `part` and `size` are multiples of the small page.
void large_room_discard(void* part, std::size_t size);

/// The full path of the running program.
std::string program_path();

} // namespace sys
