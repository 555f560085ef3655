/*
 * Draws a picture from the pixels kept in memory or, when none are kept, from its file, read for
 * that one drawing.
 */
#include "toolkit/interface/simage.h"

#include "toolkit/window/drawing.h"

namespace {

void draw(const Picture& picture, int x, int y) {
    gfx_move_to(x, y);
    gfx_draw_pixels(picture.width, picture.height, picture.pixels);
}

} // namespace

bool simage_draw(const SimageRef& picture, int x, int y) {
    if (!simage_load(picture))
        return false;
    // A picture can load without keeping its pixels; its file is then read at each draw.
    if (picture->kept.pixels.empty())
        return simage_draw_file(picture->file, x, y);
    draw(picture->kept, x, y);
    return true;
}

bool simage_draw_file(std::string_view file, int x, int y) {
    const std::optional<Picture> picture = simage_file_read(file);
    if (picture)
        draw(*picture, x, y);
    return picture.has_value();
}
