/*
 * Keeps the windows, rubber bands, the dragged picture and the tip in one `stack`, and reports
 * through `damage` what has to be painted again. Callers name a window by its handle, which is
 * looked up anew on each call; the painter reads the same state back through the const accessors.
 * Where something moves, its old place is damaged before the change and its new place after it.
 * Hit tests go through the list from its far end, which is the front. Nothing here locks, so the
 * calls belong on one thread.
 */
#include "platform/windows.h"

#include "platform/desktop.h"
#include "platform/window_stack.h"

#include <algorithm>
#include <list>

namespace platform {

namespace {

constexpr int box_width = 24;
/// A tip stands below and to the right of the pointer's tip, clear of the arrow.
constexpr Point tip_offset{12, 20};
// Added on both sides: a text of 50 by 12 pixels gets a box of 62 by 18.
constexpr Size tip_padding{6, 3};

struct Stack {
    std::list<Window> windows; ///< Back to front; a list, so that surfaces stay where they are.
    // Raised before use, so the first handle is 1 and differs from `WindowHandle::none`.
    std::uint32_t handles_given = 0;
    // May name a window that has gone; the lookup then yields null and nothing is damaged.
    WindowHandle highlighted{};
    std::vector<Rect> rubber_bands;
    std::optional<DraggedPicture> dragged;
    std::optional<Tip> tip;
} stack;

std::list<Window>::iterator locate(WindowHandle handle) {
    return std::ranges::find(stack.windows, handle, &Window::handle);
}

Window* window_of(WindowHandle handle) {
    const auto found = locate(handle);
    return found == stack.windows.end() ? nullptr : &*found;
}

Size surface_size(const Rect& client, int scale) {
    return {client.width * scale, client.height * scale};
}

/// The client area's pixels that an area of the surface touches.
Rect client_area_of(const Rect& in_surface, int scale) {
    // Rounds towards minus infinity, where plain division would round towards zero. `up` mirrors
    // it to round the far edges outwards. At scale 2, surface columns 3 up to 5 become client
    // columns 1 up to 3, so half-covered pixels are included.
    const auto down = [&](int at) { return at >= 0 ? at / scale : -((scale - 1 - at) / scale); };
    const auto up = [&](int at) { return -down(-at); };
    const int x = down(in_surface.x), y = down(in_surface.y);
    return {x, y, up(in_surface.right()) - x, up(in_surface.bottom()) - y};
}

Rect grown(const Rect& rect, int by) {
    return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by};
}

// Takes in the shadow, the outermost thing a window paints. Null is allowed, so callers can pass a
// lookup's result straight on.
void damage_whole(const Window* window) {
    if (window)
        damage(shadow_rect(*window));
}

/// The boxes of a title bar count from its right end.
Rect box_rect(const Window& window, int index) {
    // Index 0 is the rightmost box. With a bar that ends at 300, box 0 starts at 276 and box 1 at
    // 252. The intersection cuts off what a narrow bar cannot hold.
    const Rect bar = title_bar_rect(window);
    return rect_intersection(bar, {bar.right() - (index + 1) * box_width, bar.y, box_width, bar.height});
}

} // namespace

Rect shadow_rect(const Window& window) {
    return grown(frame_rect(window), shadow_reach);
}

Rect frame_rect(const Window& window) {
    if (window.style.frame == Frame::none)
        return window.client;
    // The title bar's height leaves out the hairline, which is added here. A client area at y 100
    // has its bar from 77 to 100 and its frame from 76, which makes the full `title_bar_height` of
    // 24.
    return grown(rect_union(window.client, title_bar_rect(window)), frame_border);
}

Rect title_bar_rect(const Window& window) {
    constexpr int height = title_bar_height - frame_border;
    const Rect& client = window.client;
    return window.style.frame == Frame::caption ? Rect{client.x, client.y - height, client.width, height} : Rect{};
}

Rect close_box_rect(const Window& window) {
    return window.style.close_box ? box_rect(window, 0) : Rect{};
}

Rect zoom_box_rect(const Window& window) {
    // Without a close box the zoom box moves into the rightmost place.
    return window.style.zoom_box ? box_rect(window, window.style.close_box ? 1 : 0) : Rect{};
}

// The pointers lead into the list itself: raising a window leaves them valid, destroying it does
// not.
std::vector<const Window*> stacked_windows() {
    std::vector<const Window*> windows;
    for (const Window& window : stack.windows)
        windows.push_back(&window);
    return windows;
}

const Window* find_window(WindowHandle handle) {
    return window_of(handle);
}

WindowHandle highlighted_window() {
    return stack.highlighted;
}

const std::vector<Rect>& rubber_bands() {
    return stack.rubber_bands;
}

const std::optional<DraggedPicture>& dragged_picture() {
    return stack.dragged;
}

// The count of handles goes on, so a handle from before the clearing does not match a window made
// after it.
void clear_window_stack() {
    stack.windows.clear();
    stack.rubber_bands.clear();
    stack.dragged.reset();
    stack.tip.reset();
}

WindowHandle window_create(const Rect& client, const WindowStyle& style, std::string_view title) {
    const WindowHandle handle{++stack.handles_given};
    WindowStyle kept = style;
    kept.scale = std::max(style.scale, 1);
    // Goes in at the back, as `window_raise` can only move a window that is already in the list.
    // It then finds the right place below any topmost windows and damages the area.
    stack.windows.push_front(
        {handle, client, kept, std::string(title), Surface(surface_size(client, kept.scale), window_background)});
    window_raise(handle);
    return handle;
}

void window_destroy(WindowHandle handle) {
    // Must come before the removal, since the area is worked out from the window itself.
    damage_whole(window_of(handle));
    stack.windows.remove_if([&](const Window& window) { return window.handle == handle; });
}

void window_place(WindowHandle handle, const Rect& client) {
    Window* window = window_of(handle);
    if (!window)
        return;
    damage_whole(window);
    // A mere move keeps the pixels and the sharp pictures. A new size assigns a new surface to the
    // same object, so a pointer from `window_surface` still holds, but the owner has to draw
    // again.
    if (client.size() != window->client.size()) {
        window->surface = Surface(surface_size(client, window->style.scale), window_background);
        window->sharp.clear();
    }
    window->client = client;
    damage_whole(window);
}

void window_set_scale(WindowHandle handle, int scale) {
    if (Window* window = window_of(handle)) {
        window->style.scale = std::max(scale, 1);
        window->surface = Surface(surface_size(window->client, window->style.scale), window_background);
        // Sharp pictures are compared with the surface they were laid over, which has just been
        // replaced.
        window->sharp.clear();
        damage_whole(window);
    }
}

Rect window_client(WindowHandle handle) {
    const Window* window = window_of(handle);
    return window ? window->client : Rect{};
}

void window_set_title(WindowHandle handle, std::string_view title) {
    if (Window* window = window_of(handle)) {
        window->title = title;
        damage(title_bar_rect(*window));
    }
}

std::string window_title(WindowHandle handle) {
    const Window* window = window_of(handle);
    return window ? window->title : std::string();
}

int window_depth(WindowHandle handle) {
    const auto window = locate(handle);
    return window == stack.windows.end() ? -1 : static_cast<int>(std::distance(stack.windows.begin(), window));
}

void window_raise(WindowHandle handle) {
    const auto window = locate(handle);
    if (window == stack.windows.end())
        return;
    // A topmost window finds nothing that stays above it and goes to the end; another stops before
    // the first topmost one. The window never matches itself, so it is not its own target.
    const auto stays_above = [&](const Window& other) { return other.style.topmost && !window->style.topmost; };
    // Splicing relinks the node without moving the window in memory, so the iterator and outside
    // pointers to it stay valid.
    stack.windows.splice(std::ranges::find_if(stack.windows, stays_above), stack.windows, window);
    damage_whole(&*window);
}

void window_highlight(WindowHandle handle) {
    if (handle == stack.highlighted)
        return;
    // Both windows are painted again, the one that loses the highlight and the one that gains it.
    damage_whole(window_of(stack.highlighted));
    stack.highlighted = handle;
    damage_whole(window_of(handle));
}

void window_accept_drops(WindowHandle handle) {
    if (Window* window = window_of(handle))
        window->accepts_drops = true;
}

Surface* window_surface(WindowHandle handle) {
    Window* window = window_of(handle);
    return window ? &window->surface : nullptr;
}

void window_changed(WindowHandle handle, const Rect& area) {
    if (const Window* window = window_of(handle)) {
        // Clipped in surface pixels first, then scaled to the client area, then moved to the work
        // area; the order matters because each step uses other units.
        const Rect drawn = rect_intersection(area, window->surface.bounds());
        if (!drawn.empty())
            damage(rect_moved(client_area_of(drawn, window->style.scale), window->client.origin()));
    }
}

void window_lay_sharp(WindowHandle handle, const Rect& area, Surface picture, int scale) {
    Window* window = window_of(handle);
    // A request that does not fit is dropped whole, not clipped. The surface must have scale 1 and
    // hold the entire area, and the picture must match exactly: an area of 10 by 5 at scale 2
    // needs 20 by 10 pixels.
    if (!window || window->style.scale != 1 || scale < 1 || area.empty() ||
        rect_intersection(area, window->surface.bounds()) != area || picture.width != area.width * scale ||
        picture.height != area.height * scale)
        return;
    // Clears the area first, so that no two laid pictures of a window overlap.
    window_forget_sharp(handle, area);
    // This copy is what `shown_at` compares with the surface to tell whether a pixel has been
    // drawn over since.
    Surface beneath(area.size(), 0);
    for (int y = 0; y < area.height; ++y)
        std::copy_n(window->surface.row(area.y + y) + area.x, area.width, beneath.row(y));
    window->sharp.push_back({area, scale, std::move(picture), std::move(beneath)});
    damage(rect_moved(area, window->client.origin()));
}

void window_forget_sharp(WindowHandle handle, const Rect& area) {
    if (Window* window = window_of(handle)) {
        std::erase_if(window->sharp, [&](const SharpPicture& sharp) {
            // Touching a corner is enough to remove a picture, so its whole area is damaged and
            // not just the part asked for.
            const bool touched = !rect_intersection(sharp.area, area).empty();
            if (touched)
                damage(rect_moved(sharp.area, window->client.origin()));
            return touched;
        });
    }
}

WindowHandle window_at(Point point) {
    // The list runs from back to front, so the search goes in reverse. The shadow does not count
    // as part of a window.
    for (auto window = stack.windows.rbegin(); window != stack.windows.rend(); ++window)
        if (frame_rect(*window).contains(point))
            return window->handle;
    return WindowHandle::none;
}

WindowPartAt window_part_at(Point point) {
    const Window* window = find_window(window_at(point));
    if (!window)
        return {};
    WindowPart part = WindowPart::none;
    // The boxes lie inside the title bar and must be tested before it. What is left over is the
    // hairline, which stays `none`.
    if (window->client.contains(point))
        part = WindowPart::client;
    else if (close_box_rect(*window).contains(point))
        part = WindowPart::close_box;
    else if (zoom_box_rect(*window).contains(point))
        part = WindowPart::zoom_box;
    else if (title_bar_rect(*window).contains(point))
        part = WindowPart::title_bar;
    return {window->handle, part};
}

void show_tip(Point pointer, std::string_view text) {
    hide_tip();
    const Size measured = text_size(tip_font(), text);
    const Size size{measured.width + 2 * tip_padding.width, measured.height + 2 * tip_padding.height};
    const Size area = work_area_size();
    Point corner = pointer + tip_offset;
    // In a work area 800 wide, a box 100 wide wanted at 762 goes to 699, one pixel short of the
    // edge. The outer `max` lets the left edge win when the box is wider than the work area.
    corner.x = std::max(0, std::min(corner.x, area.width - size.width - 1));
    // A box that would reach the bottom goes above the pointer instead.
    if (corner.y + size.height >= area.height)
        corner.y = std::max(0, pointer.y - size.height - tip_padding.height);
    stack.tip = Tip{rect_at(corner, size), std::string(text)};
    damage(stack.tip->box);
}

void hide_tip() {
    if (stack.tip)
        damage(stack.tip->box);
    stack.tip.reset();
}

const std::optional<Tip>& shown_tip() {
    return stack.tip;
}

Font tip_font() {
    return {.face = "Arial", .pixel_size = 12};
}

void toggle_rubber_band(const Rect& outline) {
    // Erasing nothing means that the outline was not shown, so it is added. Either way the same
    // area changes.
    if (std::erase(stack.rubber_bands, outline) == 0)
        stack.rubber_bands.push_back(outline);
    damage(outline);
}

void dragged_picture_show(Surface picture, Point corner) {
    // Damages the old picture's place before its size and corner are lost.
    dragged_picture_hide();
    stack.dragged = DraggedPicture{std::move(picture), corner};
    damage(stack.dragged->place());
}

void dragged_picture_move(Point corner) {
    // A corner that has not changed costs no repaint.
    if (!stack.dragged || stack.dragged->corner == corner)
        return;
    damage(stack.dragged->place());
    stack.dragged->corner = corner;
    damage(stack.dragged->place());
}

void dragged_picture_hide() {
    if (stack.dragged)
        damage(stack.dragged->place());
    stack.dragged.reset();
}

} // namespace platform
