/*
 * Owns the background settings, the background picture and the fog boxes in one file-local record;
 * the atmosphere has its own record in the header. Loading a picture validates it first and then
 * replaces the old one line by line. Fog boxes carry a margin derived from size and density.
 */
#include "scene/stage/environment.h"

#include "foundation/errors.h"
#include "foundation/file.h"
#include "foundation/folders.h"
#include "foundation/message_ids.h"
#include "foundation/paged_array.h"
#include "foundation/progress.h"
#include "imagefiles/mif.h"

#include <algorithm>
#include <climits>

namespace {

struct Environment {
    BackgroundSettings background;
    PagedArray<Pixel> bg_map_rows; ///< Row after row, from the bottom.
    std::vector<FogBox> fog_boxes;
} environment;

} // namespace

BackgroundSettings& background_settings() {
    return environment.background;
}

void background_reset() {
    environment.background = {};
    background_map_free();
}

void background_map_read() {
    const std::string name = environment.background.bg_map_name;
    folder_document();
    // Tried first only to tell a file that cannot be opened from one that cannot be decoded.
    if (!File::open(name))
        return err_show(Error::background_not_opened, name);
    const MifHandle image = mif_open(name);
    // Multiplied in 64 bits because the pixel index below is an `int`.
    if (!image || std::int64_t{image->width} * image->height > INT_MAX)
        return err_show(Error::image_unreadable, name);

    const ProgressWindow progress(std::nullopt);
    progress_add_bar(0, image->height, Msg::reading_background);
    background_map_free();
    std::vector<Pixel> pixels(image->width);
    for (int line = 0; line < image->height; ++line) {
        mif_read(*image, pixels);
        // Rows are kept from the bottom up. In a top-down picture 4 wide and 3 high, the first
        // line read starts at index 8.
        int index = (image->bottom_up ? line : image->height - 1 - line) * image->width;
        for (const Pixel pixel : pixels)
            page_array_at_grow(environment.bg_map_rows, index++) = pixel;
        progress_advance(0, 1);
    }
}

void background_map_free() {
    environment.bg_map_rows.clear();
}

void atmosphere_reset() {
    atmosphere_settings() = {};
}

std::span<const FogBox> fog_boxes() {
    return environment.fog_boxes;
}

FogBox& fog_box_add(Vec3 lo, Vec3 hi) {
    FogBox& box = *environment.fog_boxes.emplace(environment.fog_boxes.begin());
    box.lo = lo;
    box.hi = hi;
    // Must follow the corners, since the margin is computed from them.
    fog_box_set_density(box, box.density);
    return box;
}

void fog_box_set_density(FogBox& box, double density) {
    constexpr double never_opaque = 1e30;
    const Vec3 size = box.hi - box.lo;
    const auto [smallest, largest] = std::minmax({size.x, size.y, size.z});
    box.density = density;
    // A 10 by 10 by 10 box of density 0.5 gets a margin of 10, and density 1 gives 0. The share of
    // the largest side keeps flat boxes from turning opaque too soon: 1 by 100 by 100 counts as 5.
    box.margin = density == 0 ? never_opaque : std::max(smallest, 0.05 * largest) * (1 / density - 1);
}

void fog_box_set_colour(FogBox& box, RgbColour colour) {
    box.colour = colour;
}

void fog_boxes_free() {
    environment.fog_boxes.clear();
}
