#include "system/machine.h"

#include "system/testing.h"

#include <array>
#include <chrono>
#include <climits>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sys/mman.h>
#include <unistd.h>

namespace sys {

namespace {

Clock* installed_clock = nullptr;

} // namespace

void set_clock(Clock* clock) {
    installed_clock = clock;
}

std::int64_t clock_ms() {
    using namespace std::chrono;
    if (installed_clock)
        return installed_clock->clock_ms();
    static const auto origin = steady_clock::now() - hours(1);
    return duration_cast<milliseconds>(steady_clock::now() - origin).count();
}

std::int64_t free_memory() {
    // Unlike the count of free pages, this figure includes the caches that the kernel gives up on demand.
    std::ifstream table("/proc/meminfo");
    std::string name;
    std::int64_t kilobytes = 0;
    while (table >> name >> kilobytes) {
        if (name == "MemAvailable:")
            return kilobytes * 1024;
        table.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return std::int64_t{sysconf(_SC_AVPHYS_PAGES)} * sysconf(_SC_PAGESIZE);
}

void* large_room_reserve(std::size_t size) {
    // The kernel aligns a mapping to its small pages only: ask for one large page more and trim both ends.
    const std::size_t mapped = size + large_page_size;
    void* const start = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED)
        return nullptr;
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t aligned = (address + large_page_size - 1) / large_page_size * large_page_size;
    if (aligned > address)
        munmap(start, aligned - address);
    if (const std::size_t after = address + mapped - (aligned + size))
        munmap(reinterpret_cast<void*>(aligned + size), after);
    void* const room = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    // Refused by a kernel that has no large pages for such memory; the room then keeps small ones.
    madvise(room, size, MADV_HUGEPAGE);
#endif
    return room;
}

void large_room_release(void* room, std::size_t size) {
    munmap(room, size);
}

void large_room_discard(void* part, std::size_t size) {
    madvise(part, size, MADV_DONTNEED);
}

std::string program_path() {
    std::array<char, PATH_MAX> path{};
    const auto length = readlink("/proc/self/exe", path.data(), path.size());
    return length > 0 ? std::string(path.data(), length) : std::string();
}

} // namespace sys
