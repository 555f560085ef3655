#include "materials/library/making/preview_square.h"

#include "imagefiles/preview_codec.h"
#include "imagefiles/resample.h"
#include "render/preview/frame_buffers.h"
#include "render/preview/reshade.h"
#include "scene/material/current.h"
#include "scene/stage/view.h"
#include "toolkit/dialogs/status_bar.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/window/cursors.h"
#include "toolkit/window/drawing.h"
#include "toolkit/window/events.h"
#include "workbench/view/keys.h"
#include "workbench/view/overlay.h"
#include "workbench/view/picking.h"
#include "workbench/view/preview_window.h"
#include "workbench/view/view_loan.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

/// In pixels of the interface, halved for the icon. All places here are in image pixels, which a scaled display has
/// more of: the square then takes in more of them, and the icon is made from them all.
constexpr int side_units = 2 * prw_icon_side;
constexpr int border_reach_units = 5;

enum class Zone { outside, border, inside };

struct {
    void (*on_commit)(const Picture&) = nullptr; ///< Only while the tool runs.
    std::optional<Point> square;                 ///< Stays from one use to the next.
    bool square_shown = false;
    std::optional<Point> grab; ///< From the square's corner to the mouse, while it is being moved.
} state;

/// While the tool runs. Never destroyed, so that a tool that runs while the program ends gives nothing back to windows
/// that are gone.
std::optional<ViewLoan>& loan = *new std::optional<ViewLoan>;

int side_of_square() {
    return side_units * preview_frame().scale;
}

Point to_image(Point in_window) {
    return {in_window.x / preview_frame().zoom, in_window.y / preview_frame().zoom};
}

Point kept_inside(Point corner) {
    const PreviewFrame& frame = preview_frame();
    const int side = side_of_square();
    return {std::max(0, std::min(corner.x, frame.width - side - 1)),
            std::max(0, std::min(corner.y, frame.height - side - 1))};
}

Zone zone_at(Point in_window) {
    const Point offset = to_image(in_window) - *state.square;
    const int side = side_of_square(), border_reach = border_reach_units * preview_frame().scale;
    const int depth = std::min({offset.x, offset.y, side - offset.x, side - offset.y});
    return depth < -border_reach ? Zone::outside : depth > border_reach ? Zone::inside : Zone::border;
}

void show_square(bool show) {
    if (std::exchange(state.square_shown, show) == show || !preview_window())
        return;
    const int zoom = preview_frame().zoom, side = side_of_square();
    win_set_port(preview_window());
    gfx_set_mode(GFX_XOR);
    gfx_set_colour(0xFFFFFF);
    for (const int out : {0, 1}) {
        gfx_move_to(state.square->x * zoom - out, state.square->y * zoom - out);
        gfx_frame_rect(side * zoom + 2 * out, side * zoom + 2 * out);
    }
    gfx_set_mode(GFX_COPY);
}

Picture cut_icon() {
    const Point corner = kept_inside(*state.square);
    const int side = side_of_square();
    const auto read_row = [corner, side](int y, std::span<Pixel> row) {
        std::ranges::copy(displayed_row(preview_frame().height - 1 - corner.y - y).subspan(corner.x, side),
                          row.begin());
    };
    return img_reduce({side, side}, read_row, {prw_icon_side, prw_icon_side});
}

bool square_fits() {
    const int side = side_of_square();
    return frame_buffers_exist() && preview_frame().width >= side && preview_frame().height >= side;
}

void preview_square_commit() {
    const auto on_commit = state.on_commit;
    preview_square_end();
    if (on_commit && square_fits())
        on_commit(cut_icon());
}

void preview_square_cursor(ToolWindow* window) {
    const Point mouse = evt_mouse_local();
    if (!state.on_commit || state.grab)
        return;
    const Zone zone = rect_at({}, win_pixel_size(window)).contains(mouse) ? zone_at(mouse) : Zone::outside;
    if (zone == Zone::outside)
        win_set_cursor(Cursor::forbidden);
    else
        win_set_cursor(zone == Zone::border || evt_key_ctrl() ? Cursor::move : Cursor::hammer);
}

void preview_square_press(Point mouse) {
    const Zone zone = zone_at(mouse);
    if (zone == Zone::outside)
        preview_square_end();
    else if (zone == Zone::inside && !evt_key_ctrl())
        preview_square_commit();
    else
        state.grab = to_image(mouse) - *state.square;
}

/// Also serves the press: a tool that ended in a press callback would leave the action to the mouse's next owner.
void preview_square_drag(Widget) {
    const Point mouse = widget_mouse_position();
    if (!state.grab)
        return preview_square_press(mouse);
    show_square(false);
    state.square = kept_inside(to_image(mouse) - *state.grab);
    show_square(true);
}

void preview_square_keys(ToolWindow*, EvtCode key) {
    if (key == EVT_ENTER)
        return preview_square_commit();
    // These two open the palette anew, and with it whatever it does to the view.
    const bool reloads = key == evt_ctrl('L') || key == evt_ctrl('U');
    if (key == EVT_ESCAPE || reloads)
        preview_square_end();
    if (key != EVT_ESCAPE)
        app_key_handler(key);
}

} // namespace

bool preview_square_begin(void (*on_commit)(const Picture& icon)) {
    ToolWindow* window = preview_window();
    if (state.on_commit || !window || !square_fits())
        return false;
    win_activate(window);
    if (window != win_active())
        return false;
    win_to_front(window);
    loan.emplace(ViewLoanTerms{.mouse = {.hold = preview_square_drag, .release = [](Widget) { state.grab.reset(); }},
                               .keys = preview_square_keys,
                               .idle = preview_square_cursor,
                               .deactivate = [](ToolWindow*) { preview_square_end(); }});
    state.on_commit = on_commit;

    const PreviewFrame& frame = preview_frame();
    const int side = side_of_square();
    state.square = kept_inside(state.square.value_or(Point{(frame.width - side) / 2, (frame.height - side) / 2}));
    if (const PixelBitmap* bitmap = dependency_bitmap(material_current()))
        pick_highlight(material_current(), *bitmap);
    loan->mark({[] { show_square(false); }, [] { show_square(true); }});
    show_square(true);
    status_help(Help::place_icon_square);
    return true;
}

void preview_square_end() {
    if (!std::exchange(state.on_commit, nullptr))
        return;
    state.grab.reset();
    show_square(false);
    loan.reset();
    pick_highlight_clear();
    preview_window_paint();
    status_default();
}
