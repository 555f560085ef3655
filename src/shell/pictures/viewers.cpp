#include "shell/pictures/viewers.h"

#include "foundation/errors.h"
#include "foundation/files/file_dialogs.h"
#include "foundation/files/path.h"
#include "foundation/message_ids.h"
#include "imagefiles/mif.h"
#include "imagefiles/resample.h"
#include "shell/pictures/picture_list.h"
#include "toolkit/window/drawing.h"
#include "toolkit/window/window.h"
#include "workbench/view/keys.h"

#include <algorithm>

namespace {

constexpr int viewers_max = 10;
constexpr int screen_margin = 50;

int open_viewers = 0;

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

void on_close(ToolWindow* viewer) {
    win_close(viewer);
    --open_viewers;
}

void on_key(ToolWindow* viewer, EvtCode key) {
    if (!app_key_handler(key) && key == EVT_ESCAPE)
        on_close(viewer);
}

} // namespace

void image_viewer_open() {
    const auto file = file_ask_image(Msg::title_choose_image);
    if (!file || open_viewers == viewers_max)
        return;
    const std::string path = path_join(file->folder.path, file->name);
    const std::optional<Size> size = mif_get_size(path);
    if (!size) {
        err_show(Error::image_unreadable, file->name);
        return;
    }
    const int scale = win_display_scale();
    ToolWindow* viewer =
        win_open({.client = rect_at({WIN_CENTRED, WIN_CENTRED}, client_size(fitted(*size, scale), scale)),
                  .title = picture_caption(file->name, *size),
                  .paint = [path](ToolWindow* window) { draw(window, path); },
                  .close = on_close,
                  .scale = scale});
    win_on_event(viewer, on_key);
    open_viewers += viewer != nullptr;
}
