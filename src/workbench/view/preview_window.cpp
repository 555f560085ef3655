/*
 * Keeps a single window fitted to the preview frame and paints the image in it, or what a tool
 * shows instead. Placing only works out a position and stores it; creating then opens the window
 * there, or moves and resizes the open one, makes a new picture widget, blanks the area and
 * paints. A new frame size or zoom therefore needs both, in that order. The window is not stored
 * but reached through its widget, and a move of the window updates the stored position.
 */
#include "workbench/view/preview_window.h"

#include "foundation/text/strings.h"
#include "render/preview/frame_buffers.h"
#include "scene/geometry/databases.h"
#include "scene/modified.h"
#include "scene/stage/view.h"
#include "toolkit/dialogs/status_bar.h"
#include "toolkit/window/drawing.h"
#include "workbench/view/frame_outline.h"
#include "workbench/view/keys.h"
#include "workbench/view/overlay.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int first_top = 50;
constexpr int near_margin = 30; ///< Kept free at the left and the top of the work area.
constexpr int far_margin = 20;  ///< Kept free at its right and its bottom.

struct PreviewWindow {
    Widget widget; ///< Dies with the window, and so tells whether there is one.
    int preview_x = near_margin, preview_y = first_top;
    std::string preview_title;
    bool marked = false; ///< The title shows that the scene has changes that are not saved.
    ShownInstead shown_instead = nullptr;
} preview;

std::string shown_title() {
    return preview.marked ? preview.preview_title + " *" : preview.preview_title;
}

void preview_window_moved(ToolWindow*, int x, int y) {
    preview.preview_x = x;
    preview.preview_y = y;
}

ToolWindow* open_window(Rect client) {
    ToolWindow* window = win_open({.client = client,
                                   .title = shown_title(),
                                   .paint = [](ToolWindow*) { preview_window_paint(); },
                                   .zoom = [](ToolWindow*) { preview_zoom_toggle(); },
                                   .move = preview_window_moved,
                                   .scale = preview_frame().scale});
    win_set_role(window, WindowRole::preview);
    win_set_flags(window, WIN_ACCEPTS_PREVIEWS, true);
    win_accept_drops(window);
    return window;
}

void replace_widget(ToolWindow* window, Size size) {
    const Widget widget = widget_create(WidgetType::picture, window, 0, 0, size.width, size.height);
    widget_copy_callbacks(preview.widget, widget);
    widget_destroy(std::exchange(preview.widget, widget));
    widget_set_transparent_text(widget, true);
    widget_enable(widget, true);
    widget_show(widget, true);
}

} // namespace

ToolWindow* preview_window() {
    return widget_window(preview.widget);
}

Widget preview_widget() {
    return preview.widget;
}

void preview_window_place() {
    const auto [width, height] = preview_frame().window_size();
    const int rightmost = win_main_right() - width - far_margin, lowest = win_main_bottom() - height - far_margin;

    Point wanted{rightmost, first_top};
    // Keeps the right edge in place: a window at x 600 that grows from 320 to 640 wide moves to
    // 600 + 320 - 640 = 280, its edge staying at 920.
    if (const ToolWindow* window = preview_window())
        wanted = {win_position(window).x + win_size(window).width - width, win_position(window).y};
    preview.preview_x = wanted.x >= rightmost ? rightmost : std::max(wanted.x, near_margin);
    // The upper margin is applied last and so wins: a window too tall for the work area keeps its
    // top at 30 and runs over at the bottom.
    preview.preview_y = std::max(std::min(wanted.y, lowest), near_margin);
}

void preview_window_create() {
    const Size units = preview_frame().window_size();
    // Two measures of the same area: units go to the window calls, which are given the frame's
    // scale as well, and size goes to the widget and the fill below.
    const Size size{preview_frame().view_shown_width(), preview_frame().view_shown_height()};
    ToolWindow* window = preview_window();
    const bool is_new = !window;
    if (is_new) {
        window = open_window(rect_at({preview.preview_x, preview.preview_y}, units));
        if (!window)
            return;
    } else {
        win_note_position(window, preview.preview_x, preview.preview_y);
        win_set_scale(window, preview_frame().scale); // The main window may have gone to another screen.
        win_resize(window, units.width, units.height);
    }
    replace_widget(window, size);
    // Has to follow replace_widget, because the window is found through the widget. A window that
    // was already open keeps its handler, which may be a tool's.
    if (is_new)
        preview_window_set_keys({});

    win_set_port(window);
    gfx_set_mode(GFX_COPY);
    gfx_set_colour(preview_blank_colour);
    gfx_move_to(0, 0);
    gfx_fill_rect(size.width, size.height);
    // The fill has wiped the dimming away, so it must be forgotten before the paint; taking it off
    // would put back pixels of the old picture.
    frame_outline_forget();
    preview_window_paint();
}

void preview_window_follow_frame() {
    if (!preview_window())
        return;
    preview_window_place();
    preview_window_create();
}

void preview_window_paint() {
    if (!preview_window())
        return;
    win_set_port(preview_window());
    // Without a substitute, or when the substitute says that it has nothing to show, the rows of
    // the image are drawn.
    if (!preview.shown_instead || !preview.shown_instead())
        view_blit_rows();
}

ShownInstead preview_window_show_instead(ShownInstead draw) {
    return std::exchange(preview.shown_instead, draw);
}

void row_indicator_draw(int row) {
    constexpr int tick_length = 3;
    constexpr Pixel white = 0xFFFFFF, black = 0x000000;
    if (!preview_window())
        return;
    win_set_port(preview_window());
    gfx_set_mode(GFX_COPY);
    gfx_set_colour(white);
    // Both ticks run inwards from the ends of the row, white at the left and black at the right,
    // and so stay on pixels that belong to the row.
    gfx_move_to(view_image_to_window(0, row));
    gfx_line_by(tick_length, 0);
    gfx_set_colour(black);
    gfx_move_to(view_image_to_window(preview_frame().width - 1, row));
    gfx_line_by(-tick_length, 0);
}

void preview_zoom_toggle() {
    const int zoom = preview_frame().zoom == 1 ? 2 : 1;
    const Size doubled{2 * preview_frame().width, 2 * preview_frame().height};
    // Its title bar would go under the status bar, and the window over every palette.
    if (zoom == 2 && (doubled.width + far_margin > win_main_right() ||
                      WIN_TOP_MIN + doubled.height + far_margin > win_main_bottom())) {
        status_alert(Alert::view_too_large_to_double);
        return;
    }
    // Set before the two calls below, which take the window's size from the frame.
    preview_frame().zoom = zoom;
    preview_window_place();
    preview_window_create();
}

void preview_window_set_keys(EventCallback callback) {
    if (!callback)
        callback = app_key_callback;
    win_on_event(preview_window(), std::move(callback));
}

void preview_window_title(std::string_view name) {
    preview.preview_title = util_str_copy(name);
    win_set_title(preview_window(), shown_title());
}

void preview_window_title_follow() {
    // As the question before closing asks: a scene without a database has nothing to save.
    const bool unsaved = scene_modified() && db_count() > 0;
    // The exchange stores the new state and yields the old one, so the title is set only on a
    // change and the frequent calls cost little.
    if (std::exchange(preview.marked, unsaved) != unsaved)
        win_set_title(preview_window(), shown_title());
}
