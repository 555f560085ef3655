// Image files that other programs wrote, against the table that comes with them.
#include "foundation/file.h"
#include "foundation/folders.h"
#include "images.h"
#include "support/foundation/faults.h"
#include "support/foundation/test_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace {

std::string sha256(const std::string& data) {
    write_file("data", data);
    EXPECT_EQ(std::system("sha256sum data > digest"), 0);
    return read_file("digest").substr(0, 64);
}

TEST(ImageCorpus, EveryFileGivesWhatItsRowSays) {
    const std::string corpus = path_absolute(corpus_path());
    if (!file_exists(corpus + "/images.tsv"))
        GTEST_SKIP() << "there is no corpus at " << corpus;
    const TestFolder folder;
    std::istringstream table(read_file(corpus + "/images.tsv"));
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line)) {
        std::istringstream row(line);
        std::string name, expect, width, height, digest;
        for (std::string* field : {&name, &expect, &width, &height, &digest})
            std::getline(row, *field, '\t');
        if (name.empty())
            continue;
        SCOPED_TRACE(name);
        const std::string path = corpus + "/images/" + name;
        EXPECT_TRUE(file_exists(path));

        const HeapLimit limit(256'000'000);
        std::optional<Picture> picture;
        EXPECT_NO_THROW(picture = picture_load(path, ShortFile::fill_black));
        if (expect != "picture")
            continue;
        if (!picture) {
            ADD_FAILURE() << "refused";
            continue;
        }
        EXPECT_EQ(std::to_string(picture->width) + 'x' + std::to_string(picture->height), width + 'x' + height);
        EXPECT_EQ(sha256(rgb_bytes(*picture)), digest);
    }
}

} // namespace
