/*
 * Manages the tool windows in a fixed table of slots, where a slot without a platform handle is
 * free. Callers hold pointers to slots, and a slot is used again after its window closes, so
 * closing has to clear the references that the table itself keeps. Opening, activating and closing
 * all move the active window, and may run a deactivate callback that opens or closes windows in
 * turn. Code that goes on after such a callback therefore compares the handle it remembered with
 * the one in the slot.
 */
#include "toolkit/window/window.h"

#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "toolkit/widgets/widget.h"
#include "toolkit/window/cursors.h"
#include "toolkit/window/events.h"
#include "toolkit/window/internal.h"

#include <algorithm>
#include <array>

namespace {

constexpr int far_edge_gap = 2;
constexpr int largest_side = 8192;

// The port changes through win_set_port, while the drawing target also follows each activation.
// `opened` counts openings and does not fall when a window closes.
struct WindowTable {
    std::array<ToolWindow, MAX_WINDOWS> slots;
    ToolWindow* active = nullptr;
    ToolWindow* port = nullptr;
    ToolWindow* drawing_target = nullptr;
    int opened = 0;
} table;

bool has_caption(WindowType type) {
    return type == WIN_TYPE_CAPTION || type == WIN_TYPE_TOPMOST;
}

Size usable_size(int width, int height) {
    return {std::clamp(width, 1, largest_side), std::clamp(height, 1, largest_side)};
}

/// A saved place may come from a larger screen. When the window cannot fit, its top-left corner is what shows.
Point within_work_area(Point place, Size size, WindowType type) {
    // The lower limit is applied last, so it wins when the window is too large. In a work area
    // 1000 wide, a window of 1200 gives min(x, -200), which max raises to 0.
    return {std::max(0, std::min(place.x, win_main_right() - size.width)),
            std::max(has_caption(type) ? WIN_TOP_MIN : 0, std::min(place.y, win_main_bottom() - size.height))};
}

// A negative coordinate counts from the far edge: with a work area 1000 wide and a window of 300,
// room.x is 700 and x becomes 698, which leaves a gap of 2. The result is still held within the
// work area.
Rect opening_rect(const WindowSpec& spec) {
    const Size size = usable_size(spec.client.width, spec.client.height);
    const Point room{win_main_right() - size.width, win_main_bottom() - size.height};
    Point place = spec.client.origin();
    // WIN_CENTRED in either coordinate centres the window in both, and the other coordinate is
    // ignored.
    if (place.x == WIN_CENTRED || place.y == WIN_CENTRED)
        place = {room.x / 2, room.y / 2};
    else
        place = {place.x < 0 ? room.x - far_edge_gap : place.x, place.y < 0 ? room.y - far_edge_gap : place.y};
    return rect_at(within_work_area(place, size, spec.type), size);
}

platform::WindowStyle style_of(const WindowSpec& spec) {
    using platform::Frame;
    // Only a plain captioned window that is not modal can be covered by ordinary ones. The boxes
    // and the grow corner appear only when their callbacks were given at opening; there is no box
    // without an action.
    return {.frame = has_caption(spec.type)           ? Frame::caption
                     : spec.type == WIN_TYPE_BORDERED ? Frame::border
                                                      : Frame::none,
            .topmost = spec.type != WIN_TYPE_CAPTION || spec.modal,
            .close_box = spec.close != nullptr,
            .zoom_box = spec.zoom != nullptr,
            .grow_corner = spec.grow != nullptr,
            .scale = spec.scale};
}

// Calls no deactivate callback; callers do that beforehand. Null takes the highlight off every
// window.
void make_active(ToolWindow* window) {
    table.active = window;
    platform::window_highlight(window ? window->handle : platform::WindowHandle::none);
}

// Takes the largest handle for the newest window, which relies on handles growing in the order of
// creation.
ToolWindow* newest_modal_window() {
    ToolWindow* newest = nullptr;
    for (ToolWindow* window : win_all())
        if (window->modal && (!newest || window->handle > newest->handle))
            newest = window;
    return newest;
}

} // namespace

void win_report_table_full() {
    platform::beep(platform::Sound::warning);
    win_beep();
    platform::message_box(platform::Severity::error, "An Error occursed in :", "MAX_WINDOWS is too small !");
}

// Returns null when the table is full, or when a deactivate callback closed the new window before
// this function was done.
ToolWindow* win_open(WindowSpec spec) {
    const auto window = std::ranges::find(table.slots, platform::WindowHandle::none, &ToolWindow::handle);
    if (window == table.slots.end()) {
        win_report_table_full();
        return nullptr;
    }
    const Rect client = opening_rect(spec);
    const platform::WindowHandle handle = platform::window_create(client, style_of(spec), spec.title);
    *window = {.handle = handle,
               .type = spec.type,
               .client = client,
               .scale = std::max(spec.scale, 1),
               .modal = spec.modal,
               .needs_paint = true,
               .paint = std::move(spec.paint),
               .close = std::move(spec.close),
               .grow = std::move(spec.grow),
               .zoom = std::move(spec.zoom),
               .move = std::move(spec.move)};
    if (++table.opened > 1)
        platform::set_main_title("Lumivex render");

    // The window that loses the activation is told either way, so that what it does only while active ends.
    if (!has_caption(spec.type))
        win_activate(&*window);
    else
        win_call(table.active, &ToolWindow::deactivate);
    // Comparing the handles also catches a callback that closed this window and opened another in
    // the same slot.
    if (window->handle != handle)
        return nullptr; // The deactivate callback of the window before has closed it.
    // A captioned window has not passed through win_activate, so an active modal window does not
    // hold it back here, and it records no previous window. For the other types this only repeats
    // what win_activate did.
    make_active(&*window);
    win_set_port(&*window);
    return &*window;
}

// Runs neither the close nor the deactivate callback of the window itself. A null or closed window
// is ignored, so closing twice does no harm.
void win_close(ToolWindow* window) {
    if (!win_is_open(window))
        return;
    widget_destroy_window(window);
    // The slot is free from here on; the copy keeps the handle and the previous window for the
    // steps below.
    const ToolWindow closed = std::exchange(*window, {});
    platform::window_destroy(closed.handle);
    for (ToolWindow** reference : {&table.active, &table.port, &table.drawing_target})
        if (*reference == window)
            *reference = nullptr;
    // The slot may soon hold a different window, which must not be activated in place of this one.
    for (ToolWindow& other : table.slots)
        if (other.previous_active == window)
            other.previous_active = nullptr;

    // Null unless the closed window had no caption and took over from another, in which case that
    // one gets the activation back.
    win_activate(closed.previous_active);
    // A dialog under an error window must still be modal when that has gone.
    if (!table.active)
        win_activate(newest_modal_window());
}

void win_table_clear() {
    for (const ToolWindow& window : table.slots) {
        widget_destroy_window(&window);
        platform::window_destroy(window.handle);
    }
    table = {};
}

// Looks only at the slot. An old pointer counts as open again once another window has taken the
// slot, so code that must tell them apart keeps the handle.
bool win_is_open(const ToolWindow* window) {
    return window && window->handle != platform::WindowHandle::none;
}

// A snapshot in slot order, which is neither the order of opening nor that of stacking.
std::vector<ToolWindow*> win_all() {
    std::vector<ToolWindow*> windows;
    for (ToolWindow& window : table.slots)
        if (win_is_open(&window))
            windows.push_back(&window);
    return windows;
}

ToolWindow* win_of_handle(platform::WindowHandle handle) {
    const auto window = std::ranges::find(table.slots, handle, &ToolWindow::handle);
    // Searching for the handle `none` finds a free slot, hence the second test.
    return window != table.slots.end() && win_is_open(&*window) ? &*window : nullptr;
}

// The lowest slot goes first. Nothing here tests for an open window, so a free slot must have
// needs_paint off.
ToolWindow* win_next_unpainted() {
    const auto window = std::ranges::find(table.slots, true, &ToolWindow::needs_paint);
    return window != table.slots.end() ? &*window : nullptr;
}

// Holds only for a window inside the table; a copy of one has no slot.
int win_slot(const ToolWindow& window) {
    return static_cast<int>(&window - table.slots.data());
}

// Returns true only when the activation has moved. It is refused with a beep while a modal window
// is active and the wanted one has a caption, or when the wanted one is modal but not the newest.
bool win_activate(ToolWindow* window) {
    if (!win_is_open(window) || window == table.active)
        return false;
    // A modal window under a newer one waits for that one, which must keep the keys and its buttons in reach.
    if ((table.active && table.active->modal && has_caption(window->type)) ||
        (window->modal && window != newest_modal_window())) {
        win_beep();
        return false;
    }
    // Set before the deactivate callback runs: if that closes the old window, win_close clears
    // this reference too.
    if (!has_caption(window->type))
        window->previous_active = table.active;

    const platform::WindowHandle handle = window->handle;
    win_call(table.active, &ToolWindow::deactivate);
    if (window->handle != handle)
        return false;
    make_active(window);
    table.drawing_target = window;
    // An existing port stays where it is, although drawing now goes to the activated window.
    if (!table.port)
        table.port = window;
    return true;
}

ToolWindow* win_active() {
    return table.active;
}

// Asking for the mouse runs a pump step, so callbacks may open or close windows during this call.
ToolWindow* win_under_mouse() {
    return win_of_handle(platform::window_at(evt_mouse_main()));
}

void win_set_port(ToolWindow* window) {
    if (win_is_open(window))
        table.port = table.drawing_target = window;
}

ToolWindow* win_port() {
    return table.port;
}

ToolWindow* win_drawing_target() {
    return table.drawing_target;
}

void win_on_idle(ToolWindow* window, WindowCallback callback) {
    if (win_is_open(window))
        window->idle = std::move(callback);
}

// Runs when another window is opened or activated, but not when this window closes. win_call runs
// a copy, so the callback may replace itself here.
void win_on_deactivate(ToolWindow* window, WindowCallback callback) {
    if (win_is_open(window))
        window->deactivate = std::move(callback);
}

void win_on_event(ToolWindow* window, EventCallback callback) {
    if (win_is_open(window))
        window->event = std::move(callback);
}

void win_accept_drops(ToolWindow* window) {
    if (win_is_open(window))
        platform::window_accept_drops(window->handle);
}

// The -1 for a closed window has every bit set, so a test for a single bit succeeds on it. Check
// that the window is open first.
int win_flags(const ToolWindow* window) {
    return win_is_open(window) ? window->flags : -1;
}

void win_set_flags(ToolWindow* window, int bits, bool on) {
    if (win_is_open(window))
        window->flags = on ? window->flags | bits : window->flags & ~bits;
}

void win_set_role(ToolWindow* window, WindowRole role) {
    if (!win_is_open(window))
        return;
    // A role belongs to one window at a time, so the last to ask takes it from the holder. `none`
    // is exempt, as many windows share it.
    if (role != WindowRole::none)
        for (ToolWindow& other : table.slots)
            if (other.role == role)
                other.role = WindowRole::none;
    // Must follow the loop, which also clears the role from this window if it had it already.
    window->role = role;
}

ToolWindow* win_with_role(WindowRole role) {
    // Without this test the search would return some window that merely has no role.
    if (role == WindowRole::none)
        return nullptr;
    const auto found = std::ranges::find(table.slots, role, &ToolWindow::role);
    return found != table.slots.end() && win_is_open(&*found) ? &*found : nullptr;
}

void win_set_title(ToolWindow* window, std::string_view title) {
    if (win_is_open(window))
        platform::window_set_title(window->handle, title);
}

std::string win_title(const ToolWindow* window) {
    return win_is_open(window) ? platform::window_title(window->handle) : std::string();
}

void win_to_front(ToolWindow* window) {
    if (win_is_open(window))
        platform::window_raise(window->handle);
}

// A greater depth is nearer the front. Null and closed windows are skipped, and the result is null
// when none remains.
ToolWindow* win_frontmost(std::span<ToolWindow* const> windows) {
    ToolWindow* front = nullptr;
    for (ToolWindow* window : windows)
        if (win_is_open(window) &&
            (!front || platform::window_depth(window->handle) > platform::window_depth(front->handle)))
            front = window;
    return front;
}

Size win_size(const ToolWindow* window) {
    return win_is_open(window) ? window->client.size() : Size{};
}

Point win_position(const ToolWindow* window) {
    return win_is_open(window) ? window->client.origin() : Point{};
}

// A client area of 300 by 200 at scale 2 has 600 by 400 pixels, while win_size still says 300 by
// 200.
Size win_pixel_size(const ToolWindow* window) {
    return win_is_open(window) ? Size{window->client.width * window->scale, window->client.height * window->scale}
                               : Size{};
}

// With the client area at (100, 50) and scale 2, the point (110, 60) becomes (20, 20). Points
// outside the window are not clamped, and a closed window returns the point unchanged.
Point win_point_in(const ToolWindow* window, Point in_work_area) {
    if (!win_is_open(window))
        return in_work_area;
    const Point in_client = in_work_area - platform::window_client(window->handle).origin();
    return {in_client.x * window->scale, in_client.y * window->scale};
}

int win_display_scale() {
    return platform::display_scale();
}

void win_resize(ToolWindow* window, int width, int height) {
    if (!win_is_open(window))
        return;
    window->client = rect_at(window->client.origin(), usable_size(width, height));
    platform::window_place(window->handle, window->client);
    // Wipes the old picture, so that background shows until the paint callback has run.
    std::ranges::fill(platform::window_surface(window->handle)->pixels, WIN_BACKGROUND);
    win_invalidate(window);
}

// Leaves the client size alone and does not ask for a repaint; a caller that needs one calls
// win_invalidate.
void win_set_scale(ToolWindow* window, int scale) {
    if (win_is_open(window) && window->scale != std::max(scale, 1)) {
        window->scale = std::max(scale, 1);
        platform::window_set_scale(window->handle, window->scale);
    }
}

// Changes only the recorded place. The platform's window moves when win_resize next places it.
void win_note_position(ToolWindow* window, int x, int y) {
    if (!win_is_open(window))
        return win_beep();
    // The size is about to change, so only the top-left corner can be held within reach.
    constexpr Size handhold{48, 1};
    // In a work area 1000 wide, x = 990 becomes 952, so that 48 pixels stay in view.
    win_moved(*window, within_work_area({x, y}, handhold, window->type));
}

void win_moved(ToolWindow& window, Point position) {
    window.client = rect_at(position, window.client.size());
}

// Only sets a flag, so several calls before the next paint cost one repaint.
void win_invalidate(ToolWindow* window) {
    if (win_is_open(window))
        window->needs_paint = true;
}

const platform::Surface& win_surface(const ToolWindow* window) {
    // Static, so that the reference returned for a closed window stays valid.
    static const platform::Surface nothing;
    return win_is_open(window) ? *platform::window_surface(window->handle) : nothing;
}

int win_main_right() {
    return platform::work_area_size().width;
}

int win_main_bottom() {
    return platform::work_area_size().height;
}
