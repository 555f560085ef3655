// The libFuzzer program. LUMIVEX_READER names the reader, and the last argument is the folder of its inputs, which is
// given the seeds first. Without a reader's name it lists them. fuzz.sh runs it over all of them.
#include "support/shell/readers.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

ReaderBench* bench = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const char* const name = std::getenv("LUMIVEX_READER");
    const Reader* const reader = name ? reader_named(name) : nullptr;
    if (!reader) {
        for (const Reader& known : readers())
            std::puts(std::string(known.name).c_str());
        std::exit(name ? EXIT_FAILURE : EXIT_SUCCESS);
    }

    // It lives until the process ends, and its folder with it.
    bench = new ReaderBench(*reader);
    if (const std::string inputs = (*argv)[*argc - 1]; std::filesystem::is_directory(inputs)) {
        int number = 0;
        for (const std::string& seed : bench->seeds())
            write_file(inputs + "/seed" + std::to_string(++number), seed);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bench->feed({reinterpret_cast<const char*>(data), size});
    return 0;
}
