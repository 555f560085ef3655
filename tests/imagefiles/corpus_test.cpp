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

/// A true-colour Targa file of 16 bits a pixel: its table holds only each channel's top five bits.
bool is_targa_16(const std::string& path) {
    constexpr std::size_t image_type = 2, depth = 16;
    const std::string header = read_file(path).substr(0, 18);
    return path.ends_with(".tga") && header.size() == 18 && (header[image_type] & 7) == 2 && header[depth] == 16;
}

/// The table's digest is of the top five bits; the low three spread each channel over 0 to 255, as 31 x 255 / 31.
std::string top_five_bits(std::string rgb) {
    int unspread = 0;
    for (char& byte : rgb) {
        const int channel = static_cast<unsigned char>(byte);
        unspread += (channel & 7) != (channel >> 3) * 7 / 31;
        byte = static_cast<char>(channel & 0xF8);
    }
    EXPECT_EQ(unspread, 0) << "channels whose low bits do not spread the top five";
    return rgb;
}

TEST(ImageCorpus, EveryFileGivesWhatItsRowSays) {
    const std::string corpus = path_absolute(corpus_path());
    if (!file_exists(corpus + "/images.tsv"))
        GTEST_SKIP() << corpus_absent(corpus);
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
        const std::string rgb = rgb_bytes(*picture);
        EXPECT_EQ(sha256(is_targa_16(path) ? top_five_bits(rgb) : rgb), digest);
    }
}

} // namespace
