#include "support/foundation/test_folder.h"

#include "foundation/check.h"
#include "foundation/folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string below(const fs::path& root, std::string_view relative) {
    return relative.empty() ? root.lexically_normal() : (root / relative).lexically_normal();
}

/// Named by digits alone, always as many: messages that show a path wrap by its width, and a run that is replayed
/// must wrap as it did.
std::string new_folder() {
    static const bool swept = (test_folders_sweep(), true);
    (void)swept;
    const fs::path temp = fs::canonical(fs::temp_directory_path());
    constexpr int most_at_once = 1000;
    for (int number = 0; number < most_at_once; ++number) {
        std::array<char, 32> name{};
        std::snprintf(name.data(), name.size(), "lumivex-test-%07d-%03d", static_cast<int>(getpid()), number);
        const fs::path path = temp / name.data();
        if (mkdir(path.c_str(), 0700) == 0)
            return path;
        CHECK(errno == EEXIST);
    }
    CHECK(false);
    return {};
}

/// A screenshot that a failed test took at the top of its folder, which a confined test cannot write elsewhere.
bool is_kept_picture(const fs::directory_entry& entry, bool failed) {
    return failed && entry.is_regular_file() && entry.path().extension() == ".png";
}

/// The folder itself goes by rmdir rather than remove(), which tries unlink first: a confined test may remove an
/// empty folder beside it but no file. False when pictures were kept.
bool remove_folder(const fs::path& path, bool failed) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(path, ignored))
        if (!is_kept_picture(entry, failed))
            fs::remove_all(entry.path(), ignored);
    return rmdir(path.c_str()) == 0;
}

/// The process whose test folder this is, by its name; none for another name.
std::optional<pid_t> owner_of(const fs::path& folder) {
    int pid = 0, number = 0, length = 0;
    const std::string name = folder.filename().string();
    if (std::sscanf(name.c_str(), "lumivex-test-%7d-%3d%n", &pid, &number, &length) != 2 ||
        length != static_cast<int>(name.size()))
        return std::nullopt;
    return pid;
}

} // namespace

void test_folders_sweep() {
    const fs::path temp = fs::canonical(fs::temp_directory_path());
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(temp, ignored)) {
        const std::optional<pid_t> owner = owner_of(entry.path());
        if (owner && *owner != getpid() && kill(*owner, 0) != 0 && errno == ESRCH)
            remove_folder(entry.path(), true);
    }
}

TestFolder::TestFolder() : path_(new_folder()), previous_(folder_current()) {
    fs::current_path(path_);
    folder_init(path_);
}

TestFolder::~TestFolder() {
    folder_change(previous_);
    if (!remove_folder(path_, testing::Test::HasFailure()))
        std::printf("The test's pictures are kept in %s\n", path_.c_str());
}

std::string source_path(std::string_view relative) {
    const char* const root = std::getenv("LUMIVEX_SOURCE");
    return below(root ? fs::path(root) : fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path(),
                 relative);
}

std::string corpus_path(std::string_view relative) {
    const char* const root = std::getenv("LUMIVEX_CORPUS");
    return below(root ? root : source_path("../shared/corpus"), relative);
}

std::string corpus_absent(std::string_view folder) {
    return "there is no corpus at " + std::string(folder) + ": set LUMIVEX_CORPUS to its folder";
}

std::string read_file(std::string_view path) {
    std::ifstream file(fs::path(path), std::ios::binary);
    EXPECT_TRUE(file.is_open()) << "cannot read " << path;
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

void write_file(std::string_view path, std::string_view contents) {
    fs::create_directories(fs::absolute(path).parent_path());
    std::ofstream file(fs::path(path), std::ios::binary);
    EXPECT_TRUE(file << contents << std::flush) << "cannot write " << path;
}

std::vector<std::string> list_files(std::string_view folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}
