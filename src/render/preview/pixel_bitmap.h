// render/preview/pixel_bitmap.h: a set of preview pixels, one bit each.
//
// A pixel's number is row * width + column, with row 0 at the bottom. The preview's width is a multiple of 32, so no
// word straddles two rows, and a walk over the set skips 32 unmarked pixels with one test.
#pragma once

#include "foundation/memory.h"

#include <cstdint>
#include <span>

class PixelBitmap {
public:
    using Word = std::uint32_t;
    static constexpr int word_bits = 32;

    PixelBitmap() = default;
    explicit PixelBitmap(int pixel_count, bool filled = false)
        : words_(pixel_count / word_bits, filled ? ~Word{} : 0) {}

    /// False for a bitmap that was never made, or has been freed.
    bool allocated() const { return !words_.empty(); }

    bool test(int pixel) const { return words_[pixel / word_bits] & mask(pixel); }
    void set(int pixel) { words_[pixel / word_bits] |= mask(pixel); }
    void clear(int pixel) { words_[pixel / word_bits] &= ~mask(pixel); }

    void fill();
    bool any() const;
    /// Adds the pixels of a bitmap of the same size; true when one was new. Another size adds nothing.
    bool add(const PixelBitmap& other);

    /// The leftmost pixel of a word is its least significant bit.
    std::span<Word> words() { return words_; }
    std::span<const Word> words() const { return words_; }

    friend bool operator==(const PixelBitmap&, const PixelBitmap&) = default;

private:
    static Word mask(int pixel) { return Word{1} << (pixel % word_bits); }

    MemVector<Word> words_;
};
