/*
 * Makes pictures of other sizes with integer arithmetic alone. Reduction maps each source row and
 * column to an output position, sums the colours that fall together and writes an output row once
 * the source moves on to the next. Stretching goes the other way and picks one source pixel for
 * each output pixel. img_resample chooses between the two and takes the reduced size from img_fit.
 */
#include "imagefiles/resample.h"

#include "foundation/check.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

/// a * b / c, rounded down, without overflow.
int scale(int a, int b, int c) {
    return static_cast<int>(std::int64_t{a} * b / c);
}

/// Maps the positions 0..from - 1 onto 0..to - 1, end to end. In integers, so that the last one is always reached.
int map_position(int position, int from, int to) {
    // From 5 positions to 3, the positions 0 1 2 3 4 map to 0 0 1 1 2. When to is no larger than
    // from, the result never skips a value.
    return from > 1 ? scale(position, to - 1, from - 1) : 0;
}

/// The source pixels that have fallen into one output pixel.
struct Accumulator {
    std::uint64_t red = 0, green = 0, blue = 0, count = 0;
};

// Writes the averages, rounded down, and clears the sums for the next output row. Each sum must
// have received a pixel, or the division is by zero.
void img_resample_row_flush(std::span<Accumulator> sums, std::span<Pixel> row) {
    for (std::size_t x = 0; x < sums.size(); ++x) {
        const auto average = [&](std::uint64_t sum) { return static_cast<int>(sum / sums[x].count); };
        row[x] = make_pixel(average(sums[x].red), average(sums[x].green), average(sums[x].blue));
        sums[x] = {};
    }
}

Picture stretch(std::span<const Pixel> pixels, Size source, Size target) {
    constexpr Pixel colour_mask = 0x00FFFFFF;
    Picture result(target.width, target.height);
    for (int y = 0; y < target.height; ++y) {
        // The mapping runs from output to source here, so a source row may be used several times
        // or not at all.
        const std::size_t source_y = map_position(y, target.height, source.height);
        const std::span row = pixels.subspan(source_y * source.width, source.width);
        for (int x = 0; x < target.width; ++x)
            result.at(x, y) = row[map_position(x, target.width, source.width)] & colour_mask;
    }
    return result;
}

} // namespace

Size img_fit(Size source, Size box) {
    if (std::min({source.width, source.height, box.width, box.height}) < 1)
        return {1, 1};
    // A 400 x 100 source in a 100 x 50 box gives 100 x 25. A 400 x 300 source would need a height
    // of 75 there, so the height stays 50 and the width becomes 66.
    Size fitted{std::min(source.width, box.width), std::min(source.height, box.height)};
    if (source.width > box.width) {
        if (const int height = scale(box.width, source.height, source.width); height <= fitted.height)
            fitted.height = height;
        else
            fitted.width = scale(fitted.height, source.width, source.height);
    } else if (source.height > box.height) {
        fitted.width = scale(box.height, source.width, source.height);
    }
    // Rounding down can reach zero: 1000 x 1 in a 10 x 10 box gives 10 x 0 before this.
    return {std::max(fitted.width, 1), std::max(fitted.height, 1)};
}

Picture img_reduce(Size source, const RowReader& read_row, Size target) {
    // A target no larger than the source ensures that every output column and row receives at
    // least one pixel, which the averages depend on.
    CHECK(target.width >= 1 && target.width <= source.width && target.height >= 1 && target.height <= source.height);
    std::vector<int> column_of(source.width);
    for (int x = 0; x < source.width; ++x)
        column_of[x] = map_position(x, source.width, target.width);

    Picture result(target.width, target.height);
    std::vector<Accumulator> sums(target.width);
    std::vector<Pixel> row(source.width);
    int output_y = 0;
    for (int y = 0; y < source.height; ++y) {
        // The output row advances by one at most, so a single flush is enough. The last row has no
        // successor to trigger it and is flushed after the loop.
        if (map_position(y, source.height, target.height) != output_y)
            img_resample_row_flush(sums, result.row(output_y++));
        read_row(y, row);
        for (int x = 0; x < source.width; ++x) {
            Accumulator& sum = sums[column_of[x]];
            sum.red += pixel_red(row[x]);
            sum.green += pixel_green(row[x]);
            sum.blue += pixel_blue(row[x]);
            ++sum.count;
        }
    }
    img_resample_row_flush(sums, result.row(output_y));
    return result;
}

Picture img_resample(std::span<const Pixel> pixels, Size source, Size target) {
    if (pixels.empty() || std::min({source.width, source.height, target.width, target.height}) < 1)
        return {};
    CHECK(pixels.size() >= pixel_count(source));
    // One direction that does not shrink is enough to stretch: 300 x 40 to 100 x 50 gives exactly
    // 100 x 50, while 300 x 100 is reduced to 100 x 33.
    if (source.width <= target.width || source.height <= target.height)
        return stretch(pixels, source, target);
    const auto read_row = [&](int y, std::span<Pixel> row) {
        std::ranges::copy(pixels.subspan(y * row.size(), row.size()), row.begin());
    };
    return img_reduce(source, read_row, img_fit(source, target));
}

Picture img_centre(const Picture& picture, Size size, Pixel background) {
    CHECK(picture.width <= size.width && picture.height <= size.height);
    Picture result(size.width, size.height, background);
    // An odd leftover pixel goes to the right or the bottom: 7 columns in 10 leave 1 on the left
    // and 2 on the right.
    const int left = (size.width - picture.width) / 2, top = (size.height - picture.height) / 2;
    for (int y = 0; y < picture.height; ++y)
        std::ranges::copy(picture.row(y), result.row(top + y).begin() + left);
    return result;
}
