// The bytes of each format, against files put together by hand.
#include "imagefiles/mif.h"
#include "images.h"
#include "support/foundation/test_folder.h"

#include <gmock/gmock.h>

namespace {

using testing::EndsWith;

class Drivers : public testing::Test {
protected:
    // A failed save is recorded with EXPECT, so the file is still read and its bytes are compared
    // as well.
    static std::string saved(const char* name, const Picture& picture) {
        EXPECT_TRUE(picture_save(name, picture));
        return read_file(name);
    }

    // No ShortFile is passed, so a file that ends early gives nothing; the contents must hold
    // enough data for every pixel of the size they claim.
    static std::optional<Picture> loaded(const char* name, const std::string& contents) {
        write_file(name, contents);
        return picture_load(name);
    }

    // want_index is set before the first read, and mif_read then fills the span with colour-table
    // indexes instead of colours.
    static std::vector<Pixel> first_indexes(const char* name, int count) {
        const MifHandle mif = mif_open(name);
        mif->want_index = true;
        std::vector<Pixel> indexes(count);
        mif_read(*mif, indexes);
        return indexes;
    }

private:
    TestFolder folder;
};

// Least significant byte first: 78 gives 78, 0, 0, 0. The top byte needs no mask, because shifting
// an unsigned 32-bit value by 24 leaves eight bits.
std::string little(std::uint32_t value) {
    return bytes({int(value & 255), int(value >> 8 & 255), int(value >> 16 & 255), int(value >> 24)});
}

// The defaults describe one uncompressed 24-bit pixel, so a test names just the fields it changes,
// in the order declared here. Width, height and map fields each go into one byte and must stay
// below 256.
struct Targa {
    int type = 2, depth = 24, width = 1, height = 1, descriptor = 0, map_first = 0, map_length = 0, map_bits = 24;

    // Writes the 18 header bytes. Byte 1 says whether there is a colour map; if so, data must
    // begin with the map's entries, before the pixels.
    std::string with(const std::string& data) const {
        return bytes({0, map_length > 0, type, map_first, 0, map_length, 0, map_bits, 0, 0, 0, 0, width, 0, height, 0,
                      depth, descriptor}) +
               data;
    }
};

TEST_F(Drivers, TargaPacketsAndPixels) {
    Picture different(129, 1);
    for (int x = 0; x < 129; ++x)
        different.at(x, 0) = x;
    // A packet starts with its length less one, plus 128 for a run: 129 is a run of two, 255 a run
    // of 128. Colours follow blue first. In "same word.t16" the two colours differ but share their
    // top five bits, 31, 0 and 0, so both become the word 0x7C00 and form one run. The 32-bit
    // formats store 255 less the top byte, so 0x40 becomes 0xBF.
    const struct {
        const char* name;
        Picture picture;
        std::string data;
    } cases[] = {
        {"pair.tga", Picture(2, 1, 0x030201), bytes({129, 1, 2, 3})},
        {"long run.tga", Picture(130, 1, 7), bytes({255, 7, 0, 0, 129, 7, 0, 0})},
        {"run of one.tga", Picture(129, 1, 7), bytes({255, 7, 0, 0, 128, 7, 0, 0})},
        {"mixed.tga", picture_of(4, {1, 2, 2, 3}), bytes({0, 1, 0, 0, 129, 2, 0, 0, 0, 3, 0, 0})},
        {"rows of one.tga", Picture(1, 2, 0x030201), bytes({0, 1, 2, 3, 0, 1, 2, 3})},
        {"runs end with their row.t32", Picture(2, 2, 0xFF000001), bytes({129, 1, 0, 0, 0, 129, 1, 0, 0, 0})},
        {"same word.t16", picture_of(2, {0xFF0000, 0xF80707}), bytes({129, 0x00, 0x7C})},
        {"sky and model.t32", picture_of(2, {0xFF102030, 0x00102030}),
         bytes({1, 0x30, 0x20, 0x10, 0, 0x30, 0x20, 0x10, 255})},
        {"edge.tgu", Picture(1, 1, 0x40030201), bytes({1, 2, 3, 0xBF})},
        {"dither.u8", picture_of(3, {0x808080, 0x808080, 0xFFFFFF}), bytes({146, 3 * 32 + 3 * 4 + 1, 255})},
    };
    for (const auto& [name, picture, data] : cases) {
        const std::string file = saved(name, picture);
        // Skips the header, the identification text whose length is byte 0 and, if byte 1 is set,
        // a map of 256 three-byte colours.
        EXPECT_EQ(file.substr(18 + file[0] + (file[1] ? 768 : 0)), data) << name;
    }
    // A packet holds at most 128 pixels, so the 129th gets its own. The leading 127, 0, 0 is the
    // last colour of the first packet, the next 0 the header of the second, and 128, 0, 0 its
    // colour.
    EXPECT_THAT(saved("literals.tga", different), EndsWith(bytes({127, 0, 0, 0, 128, 0, 0})));
}

TEST_F(Drivers, TargaHeaders) {
    const std::string two_pixels = bytes({1, 0, 0, 2, 0, 0});
    // Without bit 0x20 in the descriptor the rows run from the bottom up, so the first pixel
    // stored ends up in the lower row.
    EXPECT_EQ(loaded("a.tga", Targa{.height = 2}.with(two_pixels)), picture_of(1, {2, 1}));
    EXPECT_EQ(loaded("a.tga", Targa{.height = 2, .descriptor = 0x20}.with(two_pixels)), picture_of(1, {1, 2}));
    EXPECT_EQ(loaded("a.tga", Targa{.map_length = 1}.with(two_pixels)), picture_of(1, {2})) << "the map is skipped";
    EXPECT_EQ(loaded("a.u16", Targa{.type = 10}.with(bytes({0xFF, 0xFF}))), picture_of(1, {0xFFFFFF}))
        << "the driver imposes its type and depth, and 31 of 31 is white";
    // The bytes form the word 0x4081, low byte first. Its fields are spread with integer division:
    // 16 x 255 / 31 is 131, or 0x83.
    EXPECT_EQ(loaded("a.u16", Targa{.type = 10}.with(bytes({0x81, 0x40}))), picture_of(1, {0x832008}))
        << "red 16, green 4 and blue 1 of 31, as other readers spread them";
    EXPECT_EQ(loaded("a.tga", Targa{.type = 10, .depth = 32, .height = 2}.with(bytes({129, 1, 2, 3, 255}))),
              Picture(1, 2, 0x030201))
        << "a packet may run across the end of a row, and an opaque pixel covers the background";
    EXPECT_EQ(saved("a.u32", Picture(1, 1))[17], 8) << "eight alpha bits";
    EXPECT_EQ(saved("a.tga", Picture(1, 1))[17], 0);

    // The map's first entry stands for index 255. Index 0 lies below the map and reads as black,
    // yet first_indexes still reports it as 0, because indexes come back as stored.
    const Targa mapped{.type = 1, .depth = 8, .width = 2, .map_first = 255, .map_length = 2};
    EXPECT_EQ(loaded("a.tga", mapped.with(two_pixels + bytes({255, 0}))), picture_of(2, {1, 0}));
    EXPECT_THAT(first_indexes("a.tga", 2), testing::ElementsAre(255, 0));

    // The twenty zero bytes would be enough for one pixel and a small map, so the header is what
    // gets these refused, not missing data.
    for (const Targa refused : {Targa{.depth = 8}, Targa{.type = 3, .depth = 8}, Targa{.depth = 15}, Targa{.width = 0},
                                Targa{.type = 1, .depth = 8}, Targa{.type = 1, .map_length = 1},
                                Targa{.type = 1, .depth = 8, .map_length = 1, .map_bits = 16}})
        EXPECT_FALSE(loaded("a.tga", refused.with(std::string(20, '\0'))));
}

struct Bmp {
    int depth = 24, width = 1, height = 1, info_size = 40, compression = 0, colours = 0;

    /// Colour n of the table is 0x0000nn.
    std::string with(const std::string& data) const {
        // The pixel offset takes in the table of four-byte colours. It is the one place where the
        // table's size shows, as the resize below leaves the header's own colour count at zero.
        std::string file = "BM" + little(0) + little(0) + little(14 + info_size + 4 * colours) + little(info_size) +
                           little(width) + little(height) + bytes({1, 0, depth, 0}) + little(compression);
        file.resize(14 + info_size);
        // The fourth byte of each entry is set, but the expected pictures lack it: the reader must
        // drop it.
        for (int index = 0; index < colours; ++index)
            file += little(0xFF000000 | index);
        return file + data;
    }
};

TEST_F(Drivers, Bitmaps) {
    const std::string written = saved("a.bmp", Picture(3, 2));
    // Three pixels take 9 bytes, padded to 12; two such rows make 24, after 54 bytes of headers.
    EXPECT_EQ(written.size(), 78U);
    EXPECT_EQ(written.substr(2, 4), little(78));
    EXPECT_EQ(written.substr(34, 4), little(24));

    // Each row is padded to four bytes. At four bits a pixel the F of 0x5F is padding too, since
    // the row has five pixels. The negative height puts the first row at the top; with a positive
    // one 0x67, from the second row, comes first.
    const std::string rows = bytes({0x12, 0x34, 0x5F, 0, 0x67, 0x89, 0xAF, 0});
    EXPECT_EQ(loaded("a.bmp", Bmp{.depth = 4, .width = 5, .height = -2, .info_size = 124, .colours = 16}.with(rows)),
              picture_of(5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(loaded("a.bmp", Bmp{.depth = 8, .height = 2, .colours = 256}.with(rows)), picture_of(1, {0x67, 0x12}));
    // With no table in the file, indexes 9 and 15 take built-in colours, red and white.
    EXPECT_EQ(loaded("a.bmp", Bmp{.depth = 4, .width = 2}.with(bytes({0x9F, 0, 0, 0}))),
              picture_of(2, {0xFF0000, 0xFFFFFF}));
    EXPECT_THAT(first_indexes("a.bmp", 2), testing::ElementsAre(9, 15));

    for (const Bmp refused : {Bmp{.depth = 8}, Bmp{.depth = 8, .colours = 16}, Bmp{.depth = 32}, Bmp{.compression = 1},
                              Bmp{.info_size = 36}, Bmp{.width = -1}, Bmp{.height = 0}, Bmp{.height = INT_MIN}})
        EXPECT_FALSE(loaded("a.bmp", refused.with(std::string(20, '\0'))));
}

TEST_F(Drivers, SgiScanlines) {
    const std::string written = saved("a.rgb", Picture(4, 2, 0x090909));
    // The scanlines start at 560: 512 bytes of header, then a start and a length of four bytes for
    // each of 2 rows x 3 channels.
    EXPECT_EQ(written.substr(560, 3), bytes({4, 9, 0}));
    EXPECT_EQ(written.substr(12, 8), bytes({0, 0, 0, 0, 0, 0, 0, 255})) << "the range of a sample, not of the picture";
    EXPECT_THAT(saved("a.rgb", picture_of(3, {1, 2, 3})), EndsWith(bytes({0x81, 1, 1, 2, 1, 3, 0})));
    // A run holds at most 126 samples, so 300 become 126 + 126 + 48, and a zero ends the line.
    EXPECT_THAT(saved("a.rgb", Picture(300, 1, 9)), EndsWith(bytes({126, 9, 126, 9, 48, 9, 0})));
}

TEST_F(Drivers, AnInterruptedSgiFileDescribesItsRowsUpToTheLastUpdate) {
    // The handle stays open during the reading, so the row tables are as the last update left
    // them: 15 rows are written, 11 are found, and the rest come back black.
    const MifHandle output = mif_create("a.rgb", 2, 30);
    ASSERT_EQ(mif_write(*output, Picture(2, 15, 5).pixels), 30U);
    const Picture read = picture_load("a.rgb", ShortFile::fill_black).value();
    EXPECT_EQ(std::count(read.pixels.begin(), read.pixels.end(), 5), 2 * 11);
}

TEST_F(Drivers, SgiVariants) {
    const auto file = [](std::string header, const std::string& data) {
        header.resize(512);
        return header + data;
    };
    // Builds a picture of 2 x 1 grey samples, high byte first. With two-byte samples the largest
    // value decides which byte counts: the low one for 255, the high one for 65535.
    const auto grey = [&](int storage, int sample_size, int largest_high_byte, const std::string& data) {
        return file(
            bytes({1, 0xDA, storage, sample_size, 0, 2, 0, 2, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, largest_high_byte, 255}),
            data);
    };
    const Picture expected = picture_of(2, {0x010101, 0x020202});
    EXPECT_EQ(loaded("a.rgb", grey(0, 1, 0, bytes({1, 2}))), expected);
    EXPECT_EQ(loaded("a.rgb", grey(0, 2, 0, bytes({0, 1, 0, 2}))), expected);
    EXPECT_EQ(loaded("a.rgb", grey(0, 2, 255, bytes({1, 77, 2, 77}))), expected);
    // The table puts the line at 520, just past its own eight bytes, with a length of eight. The
    // second run claims 99 samples where one is left.
    EXPECT_EQ(loaded("a.rgb", grey(1, 2, 255, bytes({0, 0, 2, 8, 0, 0, 0, 8, 0, 1, 1, 77, 0, 99, 2, 77}))), expected)
        << "a run is cut at the end of the line";
    EXPECT_EQ(loaded("a.rgb", file(bytes({0xDA, 1, 0, 1, 2, 0, 2, 0, 1, 0, 1, 0}), bytes({1, 2}))), expected);
    EXPECT_FALSE(loaded("a.rgb", grey(2, 1, 0, std::string(20, '\0'))));
    EXPECT_FALSE(loaded("a.rgb", grey(0, 3, 0, std::string(20, '\0'))));
}

TEST_F(Drivers, RawFormats) {
    EXPECT_EQ(saved("a.dat", Picture(384, 1, 0x04010203)).substr(0, 7), bytes({1, 0x80, 0, 1, 1, 2, 3}));
    // Near colours merge into one run of their truncated mean: blue is (0x30 + 0x33 + 0x30) / 3 =
    // 0x31.
    EXPECT_EQ(saved("a.prw", picture_of(3, {0x102030, 0x112233, 0x102030})),
              bytes({0xDD, 0xDD, 0, 3, 0, 1, 0x83, 0x10, 0x20, 0x31}));
    // The two packets of length zero give no pixels, though the colour 9, 9, 9 is still skipped;
    // the run of three then crosses into the second row.
    EXPECT_EQ(loaded("a.prw", bytes({0xDD, 0xDD, 0, 2, 0, 2, 0, 0x80, 9, 9, 9, 0x83, 0, 0, 1, 1, 0, 0, 2})),
              picture_of(2, {1, 1, 1, 2}));

    // This variant holds no size: 64 runs of 100 make the 6400 pixels of 80 x 80.
    std::string icon = bytes({1, 0});
    for (int packet = 0; packet < 64; ++packet)
        icon += bytes({0x80 + 100, 0, 0, 7});
    EXPECT_EQ(loaded("icon.prw", icon), Picture(80, 80, 7));
}

} // namespace
