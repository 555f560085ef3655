/*
 * Pictures are compared pixel by pixel, by the share that lies within a tolerance. Both assertions
 * first check the sizes and then judge the result of picture_agreement. When pictures that should
 * agree do not, pictures_agree writes three PPM files named after the running test, so it needs a
 * current test. picture_read takes back the format that picture_write produces, comments in the
 * header included.
 */
#include "support/render/picture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace {

/// Grey where the pictures differ within the tolerance, red beyond it.
Picture difference_picture(const Picture& a, const Picture& b, int levels) {
    Picture difference = a;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const int distance = colour_distance(to_rgb(a.pixels[i]), to_rgb(b.pixels[i]));
        // Small differences are made visible: 3 levels give grey 48, and 10 or more give 160.
        const int grey = std::min(16 * distance, 160);
        difference.pixels[i] = distance > levels ? make_pixel(255, 0, 0) : make_pixel(grey, grey, grey);
    }
    return difference;
}

std::string failure_path_stem() {
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test.test_suite_name()) + '.' + test.name();
    // The names of parameterised tests contain slashes, which would be taken for folders that do
    // not exist.
    std::replace(name.begin(), name.end(), '/', '_');
    return testing::TempDir() + name;
}

} // namespace

int colour_distance(RgbColour a, RgbColour b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

double picture_agreement(const Picture& a, const Picture& b, int levels) {
    double close = 0;
    // A shorter `b` makes at() throw. An empty `a` would divide zero by zero below, so the
    // assertions call sizes_agree first.
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        close += colour_distance(to_rgb(a.pixels[i]), to_rgb(b.pixels.at(i))) <= levels;
    return close / static_cast<double>(a.pixels.size());
}

bool sizes_agree(const Picture& actual, const Picture& expected) {
    // Equal widths and equal pixel counts settle the height as well. Counting the pixels also
    // catches a picture whose file ended early, and two empty pictures do not pass as equal.
    return !actual.pixels.empty() && actual.width == expected.width && actual.pixels.size() == expected.pixels.size();
}

testing::AssertionResult pictures_agree(const Picture& actual, const Picture& expected, int levels, double share) {
    if (!sizes_agree(actual, expected))
        return testing::AssertionFailure() << "the picture is " << actual.width << " x " << actual.height
                                           << ", expected " << expected.width << " x " << expected.height;
    const double agreement = picture_agreement(actual, expected, levels);
    if (agreement >= share)
        return testing::AssertionSuccess();

    const std::string stem = failure_path_stem();
    picture_write(actual, stem + ".actual.ppm");
    picture_write(expected, stem + ".expected.ppm");
    picture_write(difference_picture(actual, expected, levels), stem + ".difference.ppm");
    return testing::AssertionFailure() << 100 * agreement << " % of the pixels lie within " << levels
                                       << " levels, expected " << 100 * share << " %; see " << stem << ".*.ppm";
}

testing::AssertionResult pictures_differ(const Picture& actual, const Picture& other, int levels) {
    if (!sizes_agree(actual, other))
        return testing::AssertionFailure() << "the picture is " << actual.width << " x " << actual.height
                                           << ", the other " << other.width << " x " << other.height;
    // The share is exactly 1 when every pixel is close, since a number divided by itself gives 1
    // without rounding; a single distant pixel brings it below.
    if (picture_agreement(actual, other, levels) < 1)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "every pixel lies within " << levels << " levels of the other picture";
}

void picture_write(const Picture& picture, const std::string& path) {
    std::ofstream file(path, std::ios::binary);
    file << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
    for (const Pixel pixel : picture.pixels)
        file << char(pixel_red(pixel)) << char(pixel_green(pixel)) << char(pixel_blue(pixel));
}

Picture picture_read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const auto next_word = [&] {
        std::string word;
        // A word that starts with # opens a comment: the rest of its line is read away and the
        // next word is tried. A file that did not open gives an empty word, which fails the test
        // for P6.
        while (file >> word && word[0] == '#')
            std::getline(file, word);
        return word;
    };
    if (next_word() != "P6")
        return {};
    Picture picture;
    picture.width = std::stoi(next_word());
    picture.height = std::stoi(next_word());
    if (next_word() != "255")
        return {};
    // One white space character ends the header. The next byte is already a colour, even if it has
    // the value of a blank.
    file.get();
    // Stops at the first incomplete triple, so the pixels may be fewer than width times height.
    for (char rgb[3]; file.read(rgb, sizeof rgb);)
        picture.pixels.push_back(make_pixel(rgb[0], rgb[1], rgb[2]));
    return picture;
}

void PrintTo(const RgbColour& colour, std::ostream* out) {
    *out << '(' << colour.r << ", " << colour.g << ", " << colour.b << ')';
}
