// The preview codec, resampling, the thumbnail cache and the index of sizes.
#include "imagefiles/preview_codec.h"
#include "imagefiles/size_index.h"
#include "imagefiles/thumbnails.h"
#include "images.h"
#include "support/foundation/faults.h"
#include "support/foundation/test_folder.h"

#include <gmock/gmock.h>

namespace {

std::string encoded(std::initializer_list<int> greys, int tolerance) {
    std::vector<Pixel> pixels;
    for (const int grey : greys)
        pixels.push_back(make_pixel(grey, grey, grey));
    const std::span data = prw_encode(pixels, tolerance);
    return {data.begin(), data.end()};
}

TEST(PreviewCodec, ChoosesRunsAndLiterals) {
    // Pixels join a run only if they differ by less than the tolerance. Steps of 10 do not at
    // tolerance 10, so one literal holds all four: a count byte and 4 * 3 colour bytes.
    EXPECT_EQ(encoded({0, 10, 20, 30}, 10).size(), 13U);
    // The high bit marks a run, the low seven bits count its pixels, and the colour is their mean:
    // 0x82 is two pixels, and (0 + 10) / 2 is 5.
    EXPECT_EQ(encoded({0, 10, 20, 30}, 11), bytes({0x82, 5, 5, 5, 0x82, 25, 25, 25}));
    EXPECT_EQ(encoded({0, 50, 50, 50, 99}, 8), bytes({1, 0, 0, 0, 0x83, 50, 50, 50, 1, 99, 99, 99}));
    EXPECT_EQ(encoded({0, 50, 50, 99}, 8)[0], 4) << "a pair does not end a literal";
    // A block holds at most 127 pixels, so 6400 need 51 blocks: 51 * 4 bytes as runs. At tolerance
    // 0 even equal pixels form no run, which gives 6400 * 3 + 51.
    EXPECT_EQ(prw_encode(Picture(80, 80).pixels, 8).size(), 204U);
    EXPECT_EQ(prw_encode(Picture(80, 80).pixels, 0).size(), 19251U);
}

TEST(PreviewCodec, DecodesWithinTheToleranceAndStopsAtTheEndOfTheData) {
    const Picture picture = masked(varied_picture(80, 80), 0x1F1F1F);
    const std::span data = prw_encode(picture.pixels, prw_icon_tolerance);
    const std::vector<Pixel> decoded = prw_decode(data, 6400);
    for (std::size_t at = 0; at < 6400; ++at)
        for (const auto channel : {pixel_red, pixel_green, pixel_blue})
            ASSERT_LT(std::abs(channel(decoded.at(at)) - channel(picture.pixels[at])), 2 * prw_icon_tolerance);

    // A run of two, then a literal that promises five pixels but holds one and two bytes of the
    // next. The pixels that are not complete stay 0.
    const std::uint8_t cut[] = {0x82, 0, 0, 1, 5, 0, 0, 2, 0, 0};
    EXPECT_THAT(prw_decode(cut, 5), testing::ElementsAre(1, 1, 2, 0, 0));
    EXPECT_THAT(prw_decode(cut, 1), testing::ElementsAre(1));
}

TEST(Resampling, FitsWithoutEnlargingOrVanishing) {
    // 1000 by 2 would become 80 by 0.16, so the short side is raised to 1.
    const std::pair<Size, Size> cases[] = {{{400, 300}, {80, 60}}, {{300, 400}, {60, 80}}, {{40, 20}, {40, 20}},
                                           {{40, 160}, {20, 80}},  {{1000, 2}, {80, 1}},   {{2, 1000}, {1, 80}}};
    for (const auto& [source, fitted] : cases)
        EXPECT_EQ(img_fit(source, {80, 80}), fitted);
}

TEST(Resampling, TheBoxFilterAveragesAndReachesTheLastColumnAndRow) {
    Picture ramp(400, 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            ramp.at(x, y) = make_pixel(x * 2, y * 2, 9, 255);
    const Picture small = img_resample(ramp.pixels, ramp.size(), {80, 80});
    ASSERT_EQ(small.size(), (Size{80, 60}));
    // Columns 0 to 5 hold 0, 2, 4, 6, 8 and 10, whose mean is 5. The last pixel must come from the
    // last column and row alone.
    EXPECT_EQ(small.at(0, 0), make_pixel(5, 5, 9));
    EXPECT_EQ(small.at(79, 59), make_pixel(399 * 2, 299 * 2, 9));

    for (int side = 81; side < 200; ++side)
        EXPECT_EQ(img_resample(Picture(side, side, 7).pixels, {side, side}, {80, 80}), Picture(80, 80, 7)) << side;
}

TEST(Resampling, OtherSizesAreStretched) {
    const Picture source = picture_of(2, {0xFF000001, 2, 3, 4});
    EXPECT_EQ(img_resample(source.pixels, source.size(), {3, 1}), picture_of(3, {1, 1, 2}));
    EXPECT_EQ(img_resample(source.pixels, source.size(), {1, 2}), picture_of(1, {1, 3}));
}

class Thumbnails : public testing::Test {
protected:
    /// Of a texture whose colour is its key.
    const ThumbEntry& get(int key, Size texture = {40, 20}, Size size = {80, 80}) {
        const auto read_row = [&](int y, std::span<Pixel> row) {
            // Only row 0 counts, so the total is of thumbnails and not of rows.
            computed += y == 0;
            std::ranges::fill(row, key);
        };
        return thumb_get(key, texture, read_row, size);
    }

    int computed = 0;
};

TEST_F(Thumbnails, TheTextureIsCentredOnGrey) {
    for (int key = 0; key < 10; ++key)
        get(key, {80, 80});
    const ThumbEntry& small = get(10);
    EXPECT_EQ(small.scaled, (Size{40, 20}));
    EXPECT_EQ((Point{small.x_offset, small.y_offset}), (Point{20, 30}));
    EXPECT_EQ(small.picture.at(20, 30), 10U);
    EXPECT_EQ(small.picture.at(19, 30), 0x7F7F7F7FU) << "nothing is left of the thumbnail that it replaced";

    // The 80 columns span 790 pixels in 79 steps of 10. The height shrinks to a single row, which
    // has no step to divide by.
    const ThumbEntry& thin = get(11, {791, 2});
    EXPECT_EQ(thin.x_step, 10);
    EXPECT_EQ(thin.y_step, 0);
}

TEST_F(Thumbnails, TheLeastRecentlyUsedAndTheForgottenAreComputedAgain) {
    // The cache holds ten. Using 0 again leaves 1 as the oldest, so 10 replaces 1, and the later 0
    // and 2 are still there: 11 computed.
    for (const int key : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 10, 0, 2})
        EXPECT_EQ(get(key).picture.at(40, 40), Pixel(key));
    EXPECT_EQ(computed, 11);
    get(1);
    get(0, {40, 20}, {50, 50});
    // Key 1 had been replaced, and key 0 is wanted in another size, so both are computed.
    EXPECT_EQ(computed, 13);
    thumb_forget(0);
    get(0);
    get(2);
    EXPECT_EQ(computed, 14);
}

TEST(SizeIndex, ReadsAHundredEntriesAndReplacesThemOnlyWhenTheFileIsWritten) {
    const TestFolder folder;
    // A name without a size still takes one of the hundred places, so the last entry kept is p98.
    std::string lines = "bare.tga\n";
    for (int line = 0; line < 120; ++line)
        lines += "p" + std::to_string(line) + ".tga  3 4\t5\n";
    write_file(img_etoc_file, lines);
    img_etoc_read();
    EXPECT_EQ(img_etoc_lookup("P0.TGA"), (Size{3, 4}));
    EXPECT_EQ(img_etoc_entries().size(), 100U);
    EXPECT_FALSE(img_etoc_lookup("p99.tga"));

    const std::vector<EtocEntry> entries{{"a.tga", {80, 60}, 128}};
    {
        const FileFault fault(FileOperation::write);
        EXPECT_FALSE(img_etoc_replace(entries));
    }
    EXPECT_EQ(read_file(img_etoc_file), lines);
    EXPECT_TRUE(img_etoc_replace(entries));
    // The name is padded to 32 characters, and the numbers are right-aligned in four, with a space
    // between them.
    EXPECT_EQ(read_file(img_etoc_file), "a.tga" + std::string(27, ' ') + "  80   60  128\n");
}

} // namespace
