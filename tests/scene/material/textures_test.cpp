/*
 * Covers the texture cache, from cutting images into tiles that fit a page to reading single
 * texels back. An entry comes from tex_acquire, is filled by tex_load, and lives as long as
 * somebody holds a TexRef to it. Most images follow the pattern of test_texel, so each coordinate
 * has a known colour to compare with.
 */
#include "scene/material/textures.h"

#include "foundation/paged_array.h"
#include "imagefiles/thumbnails.h"
#include "support/foundation/faults.h"
#include "support/scene/model_test.h"

namespace {

class Textures : public ModelTest {
protected:
    TexRef loaded(std::string_view name) {
        TexRef entry = tex_acquire(name, 0, folder.path());
        EXPECT_TRUE(tex_load(*entry));
        return entry;
    }
};

TEST(TextureTiles, CoverTheImageAndFitAPage) {
    const TexTileLayout layout = tex_tile_layout(640, 480, false);
    // 12 tiles of 54 cover 648 of the 640 columns and 5 of 97 cover 485 of the 480 rows. One tile
    // fewer would fall short either way.
    EXPECT_THAT((std::array{layout.tile_width, layout.tile_height, layout.across, layout.down}),
                testing::ElementsAre(54, 97, 12, 5));
    for (const bool paletted : {false, true}) {
        for (const int width : {1, 100, 3840, 4096, 16000, 16001, 65535}) {
            for (int height = 1; height < 4200; ++height) {
                const auto [tile_width, tile_height, across, down] = tex_tile_layout(width, height, paletted);
                // A texel takes one byte with a palette and three without.
                ASSERT_LT(tile_width * tile_height * (paletted ? 1u : 3u), PAGE_SIZE) << width << " x " << height;
                ASSERT_TRUE((across - 1) * tile_width < width && across * tile_width >= width);
                ASSERT_TRUE((down - 1) * tile_height < height && down * tile_height >= height);
            }
        }
    }
}

TEST_F(Textures, EveryTexelComesBackAlsoFromTheSwapFile) {
    for (const char* name : {"large.tga", "large.bmp"}) {
        write_test_image(name, 640, 480);
        // The image needs 640 * 480 * 3 = 921,600 bytes, about three times this limit, so part of
        // it has to go to the swap file. The limit must be in place before loading.
        const HeapLimit limit(300'000);
        const TexRef entry = loaded(name);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                ASSERT_EQ(tex_texel(*entry, x, y), test_texel(x, y)) << name << " at " << x << ", " << y;
    }
}

TEST_F(Textures, APalettedImageIsReadThroughItsPalette) {
    using namespace std::string_view_literals;
    // 3 x 2, bottom row first, with the colours red, green and dark blue.
    write_file("mapped.tga", "\0\1\1\0\0\3\0\x18\0\0\0\0\3\0\2\0\x08\0"
                             "\0\0\xFF\0\xC8\0\x32\0\0"
                             "\2\2\2\0\1\2"sv);
    // The sv suffix above keeps the zero bytes; a plain C string would end at the first one.
    const TexRef entry = loaded("mapped.tga");
    EXPECT_EQ(tex_texel(*entry, 0, 0), (RgbColour{255, 0, 0}));
    EXPECT_EQ(tex_texel(*entry, 0, 1), (RgbColour{0, 0, 50}));
    // The slope is the right neighbour minus the left one, and columns wrap around. Here that is
    // green 200 minus dark blue 50; in the last column it is red 255 minus green 200.
    EXPECT_EQ(tex_gradient(*entry, 0, 0).gx, 200 - 50) << "the left neighbour is the last column";
    EXPECT_EQ(tex_gradient(*entry, 2, 0).gx, 255 - 200);
    EXPECT_EQ(tex_thumbnail(*entry, 3, 2).picture.at(1, 0), 0x00C800u);
}

TEST_F(Textures, AreSharedByNameAndGoWithTheirLastHolder) {
    const std::string name = std::string(60, 'n') + ".tga";
    write_test_image(name);
    TexRef first = loaded(name);
    // Neither the case of the name nor the other arguments matter for finding the entry.
    TexRef second = tex_acquire(std::string(60, 'N') + ".TGA", 5, "elsewhere");
    EXPECT_EQ(first, second);
    // The names differ only after 60 characters, so they must be compared in full.
    EXPECT_NE(first, tex_acquire(std::string(60, 'n') + ".bmp", 0, folder.path()));
    first.reset();
    EXPECT_EQ(tex_find(name), second);
    second.reset();
    EXPECT_EQ(tex_count(), 0);
}

TEST_F(Textures, AMissingImageIsBlackAndNotTriedAgain) {
    const TexRef entry = tex_acquire("late.tga", 0, folder.path());
    EXPECT_FALSE(tex_load(*entry));
    EXPECT_THAT(msg_buffer(), testing::HasSubstr("'late.tga' cannot be found"));
    write_test_image("late.tga");
    // The entry remembers its failure, even though the file now exists.
    EXPECT_FALSE(tex_load(*entry));
    EXPECT_EQ(tex_texel(*entry, 1, 1), RgbColour{});
}

TEST_F(Textures, ATruncatedImageLoadsWithAnAlert) {
    write_test_image("cut.bmp", 40, 40);
    const std::string whole = read_file("cut.bmp");
    // At three bytes a texel a row takes 120 bytes, so 500 bytes are a little over four rows. The
    // bottom row comes first in the file, so the top of the image is lost and reads as black.
    write_file("cut.bmp", whole.substr(0, whole.size() - 500));
    const TexRef entry = loaded("cut.bmp");
    EXPECT_THAT(msg_buffer(), testing::HasSubstr("'cut.bmp' is damaged"));
    EXPECT_EQ(tex_texel(*entry, 9, 39), test_texel(9, 39));
    EXPECT_EQ(tex_texel(*entry, 9, 0), RgbColour{});
}

} // namespace
