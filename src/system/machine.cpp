#include "system/machine.h"

#include "system/testing.h"

#include <array>
#include <chrono>
#include <climits>
#include <fstream>
#include <limits>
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

std::string program_path() {
    std::array<char, PATH_MAX> path{};
    const auto length = readlink("/proc/self/exe", path.data(), path.size());
    return length > 0 ? std::string(path.data(), length) : std::string();
}

} // namespace sys
