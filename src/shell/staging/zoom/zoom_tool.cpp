#include "shell/staging/zoom/zoom_tool.h"

#include "foundation/math/numeric.h"
#include "materials/library/preview_recompute.h"
#include "scene/stage/camera.h"
#include "scene/stage/view.h"
#include "shell/staging/zoom/vignette.h"
#include "shell/staging/zoom/zoom_rect.h"
#include "toolkit/dialogs/status_bar.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/window/cursors.h"
#include "toolkit/window/drawing.h"
#include "toolkit/window/events.h"
#include "workbench/menus/command_sets.h"
#include "workbench/palette/palettes.h"
#include "workbench/view/keys.h"
#include "workbench/view/overlay.h"
#include "workbench/view/preview_window.h"
#include "workbench/view/tools.h"
#include "workbench/view/view_loan.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

/// A sub-window with a shorter side than this, in pixels of the full view, is not zoomed into any further.
constexpr int least_zoomable_side = 4;
/// Re-framing enlarges its rectangle until it can be seen.
constexpr int least_shown_side = 5;
constexpr int handle_size = 4; ///< In pixels of the interface.

enum class Tool { none, zoom, reframe, full_view };

struct SubWindow {
    bool on = false;
    Rect rect;
};

struct Gesture {
    ZoomGrip grip = ZoomGrip::outside;
    Point offset; ///< Of the mouse from the rectangle's top-left corner.
    bool ctrl = false;
};

struct {
    int zoom_depth = 0;
    SubWindow zoom_saved; ///< From before the first zoom.

    Tool tool = Tool::none;
    ZoomRect zoom_rect;
    int display_zoom = 1;          ///< The one that the rectangle is measured in.
    std::optional<ZoomRect> drawn; ///< What the window shows now.
    std::optional<Gesture> gesture;
} state;

/// While a tool runs. Never destroyed, so that a tool that runs while the program ends gives nothing back to windows
/// that are gone.
std::optional<ViewLoan>& loan = *new std::optional<ViewLoan>;

/// The commands that go back from a zoom are open while there is one.
void depth_set(int depth) {
    state.zoom_depth = depth;
    command_conditions().view_zoomed = depth > 0;
}

// The camera's sub-window

SubWindow subwindow() {
    const Camera& live = camera();
    return {live.subwindow_on, {live.subwindow_x, live.subwindow_y, live.subwindow_w, live.subwindow_h}};
}

void subwindow_set(const SubWindow& window) {
    Camera& live = camera();
    live.subwindow_on = window.on;
    live.subwindow_x = window.rect.x;
    live.subwindow_y = window.rect.y;
    live.subwindow_w = window.rect.width;
    live.subwindow_h = window.rect.height;
}

/// The part of the full view that the preview shows through a sub-window.
Rect part_shown(const SubWindow& window) {
    const PreviewFrame& frame = preview_frame();
    return window.on && !window.rect.empty() ? window.rect : Rect{0, 0, frame.units_width(), frame.units_height()};
}

/// Zooms to the rectangle, which was drawn over that part of the full view. `rounding` is added before cutting off.
void zoom_into(Rect shown, double rounding) {
    const PreviewFrame& frame = preview_frame();
    const auto across = [&](double x) { return std::floor(x * shown.width / frame.view_shown_width() + rounding); };
    const auto down = [&](double y) { return std::floor(y * shown.height / frame.view_shown_height() + rounding); };
    const ZoomRect& rect = state.zoom_rect;
    subwindow_set({true,
                   {to_int(shown.x + across(rect.x0)), to_int(shown.y + down(rect.y0)),
                    std::max(to_int(across(rect.width())), 1), std::max(to_int(down(rect.height())), 1)}});
}

/// Where the present sub-window lies in the vignette.
ZoomRect rect_in_full_view() {
    const Rect full = part_shown(state.zoom_saved), part = part_shown(subwindow());
    const double width = preview_frame().view_shown_width(), height = preview_frame().view_shown_height();
    // Limited, since a scene that was added meanwhile may have brought any sub-window.
    const auto across = [&](double x) { return to_int(std::clamp(x * width / full.width, -width, width)); };
    const auto down = [&](double y) { return to_int(std::clamp(y * height / full.height, -height, height)); };

    double factor = 1;
    while (across(factor * part.width) < least_shown_side || down(factor * part.height) < least_shown_side)
        factor *= 2;
    const int x = across(0.0 + part.x - full.x), y = down(0.0 + part.y - full.y);
    return {x, y, x + across(factor * part.width), y + down(factor * part.height)};
}

// The rectangle on the window

void invert(const ZoomRect& rect) {
    win_set_port(preview_window());
    gfx_set_mode(GFX_XOR);
    gfx_set_colour(0xFFFFFF);
    for (const int inset : {0, 1}) {
        gfx_move_to(rect.x0 + inset, rect.y0 + inset);
        gfx_frame_rect(rect.width() + 1 - 2 * inset, rect.height() + 1 - 2 * inset);
    }
    for (const int x : {rect.x0, rect.x1}) {
        for (const int y : {rect.y0, rect.y1}) {
            const int side = handle_size * preview_frame().scale;
            gfx_move_to(x - side / 2, y - side / 2);
            gfx_fill_rect(side, side);
        }
    }
    gfx_set_mode(GFX_COPY);
}

void rect_erase() {
    if (const auto drawn = std::exchange(state.drawn, std::nullopt))
        invert(*drawn);
}

void rect_draw() {
    // The window's zoom box works while the tool runs.
    const int zoom = preview_frame().zoom, former_zoom = std::exchange(state.display_zoom, zoom);
    ZoomRect& rect = state.zoom_rect;
    for (int* edge : {&rect.x0, &rect.y0, &rect.x1, &rect.y1})
        *edge = *edge * zoom / former_zoom;

    rect_erase();
    if (state.tool != Tool::full_view)
        invert(state.drawn.emplace(rect));
}

void rect_set(const ZoomRect& rect) {
    if (std::exchange(state.zoom_rect, rect) != rect)
        rect_draw();
}

/// The marks of the open palette stay on the view, and still have to be taken off for every blit.
OverlayCallbacks marks_after_lenders() {
    const auto after_lender = [](std::function<void()> lender, void (*own)()) {
        return [=] {
            if (lender)
                lender();
            own();
        };
    };
    return {after_lender(overlay().before, rect_erase), after_lender(overlay().after, rect_draw)};
}

// Mouse and keys

void apply() {
    const Tool tool = state.tool;
    const Rect shown = part_shown(subwindow());
    if (tool == Tool::zoom && std::min(shown.width, shown.height) < least_zoomable_side) {
        evt_mouse_clear();
        return status_alert(Alert::zoom_limit);
    }

    zoom_tool_end();
    if (tool == Tool::full_view) {
        zoom_undo();
    } else if (tool == Tool::reframe) {
        depth_set(1);
        zoom_into(part_shown(state.zoom_saved), 0);
    } else {
        const bool first = state.zoom_depth == 0;
        depth_set(state.zoom_depth + 1);
        if (first)
            state.zoom_saved = subwindow();
        zoom_into(shown, 0.5);
        if (first)
            zoom_vignette_write();
    }
    preview_recompute(ToolAfter::kept);
}

void pressed(Widget) {
    if (state.tool == Tool::full_view)
        return;
    const Point mouse = widget_mouse_position();
    const ZoomRect& rect = state.zoom_rect;
    state.gesture = {zoom_rect_grip(rect, mouse), mouse - Point{rect.x0, rect.y0}, evt_key_ctrl()};
}

void held(Widget) {
    if (state.tool == Tool::full_view)
        return apply();
    if (!state.gesture)
        return;
    const Point mouse = widget_mouse_position();
    const ZoomRect rect = state.zoom_rect;
    switch (state.gesture->grip) {
    case ZoomGrip::outside: return zoom_tool_end();
    case ZoomGrip::edge: return rect_set(zoom_rect_moved(rect, mouse - state.gesture->offset));
    case ZoomGrip::inside:
        if (!state.gesture->ctrl && !evt_key_ctrl())
            return apply();
        return rect_set(zoom_rect_moved(rect, mouse - Point{rect.width() / 2, rect.height() / 2}));
    default: return rect_set(zoom_rect_resized(rect, state.gesture->grip, mouse));
    }
}

Cursor cursor_at(Point mouse) {
    if (!rect_at({}, win_pixel_size(preview_window())).contains(mouse))
        return Cursor::forbidden;
    if (state.tool == Tool::full_view)
        return Cursor::zoom_out;
    switch (zoom_rect_grip(state.zoom_rect, mouse)) {
    case ZoomGrip::outside: return Cursor::forbidden;
    case ZoomGrip::edge: return Cursor::move;
    case ZoomGrip::inside: return evt_key_ctrl() ? Cursor::move : Cursor::zoom_in;
    default: return Cursor::arrow;
    }
}

void idle(ToolWindow* window) {
    if (!state.gesture)
        win_set_cursor(cursor_at(evt_mouse_in(window)));
}

void key_pressed(ToolWindow*, EvtCode key) {
    if (key == EVT_ENTER)
        apply();
    else if (key == EVT_ESCAPE)
        zoom_tool_end();
    else
        app_key_handler(key);
}

// Starting

/// The navigation preview has no image to frame, and would undo the zoom when it ends.
void make_way() {
    zoom_tool_end();
    if (palette_state() == PaletteId::viewpoints)
        tool_leave();
}

void start(Tool tool, const ZoomRect& rect) {
    ToolWindow* const window = preview_window();
    win_activate(window);
    if (!window || win_active() != window)
        return view_blit_rows();

    state.tool = tool;
    state.zoom_rect = rect;
    state.display_zoom = preview_frame().zoom;
    loan.emplace(ViewLoanTerms{.mouse = {pressed, held, [](Widget) { state.gesture.reset(); }},
                               .keys = key_pressed,
                               .idle = idle,
                               .deactivate = [](ToolWindow*) { zoom_tool_end(); },
                               .show_instead = tool == Tool::reframe ? zoom_vignette_draw : nullptr,
                               .give_back = zoom_tool_end});
    loan->mark(marks_after_lenders());
    rect_draw();
}

} // namespace

void zoom_tool_start() {
    make_way();
    const int width = preview_frame().view_shown_width(), height = preview_frame().view_shown_height();
    start(Tool::zoom, {width / 4, height / 4, width - width / 4, height - height / 4});
}

void zoom_reframe_start() {
    make_way();
    if (zoom_is_zoomed() && zoom_vignette_draw())
        start(Tool::reframe, rect_in_full_view());
}

void zoom_full_view_start() {
    make_way();
    if (zoom_is_zoomed())
        start(Tool::full_view, {});
}

void zoom_tool_end() {
    const Tool tool = std::exchange(state.tool, Tool::none);
    if (tool == Tool::none)
        return;
    rect_erase();
    loan.reset();
    state.gesture.reset();
    view_blit_rows();
}

bool zoom_reframing() {
    return state.tool == Tool::reframe;
}

bool zoom_is_zoomed() {
    return state.zoom_depth > 0;
}

void zoom_undo() {
    if (state.zoom_depth == 0)
        return;
    depth_set(0);
    subwindow_set(state.zoom_saved);
}

void zoom_preview_resizing(Size from, Size to) {
    if (from.width <= 0 || from.height <= 0)
        return;
    const auto scaled = [](int length, int to_side, int from_side) {
        return to_int(std::round(static_cast<double>(length) * to_side / from_side));
    };
    const auto resized = [&](const SubWindow& window) {
        const Rect& rect = window.rect;
        if (rect.empty())
            return window;
        return SubWindow{window.on,
                         {scaled(rect.x, to.width, from.width), scaled(rect.y, to.height, from.height),
                          std::max(scaled(rect.width, to.width, from.width), 1),
                          std::max(scaled(rect.height, to.height, from.height), 1)}};
    };
    subwindow_set(resized(subwindow()));
    state.zoom_saved = resized(state.zoom_saved);
}
