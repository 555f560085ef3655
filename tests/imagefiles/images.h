// Pictures and bytes for the tests of the image library.
#pragma once

#include "imagefiles/picture.h"

#include <initializer_list>
#include <random>
#include <string>

inline std::string bytes(std::initializer_list<int> values) {
    return {values.begin(), values.end()};
}

inline Picture picture_of(int width, std::initializer_list<Pixel> pixels) {
    Picture picture(width, static_cast<int>(pixels.size()) / width);
    picture.pixels.assign(pixels);
    return picture;
}

/// Noise and runs of every length up to 300, which pay no heed to the ends of rows.
inline Picture varied_picture(int width, int height) {
    std::mt19937 random(width);
    Picture picture(width, height);
    for (std::size_t at = 0; at < picture.pixels.size();) {
        const bool is_run = random() % 2;
        const Pixel colour = random();
        for (int left = 1 + random() % (random() % 4 ? 4 : 300); left > 0 && at < picture.pixels.size(); --left)
            picture.pixels[at++] = is_run ? colour : random();
    }
    return picture;
}

inline Picture masked(Picture picture, Pixel mask) {
    for (Pixel& pixel : picture.pixels)
        pixel &= mask;
    return picture;
}

/// What a 16-bit file gives back: each channel's top five bits, spread over 0 to 255 as other programs read them.
inline Picture through_16_bits(Picture picture) {
    const auto channel = [](int value) { return static_cast<Pixel>((value >> 3) * 255 / 31); };
    for (Pixel& pixel : picture.pixels)
        pixel = channel(pixel_red(pixel)) << 16 | channel(pixel_green(pixel)) << 8 | channel(pixel_blue(pixel));
    return picture;
}

inline std::string rgb_bytes(const Picture& picture) {
    std::string result;
    for (const Pixel pixel : picture.pixels)
        result += bytes({pixel_red(pixel), pixel_green(pixel), pixel_blue(pixel)});
    return result;
}
