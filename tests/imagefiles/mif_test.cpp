/*
 * Checks what the formats of the image library have in common, mostly by looping over
 * mif_formats() so that a newly listed format is tested too. Pictures are written and read back,
 * through picture_save and picture_load or piece by piece through a handle, and compared after
 * masking off what the format cannot store. Other tests compare the results with ImageMagick and
 * Pillow where these are installed, inject failing writes, damage or shorten files, and measure
 * the heap. A format added to the list may need its own case in exact_bits, which decides how
 * strictly its round trip is judged.
 */
#include "imagefiles/mif.h"

#include "foundation/file.h"
#include "foundation/files/file_types.h"
#include "images.h"
#include "support/foundation/error_capture.h"
#include "support/foundation/faults.h"
#include "support/foundation/test_folder.h"
#include "support/imagefiles/pillow.h"

#include <gmock/gmock.h>
#include <malloc.h>

#include <cstdlib>

namespace {

class ImageFiles : public testing::Test {
    TestFolder folder;
};

// The extension matters: the tests pass no format name along with it, so it is what selects the
// driver.
std::string name_for(const MifFormat& format) {
    return "picture." + std::string(format.extension);
}

/// The bits of a pixel that a format stores; none for the lossy ones.
Pixel exact_bits(const MifFormat& format) {
    // Zero means that no exact comparison is possible; the round trip then checks just direction,
    // size and complete reading.
    if (format.bits_per_pixel == 8 || format.name == "prw")
        return 0;
    // These also keep the top byte of a pixel, which the other formats lose.
    if (format.bits_per_pixel == 32 || format.name == "aro")
        return 0xFFFFFFFF;
    // Five bits a channel survive in 16-bit files.
    return format.bits_per_pixel == 16 ? 0x00F8F8F8 : 0x00FFFFFF;
}

TEST_F(ImageFiles, ExactFormatsGiveBackWhatWasWrittenInPiecesOfAnyLength) {
    for (const MifFormat& format : mif_formats()) {
        // 131 is more than the 128 pixels of a Targa packet, while 1 and 2 leave hardly any room
        // for a run within a row.
        for (const int width : {1, 2, 131}) {
            SCOPED_TRACE(name_for(format) + ", width " + std::to_string(width));
            const Picture written = varied_picture(width, 37);
            MifHandle output = mif_create(name_for(format), width, 37);
            ASSERT_TRUE(output);
            const bool bottom_up = output->bottom_up;
            // Pieces of seven pixels match neither a width of 2 nor one of 131, so they start and
            // end in the middle of rows. The driver says how many pixels it took, and the rest is
            // offered again.
            for (std::span rest = std::span(written.pixels); !rest.empty();)
                rest = rest.subspan(mif_write(*output, rest.first(std::min<std::size_t>(rest.size(), 7))));
            ASSERT_TRUE(mif_close(output));

            const MifHandle input = mif_open(name_for(format));
            ASSERT_TRUE(input);
            EXPECT_EQ(input->bottom_up, bottom_up);
            Picture read(input->width, input->height);
            // Reading uses another piece length than writing, so neither side can rely on the
            // other's boundaries; the last piece is cut to what is left.
            for (std::size_t at = 0; at < read.pixels.size(); at += 200)
                mif_read(*input,
                         std::span(read.pixels).subspan(at, std::min<std::size_t>(200, read.pixels.size() - at)));
            EXPECT_FALSE(input->short_read);
            // Masking is not enough for 16 bits: the reader fills the low three bits again by
            // spreading, so a channel of 0xFF comes back as 0xFF and not as 0xF8.
            const Picture expected =
                format.bits_per_pixel == 16 ? through_16_bits(written) : masked(written, exact_bits(format));
            EXPECT_TRUE(!exact_bits(format) || read == expected);
        }
    }
}

TEST_F(ImageFiles, ImageMagickReadsWhatWeWriteAsWeDo) {
    if (std::system("convert -version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "ImageMagick is not installed";
    for (const MifFormat& format : mif_formats()) {
        const bool is_targa = format.description.find("Targa") != std::string_view::npos;
        // The coder is named in the command because ImageMagick cannot be expected to know each of
        // the extensions. A format without a coder is skipped.
        const std::string coder = is_targa ? "tga" : format.name == "rgb" ? "sgi" : format.name == "bmp" ? "bmp" : "";
        if (coder.empty())
            continue;
        SCOPED_TRACE(format.name);
        ASSERT_TRUE(picture_save(name_for(format), varied_picture(301, 23)));
        const std::string command = "convert " + coder + ':' + name_for(format) + " -auto-orient -depth 8 rgb:theirs";
        ASSERT_EQ(std::system(command.c_str()), 0);
        // It rounds where the others truncate, in spreading five bits over eight.
        const Pixel kept = format.bits_per_pixel == 16 ? 0xF8F8F8 : 0xFFFFFF;
        std::string theirs = read_file("theirs");
        // The cast leaves the lowest byte of the mask, 0xF8 or 0xFF, which serves all three
        // channels alike.
        for (char& channel : theirs)
            channel &= static_cast<char>(kept);
        EXPECT_TRUE(theirs == rgb_bytes(masked(picture_load(name_for(format)).value(), kept)));
    }
}

/// Whether other programs are meant to read the format.
bool is_common(const MifFormat& format) {
    return format.description.find("Targa") != std::string_view::npos || format.name == "rgb" || format.name == "bmp";
}

TEST_F(ImageFiles, PillowReadsWhatWeWriteAsWeDoAndSeesTheBackgroundClear) {
    if (!pillow_installed())
        GTEST_SKIP() << "Pillow is not installed";
    for (const MifFormat& format : mif_formats()) {
        if (!is_common(format))
            continue;
        SCOPED_TRACE(format.name);
        // Its top bytes go from the background's 255 to the model's 0, and a run would cross the end of a row.
        Picture written = varied_picture(301, 23);
        // Fills rows 5 and 6 as one stretch of 602 equal pixels, which relies on rows lying next
        // to each other in memory.
        std::fill(written.row(5).begin(), written.row(6).end(), 0x80123456);
        ASSERT_TRUE(picture_save(name_for(format), written));
        const PillowReading theirs = pillow_load(name_for(format));
        ASSERT_TRUE(theirs.picture) << theirs.refusal;

        Picture expected = picture_load(name_for(format)).value();
        for (std::size_t at = 0; at < expected.pixels.size(); ++at) {
            // Files hold the opposite of our top byte: 0x80 is 128 and must be seen as an alpha of
            // 127. It is taken from the picture written, and formats without alpha count as
            // opaque.
            const int alpha = format.bits_per_pixel == 32 ? 255 - pixel_alpha(written.pixels[at]) : 255;
            expected.pixels[at] = (expected.pixels[at] & 0xFFFFFF) | Pixel(alpha) << 24;
        }
        EXPECT_TRUE(*theirs.picture == expected);
    }
}

TEST_F(ImageFiles, TheDriverIsChosenByNameOrExtensionAndAnSgiFileAlsoByItsHeader) {
    // Has a dot in the folder, another inside the name and capitals in the extension; what follows
    // the last dot must decide, whatever its case.
    const std::string long_name = "a.folder/a name that is well over thirty-one characters long.v2.TGA";
    write_file(long_name, "");
    ASSERT_TRUE(picture_save(long_name, Picture(3, 2)));
    EXPECT_EQ(mif_open(long_name)->driver->name, "tga");
    EXPECT_EQ(mif_get_size(long_name), (Size{3, 2}));
    // None of these has the extension tga: "tga" has no dot, and in "a.tga/none" the dot belongs
    // to the folder. Their contents are a sound Targa file, so opening by name works.
    for (const char* name : {"targa.jpg", "targa.bmp", "tga", "a.tga/none"}) {
        write_file(name, read_file(long_name));
        EXPECT_FALSE(mif_open(name)) << name;
        EXPECT_TRUE(mif_open(name, "TGA")) << name;
    }
    EXPECT_FALSE(mif_get_size("missing.tga"));
    EXPECT_FALSE(mif_create("out.tga", 1, 1, "pict"));

    ASSERT_TRUE(picture_save("photo.rgb", Picture(3, 2)));
    // The header wins even over the extension in "photo.tga", but not over a format name given by
    // the caller.
    for (const char* name : {"photo.sgi", "photo.RGBA", "photo.bw", "photo.tga", "photo"}) {
        write_file(name, read_file("photo.rgb"));
        const MifHandle mif = mif_open(name);
        ASSERT_TRUE(mif) << name;
        EXPECT_EQ(mif->driver->name, "rgb");
        EXPECT_FALSE(mif_open(name, "tga")) << "a format name is obeyed";
    }

    mif_init();
    EXPECT_TRUE(file_is_image("wood.U24"));
    EXPECT_FALSE(file_is_image("wood.jpg"));
    for (const char* name : {"photo.sgi", "photo.rgba", "photo.bw"})
        EXPECT_TRUE(file_is_image(name)) << name;
    // Semicolons at both ends let the first and last pattern be found like the others, and keep a
    // short extension from matching the start of a longer one.
    const std::string patterns = ";" + file_image_patterns() + ";";
    for (const MifFormat& format : mif_formats())
        EXPECT_NE(patterns.find(";*." + std::string(format.extension) + ";"), std::string::npos) << format.name;
    EXPECT_NE(patterns.find(";*.sgi;"), std::string::npos);
}

TEST_F(ImageFiles, TheEleventhOpenHandleIsFatal) {
    ASSERT_TRUE(picture_save("a.aro", Picture(1, 1)));
    std::vector<MifHandle> handles;
    for (int count = 0; count < MAX_MIFS; ++count) {
        // Asked for in each round, so that a refusal which kept its handle would exhaust them
        // before the loop ends.
        EXPECT_FALSE(mif_open("a.aro", "bmp")) << "a refusal takes no handle";
        handles.push_back(mif_open("a.aro"));
    }
    EXPECT_EQ(fatal_error_of([] { mif_open("a.aro"); }).text, "MAX_MIFS too small");
    // Destroying a handle gives its place back, and one more file can be opened.
    handles.pop_back();
    EXPECT_TRUE(mif_open("a.aro"));
}

TEST_F(ImageFiles, CreatingReplacesTheWholeFileAndARefusalLeavesItAlone) {
    const std::string old(5000, 'x');
    write_file("a.aro", old);
    // Sides must lie between 1 and 65535.
    for (const Size size : {Size{65536, 1}, Size{1, 65536}, Size{0, 1}, Size{1, -1}})
        EXPECT_FALSE(mif_create("a.aro", size.width, size.height));
    // Both sides are allowed here, but 40000 x 40000 x 3 is 4,800,000,000 bytes, more than the
    // 32-bit size fields of a bitmap can hold.
    EXPECT_FALSE(mif_create("a.aro", 40000, 40000, "bmp"));
    EXPECT_EQ(read_file("a.aro"), old);

    MifHandle mif = mif_create("a.aro", 1, 1);
    EXPECT_EQ(mif_write(*mif, picture_of(2, {0x04030201, 0}).pixels), 1U) << "no more than the picture holds";
    EXPECT_TRUE(mif_close(mif));
    // Two sizes of two bytes, high byte first, then the pixel, low byte first: eight bytes, with
    // nothing left of the older 5000.
    EXPECT_EQ(read_file("a.aro"), bytes({0, 1, 0, 1, 1, 2, 3, 4}));
}

TEST_F(ImageFiles, AFileThatEndsEarlyGivesItsRowsThenBlackAndIsFlagged) {
    Picture whole(20, 10);
    // Neighbours differ, so there are no runs to shrink the file and the cut below takes away
    // whole rows. Both colours have full red, so no pixel that was read can be mistaken for the
    // black of a missing one.
    for (std::size_t at = 0; at < whole.pixels.size(); ++at)
        whole.pixels[at] = at % 2 ? 0xFFFFFF : 0xFF0000;
    for (const MifFormat& format : mif_formats()) {
        SCOPED_TRACE(format.name);
        const std::string name = name_for(format);
        ASSERT_TRUE(picture_save(name, whole));
        const std::string contents = read_file(name);
        write_file(name, contents.substr(0, contents.size() - 90));

        const MifHandle mif = mif_open(name);
        ASSERT_TRUE(mif);
        // Starts at 1, which the check for values above 1 would catch if the read left a pixel
        // untouched.
        std::vector<Pixel> row(20, 1);
        mif_read(*mif, row);
        // The flag goes up when the data run out, not on opening, so the rows before that point
        // remain usable.
        EXPECT_FALSE(mif->short_read);
        EXPECT_THAT(row, testing::Each(testing::Gt(1U)));
        for (int y = 1; y < 10; ++y)
            mif_read(*mif, row);
        EXPECT_TRUE(mif->short_read);
        EXPECT_THAT(row, testing::Each(0U));
        EXPECT_FALSE(picture_load(name));
        EXPECT_TRUE(picture_load(name, ShortFile::fill_black));
    }
}

TEST_F(ImageFiles, AHugeClaimIsRefusedExceptToAReaderOfUnfinishedRenders) {
    for (const char* name : {"huge.tga", "huge.bmp", "huge.aro", "huge.prw", "huge.u32"}) {
        SCOPED_TRACE(name);
        // A single colour comes back unchanged even from a lossy format.
        const Picture first_row(30000, 1, 0x123456);
        MifHandle output = mif_create(name, 30000, 30000);
        ASSERT_EQ(mif_write(*output, first_row.pixels), 30000U);
        // Drops the handle after one row of 30000, which leaves a file that claims 900 million
        // pixels and holds 30000.
        output.reset();

        EXPECT_FALSE(mif_open(name));
        const MifHandle input = mif_open_unfinished(name);
        ASSERT_TRUE(input);
        Picture row(30000, 1);
        mif_read(*input, row.pixels);
        EXPECT_TRUE(row == first_row && !input->short_read);
        mif_read(*input, row.pixels);
        EXPECT_TRUE(input->short_read);
    }
}

TEST_F(ImageFiles, NoFailedWriteIsReportedAsSuccess) {
    const Picture picture = varied_picture(300, 200);
    for (const char* name : {"a.tga", "a.u24", "a.bmp", "a.rgb", "a.dat", "a.prw"}) {
        for (const FileOperation operation : {FileOperation::write, FileOperation::close}) {
            // Lets the first operation fail, then the second, and so on, until a save finishes
            // before its fault is reached; that ends the loop.
            for (int nth = 1;; ++nth) {
                SCOPED_TRACE(std::string(name) + ", operation " + std::to_string(nth));
                write_file(name, "older");
                // A save must succeed exactly when no fault struck, so equal values are wrong. The
                // fault lives until the end of the whole if statement and is gone before the file
                // is read below.
                if (const FileFault fault(operation, nth); picture_save(name, picture) == fault.struck())
                    FAIL() << "the result of saving is wrong";
                else if (!fault.struck())
                    break;
                EXPECT_EQ(read_file(name), "older");

                // The same fault again, now against separate calls. Creating may already fail, and
                // then there is no handle to check.
                const FileFault fault(operation, nth);
                if (MifHandle mif = mif_create(name, picture.width, picture.height)) {
                    const std::size_t taken = mif_write(*mif, picture.pixels);
                    // A fault that strikes during writing shows in the count; one that waits until
                    // closing leaves the count full. Closing must report failure in both cases.
                    EXPECT_EQ(taken < picture.pixels.size(), fault.struck());
                    EXPECT_FALSE(mif_close(mif));
                }
            }
        }
    }
}

TEST_F(ImageFiles, TallPicturesStreamInConstantMemory) {
    const Picture row = varied_picture(100, 1);
    // Large blocks are mapped outside the arena and counted in hblkhd alone, so a whole picture in
    // memory would escape uordblks.
    const auto heap_in_use = [] { return mallinfo2().uordblks + mallinfo2().hblkhd; };
    // The picture would take 100 x 60000 x 4 bytes, or 24 MB, far above this allowance.
    const std::size_t limit = heap_in_use() + 500'000;
    for (const char* name : {"tall.tga", "tall.bmp"}) {
        MifHandle mif = mif_create(name, 100, 60000);
        for (int y = 0; y < 60000; ++y)
            ASSERT_EQ(mif_write(*mif, row.pixels), 100U);
        EXPECT_LT(heap_in_use(), limit);
        ASSERT_TRUE(mif_close(mif));

        mif = mif_open(name);
        Picture read(100, 1);
        for (int y = 0; y < 60000; ++y)
            mif_read(*mif, read.pixels);
        EXPECT_LT(heap_in_use(), limit);
        // All rows are equal, so the last one read can be compared whichever way up the format
        // stores them.
        EXPECT_EQ(read, masked(row, 0xFFFFFF));
    }
}

TEST_F(ImageFiles, APackedPictureGivesBackItsRowsAndSavesAsTheWholeOneDoes) {
    Picture steps(300, 4, 0x123456);
    // The odd pixels stand at the start of a row, at the end of one and in the middle of another,
    // where runs have to break.
    steps.at(0, 1) = steps.at(299, 2) = steps.at(150, 3) = 7;
    const Picture pictures[] = {varied_picture(131, 37), varied_picture(1, 9), varied_picture(2, 5), steps};
    for (const Picture& whole : pictures) {
        SCOPED_TRACE("width " + std::to_string(whole.width));
        PackedPicture packed(whole.width);
        for (int y = 0; y < whole.height; ++y)
            packed.add_row(whole.row(y));
        ASSERT_EQ(packed.size(), whole.size());
        Picture unpacked(whole.width, whole.height, 1);
        // Unpacks from the last row to the first, so no row may depend on the one before it having
        // been unpacked.
        for (int y = whole.height - 1; y >= 0; --y)
            packed.unpack_row(y, unpacked.row(y));
        EXPECT_EQ(unpacked, whole);

        for (const MifFormat& format : mif_formats()) {
            SCOPED_TRACE(format.name);
            ASSERT_TRUE(picture_save("whole." + std::string(format.extension), whole));
            ASSERT_TRUE(picture_save(name_for(format), packed));
            EXPECT_EQ(read_file(name_for(format)), read_file("whole." + std::string(format.extension)));
        }
    }
}

TEST_F(ImageFiles, APackedPictureOfRunsTakesLittleMemory) {
    const auto heap_in_use = [] { return mallinfo2().uordblks + mallinfo2().hblkhd; };
    // 2000 rows of 20 bands make 40,000 runs, which leaves about 25 bytes for each.
    const std::size_t limit = heap_in_use() + 1'000'000;
    Picture bands(2000, 1);
    for (int x = 0; x < 2000; ++x)
        bands.at(x, 0) = make_pixel(x / 100, 90, 200);
    PackedPicture packed(2000);
    for (int y = 0; y < 2000; ++y)
        packed.add_row(bands.pixels);
    EXPECT_LT(heap_in_use(), limit) << "the whole picture takes 16 MB";
}

TEST_F(ImageFiles, DamagedFilesAreRefusedOrReadToTheEnd) {
    std::mt19937 random(1);
    for (const char* name : {"a.tga", "a.t8", "a.bmp", "a.rgb", "a.prw"}) {
        ASSERT_TRUE(picture_save(name, varied_picture(13, 5)));
        const std::string sound = read_file(name);
        for (int trial = 0; trial < 300; ++trial) {
            std::string damaged = sound;
            // One byte changes among the first 32, where headers lie, and two anywhere. Each trial
            // starts from the sound file, and the fixed seed repeats the same damage in each run.
            for (const std::size_t reach : {std::size_t{32}, sound.size(), sound.size()})
                damaged[random() % reach] = static_cast<char>(random());
            write_file(name, damaged);
            const HeapLimit limit(100'000'000);
            // Refusal and a picture are both accepted, so the result is not looked at; an
            // exception fails the test.
            EXPECT_NO_THROW(picture_load(name));
        }
    }
}

} // namespace
