#include "shell/pictures/viewers.h"

#include "foundation/errors.h"
#include "foundation/files/path.h"
#include "foundation/message_ids.h"
#include "imagefiles/mif.h"
#include "imagefiles/resample.h"
#include "shell/pictures/picture_list.h"
#include "toolkit/dialogs/file_dialogs.h"
#include "toolkit/window/drawing.h"
#include "toolkit/window/window.h"
#include "workbench/view/keys.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int viewers_max = 10;
constexpr int screen_margin = 50;
/// Each viewer opens this far to the right of and below the one opened before, so that every title bar shows.
constexpr int cascade_step = platform::title_bar_height;

/// The open viewers, the newest last.
std::vector<ToolWindow*> viewers;

/// The size at which a picture shows, in pixels of the window's surface: its own, unless the work area is too small.
Size fitted(Size size, int scale) {
    const auto limit = [](int& side, int& other, int most) {
        if (side <= most)
            return;
        other = std::max(static_cast<int>(std::int64_t{most} * other / side), 1);
        side = most;
    };
    limit(size.width, size.height, std::max((win_main_right() - screen_margin) * scale, 1));
    limit(size.height, size.width, std::max((win_main_bottom() - screen_margin) * scale, 1));
    return size;
}

/// On a scaled display a picture's pixels are the display's: the window is as much smaller, and shows them sharply.
Size client_size(Size shown, int scale) {
    return {(shown.width + scale - 1) / scale, (shown.height + scale - 1) / scale};
}

/// A viewer holds no pixels: its window keeps what was drawn.
void draw(ToolWindow* viewer, const std::string& path) {
    std::optional<Picture> picture = picture_file_read(path);
    if (!picture)
        return;
    if (const Size shown = fitted(picture->size(), viewer->scale); picture->size() != shown)
        picture = img_resample(picture->pixels, picture->size(), shown);
    win_set_port(viewer);
    gfx_move_to(0, 0);
    gfx_draw_pixels(picture->width, picture->height, picture->pixels);
}

/// The first one in the middle. A viewer that would cross the bottom edge goes up to the top, one that would cross
/// the right edge back to the left.
Point place_for(Size size) {
    if (viewers.empty())
        return {WIN_CENTRED, WIN_CENTRED};
    Point place = win_position(viewers.back()) + Point{cascade_step, cascade_step};
    if (place.y + size.height > win_main_bottom())
        place.y = WIN_TOP_MIN;
    if (place.x + size.width > win_main_right())
        place.x = cascade_step;
    return place;
}

void on_close(ToolWindow* viewer) {
    win_close(viewer);
    std::erase(viewers, viewer);
}

void on_key(ToolWindow* viewer, EvtCode key) {
    if (!app_key_handler(key) && key == EVT_ESCAPE)
        on_close(viewer);
}

} // namespace

void image_viewer_open() {
    const auto file = file_ask_image(Msg::title_choose_image);
    std::erase_if(viewers, [](const ToolWindow* viewer) { return !win_is_open(viewer); });
    if (!file || std::ssize(viewers) == viewers_max)
        return;
    const std::string path = path_join(file->folder.path, file->name);
    const std::optional<Size> size = mif_get_size(path);
    if (!size) {
        err_show(Error::image_unreadable, file->name);
        return;
    }
    const int scale = win_display_scale();
    const Size shown = client_size(fitted(*size, scale), scale);
    ToolWindow* viewer = win_open({.client = rect_at(place_for(shown), shown),
                                   .title = picture_caption(file->name, *size),
                                   .paint = [path](ToolWindow* window) { draw(window, path); },
                                   .close = on_close,
                                   .scale = scale});
    if (!viewer)
        return;
    win_on_event(viewer, on_key);
    win_set_flags(viewer, WIN_SHOWS_PICTURE, true);
    viewers.push_back(viewer);
}
