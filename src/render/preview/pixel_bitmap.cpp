/*
 * Whole-set operations of the pixel bitmap, done a word at a time.
 */
#include "render/preview/pixel_bitmap.h"

#include <algorithm>

void PixelBitmap::fill() {
    std::ranges::fill(words_, ~Word{});
}

bool PixelBitmap::any() const {
    return std::ranges::any_of(words_, [](Word word) { return word != 0; });
}

bool PixelBitmap::add(const PixelBitmap& other) {
    if (other.words_.size() != words_.size())
        return false;
    Word gained = 0;
    for (std::size_t index = 0; index < words_.size(); ++index) {
        // Must precede the merge, which would hide the difference: adding 0110 to 0010 gains 0100.
        gained |= other.words_[index] & ~words_[index];
        words_[index] |= other.words_[index];
    }
    return gained != 0;
}
