// support/foundation/test_folder.h: a folder for one test, and the files that tests read.
//
// The helpers use the standard library, not foundation/file.h, so injected faults do not touch them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// A new empty folder, made current and made the program and document folder. It is removed afterwards, also when
/// the test has failed, but for the screenshots that a failed test left at its top: then its path is printed.
class TestFolder {
public:
    TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;
    ~TestFolder();

    const std::string& path() const { return path_; }
    std::string path(std::string_view name) const { return path_ + '/' + std::string(name); }

private:
    std::string path_, previous_;
};

/// Empties the test folders of runs whose process is gone, killed before it could remove them, but for their
/// screenshots, and removes those left empty. The first TestFolder of a run does it.
void test_folders_sweep();

/// A path in the source tree.
std::string source_path(std::string_view relative = {});
/// A path among the files that other programs wrote: LUMIVEX_CORPUS, or else "../shared/corpus" from the source tree.
/// Tests skip when it does not exist.
std::string corpus_path(std::string_view relative = {});
/// Why a test of the corpus is skipped, naming the variable that gives its folder.
std::string corpus_absent(std::string_view folder);

/// Fails the test when the file cannot be read.
std::string read_file(std::string_view path);
/// Creates the folders on the way.
void write_file(std::string_view path, std::string_view contents);
/// The sorted names in a folder, hidden ones included.
std::vector<std::string> list_files(std::string_view folder = ".");
