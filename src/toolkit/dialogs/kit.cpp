/*
 * Opens, fits, serves and closes the toolkit's own windows. dialog_fit_lines changes a window's
 * layout before it opens and records the old one in fittings; closing, or a failed opening, puts
 * it back through unfit. active_before remembers for each window which one was active before it,
 * so that closing can return the keyboard. A caller fits, opens, adds lines and buttons, runs
 * dialog_run_while until its own condition ends, and then closes.
 */
#include "toolkit/dialogs/kit.h"

#include "system/machine.h"
#include "toolkit/controls/item_controls.h"
#include "toolkit/hooks.h"
#include "toolkit/interface/simage.h"
#include "toolkit/widgets/keyboard.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/timers.h"
#include "toolkit/window/events.h"

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

namespace {

std::map<WindowId, ToolWindow*> active_before;

/// Between a text and the buttons below it, in pixels.
constexpr int least_gap = 8;

/// What fitting changed: the height, and the items that it moved up.
struct Fitting {
    int height = 0;
    std::vector<std::pair<int, Point>> item_places;
};
std::map<WindowId, Fitting> fittings;

void unfit(WindowId window) {
    const auto found = fittings.find(window);
    if (found == fittings.end())
        return;
    if (const std::optional<Size> size = itf_size(window))
        itf_set_size(window, {size->width, found->second.height});
    for (const auto& [item, place] : found->second.item_places)
        itf_item_move(window, item, place);
    fittings.erase(found);
}

int bottom_of(WindowId window, int item) {
    const std::optional<Rect> box = itf_item_box(window, item);
    return box ? box->bottom() : 0;
}

} // namespace

void dialog_fit_lines(WindowId window, int first_line_item, int last_line_item, int lines_used,
                      std::optional<int> field_item) {
    // Any earlier fitting is undone first, so that the measuring below starts from the described
    // layout.
    unfit(window);
    const ItfWindow* description = itf_find(window);
    if (!description || description->window || lines_used < 1)
        return;
    const int room_bottom = bottom_of(window, last_line_item);
    // More lines than there are items count as all of them: with items 10 to 14, two lines end at
    // item 11 and nine at item 14.
    int text_bottom =
        bottom_of(window, first_line_item + std::min(lines_used, last_line_item - first_line_item + 1) - 1);
    if (const std::optional<Rect> field = field_item ? itf_item_box(window, *field_item) : std::nullopt;
        field && field->y < room_bottom)
        text_bottom = std::max(text_bottom, field->bottom());
    for (const ItfImage& image : description->images)
        if (const std::optional<Size> size = simage_size(image.picture); size && image.position.y < room_bottom)
            text_bottom = std::max(text_bottom, image.position.y + size->height);
    // What lies below keeps its distance from the text, or at least a breath of it, which a layout that is full of
    // text may go without.
    int below = std::numeric_limits<int>::max();
    for (const ItfItem& item : description->items)
        if (const std::optional<Rect> box = itf_item_box(window, item.id); box && box->y >= room_bottom)
            below = std::min(below, box->y);
    const int gap = below == std::numeric_limits<int>::max() ? 0 : below - room_bottom;
    // With the text ending at 42, the room at 90 and a button at 93, the gap is 3, so 5 more
    // pixels are kept and spare is 43. The button goes to 50, which is 8 below the text. A gap of
    // 8 or more is kept whole, and spare would be 48.
    const int spare = room_bottom - text_bottom - std::max(0, least_gap - gap);
    if (spare <= 0)
        return;

    Fitting& fitting = fittings[window];
    // Of two items with the same id only the later counts, and it is moved once.
    const auto moved_id = [](const std::pair<int, Point>& moved) { return moved.first; };
    fitting.height = description->size.height;
    // Runs over a copy, because moving an item may change the description's own list. The
    // described origin is saved, as that is what unfit puts back.
    for (const ItfItem& item : std::vector(description->items))
        if (const std::optional<Rect> box = itf_item_box(window, item.id);
            box && box->y >= room_bottom &&
            std::ranges::find(fitting.item_places, item.id, moved_id) == fitting.item_places.end()) {
            fitting.item_places.emplace_back(item.id, item.box.origin());
            itf_item_move(window, item.id, box->origin() + Point{0, -spare});
        }
    itf_set_size(window, {description->size.width, fitting.height - spare});
}

bool dialog_open_window(WindowId window, ItfCallbacks callbacks, EventCallback on_key) {
    // Read before the opening, since the new window may become the active one.
    ToolWindow* active = win_active();
    if (!itf_open(window, std::move(callbacks))) {
        // No closing will follow, so the fitting has to be undone here.
        unfit(window);
        return false;
    }
    active_before[window] = active;
    itf_on_event(window, std::move(on_key));
    win_to_front(itf_window(window));
    return true;
}

bool dialog_close_window(WindowId window) {
    if (!itf_close(window))
        return false;
    unfit(window);
    // A window that is active after the closing keeps the keyboard; the remembered one gets it
    // only when there is none.
    if (!win_active())
        win_activate(active_before[window]);
    return true;
}

void dialog_add_line(WindowId window, int item, std::string_view text) {
    const Widget line = itf_item_control(window, item, WidgetType::list, text);
    widget_set_transparent_text(line, true);
    widget_show(line, true);
}

void dialog_add_button(WindowId window, int item, std::function<void()> on_click, std::optional<bool> is_default) {
    const Widget button = itf_item_control(window, item, WidgetType::picture);
    if (is_default)
        widget_set_default_button(button, *is_default);
    widget_on_click(button, [action = std::move(on_click)](Widget) { action(); });
    widget_set_transparent_text(button, true);
    widget_show(button, true);
}

void dialog_run_while(const std::function<bool()>& condition) {
    while (condition()) {
        widget_poll_mouse();
        timers_run();
        // A click or a timer may just have ended the condition; without this second test the loop
        // would sleep until another event before noticing.
        if (condition())
            evt_wait();
    }
}

std::int64_t& dialog_keys_taken_until_ms() {
    static std::int64_t until_ms = 0;
    return until_ms;
}

bool dialog_key_is_stop(EvtCode key) {
    // Read before the key is passed on, because the application may move the deadline while
    // handling it. With a deadline of 5000, Esc at 5000 is still taken and at 5001 it stops.
    const bool taken = sys::clock_ms() <= dialog_keys_taken_until_ms();
    toolkit_hooks().on_key_unused(key);
    return key == EVT_ESCAPE && !taken;
}
