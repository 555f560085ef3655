#include "imagefiles/thumbnails.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr Pixel mid_grey = 0x7F7F7F7F;

struct Slot {
    std::uint64_t stamp = 0; ///< The count of uses when it was last used; 0 while it is free.
    int key = 0;
    ThumbEntry entry;
};

struct {
    std::array<Slot, 10> slots;
    std::uint64_t uses = 0;
} cache;

double step(int texture_length, int scaled_length) {
    return scaled_length > 1 ? (texture_length - 1.0) / (scaled_length - 1) : 0;
}

ThumbEntry make_thumbnail(Size texture, const RowReader& read_row, Size size) {
    if (texture.width < 1 || texture.height < 1)
        return {.picture = Picture(size.width, size.height, mid_grey)};
    const Size scaled = img_fit(texture, size);
    return {.picture = img_centre(img_reduce(texture, read_row, scaled), size, mid_grey),
            .scaled = scaled,
            .x_offset = (size.width - scaled.width) / 2,
            .y_offset = (size.height - scaled.height) / 2,
            .x_step = step(texture.width, scaled.width),
            .y_step = step(texture.height, scaled.height)};
}

} // namespace

const ThumbEntry& thumb_get(int key, Size texture, const RowReader& read_row, Size size) {
    size = {std::max(size.width, 1), std::max(size.height, 1)};
    auto slot = std::ranges::find_if(cache.slots, [&](const Slot& candidate) {
        return candidate.stamp != 0 && candidate.key == key && candidate.entry.picture.size() == size;
    });
    if (slot == cache.slots.end()) {
        slot = std::ranges::min_element(cache.slots, {}, &Slot::stamp);
        slot->entry = make_thumbnail(texture, read_row, size);
        slot->key = key;
    }
    slot->stamp = ++cache.uses;
    return slot->entry;
}

void thumb_forget(int key) {
    for (Slot& slot : cache.slots)
        if (slot.key == key)
            slot = {};
}

void thumb_free_all() {
    cache = {};
}
