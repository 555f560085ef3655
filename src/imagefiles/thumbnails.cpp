/*
 * Reduces textures to thumbnails centred on grey and keeps them in a fixed table, where a new one
 * replaces the least recently used. Plain and sharp requests share one lookup, which runs the
 * maker only on a miss. A sharp request first gets the plain thumbnail, whose covered part sets
 * its proportions, so it can occupy two slots.
 */
#include "imagefiles/thumbnails.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

namespace {

constexpr Pixel mid_grey = 0x7F7F7F7F;

struct Slot {
    std::uint64_t stamp = 0; ///< The count of uses when it was last used; 0 while it is free.
    int key = 0;
    int scale = 1; ///< Of a sharp thumbnail.
    ThumbEntry entry;
};

struct {
    std::array<Slot, 10> slots;
    std::uint64_t uses = 0;
} cache;

// Matches the first and last pixels of both lengths: 256 texture pixels over 64 give 255 / 63,
// about 4.05. A single pixel would divide by zero, so its step is 0.
double step(int texture_length, int scaled_length) {
    return scaled_length > 1 ? (texture_length - 1.0) / (scaled_length - 1) : 0;
}

/// The texture reduced to `scaled`, in the middle of a grey picture of `whole`.
ThumbEntry centred_thumbnail(Size texture, const RowReader& read_row, Size scaled, Size whole) {
    return {.picture = img_centre(img_reduce(texture, read_row, scaled), whole, mid_grey),
            .scaled = scaled,
            .x_offset = (whole.width - scaled.width) / 2,
            .y_offset = (whole.height - scaled.height) / 2,
            .x_step = step(texture.width, scaled.width),
            .y_step = step(texture.height, scaled.height)};
}

ThumbEntry make_thumbnail(Size texture, const RowReader& read_row, Size size) {
    if (texture.width < 1 || texture.height < 1)
        return {.picture = Picture(size.width, size.height, mid_grey)};
    return centred_thumbnail(texture, read_row, img_fit(texture, size), size);
}

/// The texture takes the plain thumbnail's part times the scale, so that it covers as much of the screen.
ThumbEntry make_sharp(Size texture, const RowReader& read_row, Size plain_scaled, Size size, int scale) {
    // Multiplying the plain part, rather than fitting again, keeps the proportions free of new
    // rounding: 64 x 43 at scale 2 is 128 x 86.
    return centred_thumbnail(texture, read_row, {plain_scaled.width * scale, plain_scaled.height * scale},
                             {size.width * scale, size.height * scale});
}

const ThumbEntry& cached(int key, Size size, int scale, const std::function<ThumbEntry()>& make) {
    auto slot = std::ranges::find_if(cache.slots, [&](const Slot& candidate) {
        // The stamp test keeps a cleared slot, whose key is 0, from passing for texture 0.
        return candidate.stamp != 0 && candidate.key == key && candidate.scale == scale &&
               candidate.entry.picture.size() == Size{size.width * scale, size.height * scale};
    });
    if (slot == cache.slots.end()) {
        // Free slots have stamp 0, the lowest, so they are filled before a thumbnail in use is
        // replaced.
        slot = std::ranges::min_element(cache.slots, {}, &Slot::stamp);
        slot->entry = make();
        slot->key = key;
        slot->scale = scale;
    }
    slot->stamp = ++cache.uses;
    return slot->entry;
}

} // namespace

const ThumbEntry& thumb_get(int key, Size texture, const RowReader& read_row, Size size) {
    size = {std::max(size.width, 1), std::max(size.height, 1)};
    return cached(key, size, 1, [&] { return make_thumbnail(texture, read_row, size); });
}

const ThumbEntry* thumb_get_sharp(int key, Size texture, const RowReader& read_row, Size size, int scale) {
    const ThumbEntry& plain = thumb_get(key, texture, read_row, size);
    // The plain slot now has the newest stamp, so a miss in the second lookup replaces another
    // one.
    const Size scaled = plain.scaled;
    size = plain.picture.size();
    // A plain part 64 wide at scale 2 needs a texture at least 128 wide.
    if (scale <= 1 || scaled.width * scale > texture.width || scaled.height * scale > texture.height)
        return nullptr;
    return &cached(key, size, scale, [&] { return make_sharp(texture, read_row, scaled, size, scale); });
}

void thumb_forget(int key) {
    for (Slot& slot : cache.slots)
        if (slot.key == key)
            slot = {};
}

void thumb_free_all() {
    cache = {};
}
