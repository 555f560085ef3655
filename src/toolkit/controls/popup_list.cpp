#include "toolkit/controls/popup_list.h"

#include "foundation/non_copyable.h"
#include "foundation/text/strings.h"
#include "system/machine.h"
#include "toolkit/controls/item_controls.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/text/items.h"
#include "toolkit/widgets/text/list.h"
#include "toolkit/widgets/timers.h"
#include "toolkit/window/events.h"
#include "toolkit/window/overlays.h"
#include "toolkit/window/window.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int text_padding = 12;
/// Above and below a row's text, so that the rows read like the fields that open them.
constexpr int row_padding = 4;
constexpr int screen_margin = 30;
constexpr int popup_edge_reach = 14;
constexpr int drag_edge_reach = 8;
constexpr int scroll_pause_ms = 125;

/// Scrolls a list by a row each time the mouse has rested a while near an edge that has more rows behind it.
class EdgeScroller {
public:
    explicit EdgeScroller(int reach) : reach(reach) {}

    void reset() { direction = 0; }

    template <class ScrollTo>
    void step(Widget list, int mouse_y, ListPage page, ScrollTo scroll_to) {
        const Rect box = widget_box(list);
        const int top = widget_list_top(list);
        const auto near = [&](int distance) { return distance >= 0 && distance < reach; };
        int wanted = 0;
        if (near(mouse_y - box.y) && top > 0)
            wanted = -1;
        else if (near(box.bottom() - mouse_y) && top + page.rows < page.count)
            wanted = 1;

        const std::int64_t now = sys::clock_ms();
        if (wanted != direction) {
            direction = wanted;
            since_ms = now;
        } else if (wanted != 0 && now - since_ms > scroll_pause_ms) {
            since_ms = now;
            drag_overlay_before();
            scroll_to(top + wanted);
            drag_overlay_after();
        }
    }

private:
    int reach;
    int direction = 0;
    std::int64_t since_ms = 0;
};

EdgeScroller drag_scroller(drag_edge_reach);

struct PopupLayout {
    std::string gutter; ///< Before every name: the blanks in which the current one has its tick.
    int text_width = 0, row_height = 0;
    ListPage page;
    Size size;
};

PopupLayout measure_popup(std::span<const std::string> names, std::span<const SimageRef> images,
                          const FontMetrics& font) {
    PopupLayout layout{.row_height = std::max(font.height, 1) + 2 * row_padding};
    while (gfx_text_width(layout.gutter, &font) < ITEM_TICK_WIDTH && layout.gutter.size() < ITEM_TICK_WIDTH)
        layout.gutter += ' ';
    for (const std::string& name : names)
        layout.text_width = std::max(layout.text_width, gfx_text_width(layout.gutter + name, &font) + text_padding);
    int image_width = 0;
    for (const SimageRef& image : images) {
        if (const auto size = simage_size(image)) {
            image_width = std::max(image_width, size->width);
            layout.row_height = std::max(layout.row_height, size->height);
        }
    }
    const int count = static_cast<int>(names.size());
    layout.page = {count, std::clamp((win_main_bottom() - 2 * screen_margin) / layout.row_height, 1, count)};
    layout.size = {layout.text_width + image_width, layout.page.rows * layout.row_height};
    return layout;
}

/// Just past the mouse, or on its other side where the screen ends.
int beside_mouse(int mouse, int extent, int screen_end) {
    constexpr int offset = 2, clearance = 10;
    const int start = mouse + offset;
    return std::max(start + extent + clearance > screen_end ? start - extent - clearance : start, screen_margin);
}

/// In the work area: the box of the button that opens the list, if a button does.
std::optional<Rect> opener_box(Widget opener) {
    const ToolWindow* window = widget_window(opener);
    if (!window || widget_type(opener) != WidgetType::picture)
        return std::nullopt;
    return rect_moved(widget_box(opener), window->client.origin());
}

/// Under the box that opened it, or above the box where the screen ends below it. A list too long for either, or
/// without a box, opens beside the mouse: never over the box, where the release of the opening click would choose.
Point popup_origin(Size size, std::optional<Rect> opener) {
    const Point mouse = evt_mouse_main();
    Point origin{beside_mouse(mouse.x, size.width, win_main_right()),
                 beside_mouse(mouse.y, size.height, win_main_bottom())};
    if (!opener)
        return origin;
    const int below = opener->bottom() + 1, above = opener->y - 1 - size.height;
    if (below + size.height <= win_main_bottom())
        origin.y = below;
    else if (above >= screen_margin)
        origin.y = above;
    else
        return origin;
    origin.x = std::clamp(opener->x, 0, std::max(0, win_main_right() - size.width));
    return origin;
}

/// The popup's window and list, from opening until a choice is made or the popup is left.
///
/// The press that opened it may go on as a drag, and its release over an entry chooses that entry. A press that is
/// released before it has reached the list leaves the popup open: then a click on an entry, or Enter, chooses, and
/// Esc or a click elsewhere leaves. The pointer, the arrow keys and the wheel move over the entries meanwhile.
class Popup : NonCopyable {
public:
    Popup(const PopupLayout& measured, std::span<const SimageRef> images, std::optional<Rect> opener)
        : layout(measured), images(images) {
        if (opener && opener->width > layout.size.width) {
            layout.text_width += opener->width - layout.size.width;
            layout.size.width = opener->width;
        }
        const Point origin = popup_origin(layout.size, opener);
        window = win_open({.client = rect_at(origin, layout.size), .type = WIN_TYPE_BORDERED});
        list = widget_create(WidgetType::list, window, 0, 0, layout.text_width, layout.size.height);
    }
    ~Popup() {
        widget_set_mouse_hook({});
        win_close(widget_window(list));
    }

    void fill(std::span<const std::string> names, const ItemStyle& style, int current) {
        const auto [count, rows] = layout.page;
        for (int index = 0; index < count; ++index)
            widget_add_item(list, layout.gutter + names[index],
                            {0, index * layout.row_height, layout.text_width, layout.row_height}, style,
                            {.selectable = !util_is_null_name(names[index]), .ticked = index == current});
        if (current >= rows)
            widget_list_set_top(list, std::min(current - rows / 2, count - rows));
        const Pixel backdrop = style.colours.background.value_or(WIN_BACKGROUND);
        widget_on_postdraw(list, [this, backdrop](Widget) { draw_images(backdrop); });
        widget_enable(list, true);
        widget_show(list, true);
        marked = current;
    }

    int run() {
        widget_on_action(list, [this](Widget) { list_picker_track(); });
        widget_on_wheel(list, [this](Widget, Point, int notches) { scroll_to(top() - notches * widget_wheel_rows()); });
        widget_set_mouse_hook([this](Widget under) { list_picker_end(under); });
        win_on_event(window, [this](ToolWindow*, EvtCode key) { serve_key(key); });
        // The press that opened the popup goes on as a drag over its list.
        widget_keep_hot();
        widget_set_hot(list);
        widget_set_held(true);
        while (list && !ended) {
            evt_wait();
            widget_poll_mouse();
            timers_run();
            // A press on another window has taken the activation, and with it the popup's reason to stay.
            if (win_active() != window)
                ended = true;
        }
        return result;
    }

private:
    void draw_images(Pixel backdrop) const {
        gfx_set_colour(backdrop);
        gfx_move_to(layout.text_width, 0);
        gfx_fill_rect(layout.size.width - layout.text_width, layout.size.height);
        const int top = widget_list_top(list);
        for (int row = 0; row < layout.page.rows && top + row < std::ssize(images); ++row)
            simage_draw(images[top + row], layout.text_width, row * layout.row_height);
    }

    int top() const { return widget_list_top(list); }

    void scroll_to(int first) {
        const int last_top = std::max(0, layout.page.count - layout.page.rows);
        if (const int clamped = std::clamp(first, 0, last_top); clamped != top())
            widget_list_set_top(list, clamped);
    }

    /// Highlights an entry without calling back, and scrolls it into view.
    void highlight(int index) {
        {
            const WidgetSuspension quietly(WidgetSwitch::callbacks);
            widget_select_item(list, index);
        }
        scroll_to(std::clamp(top(), index - layout.page.rows + 1, index));
    }

    /// The nearest entry that can be chosen, from `from` on in the direction of `step`; -1 when there is none.
    int choosable_from(int from, int step) const {
        for (int index = from; index >= 0 && index < layout.page.count; index += step)
            if (choosable(index))
                return index;
        return -1;
    }

    void move_by(int rows) {
        const int selected = widget_selected_index(list);
        const int step = rows < 0 ? -1 : 1;
        const int target = std::clamp(selected < 0 ? (step > 0 ? 0 : layout.page.count - 1) : selected + rows, 0,
                                      layout.page.count - 1);
        int found = choosable_from(target, step);
        if (found < 0)
            found = choosable_from(target, -step);
        if (found >= 0)
            highlight(found);
    }

    void serve_key(EvtCode key) {
        const int page = std::max(1, layout.page.rows - 1);
        switch (key) {
        case EVT_DOWN: move_by(1); break;
        case EVT_UP: move_by(-1); break;
        case EVT_PAGE_DOWN: move_by(page); break;
        case EVT_PAGE_UP: move_by(-page); break;
        case EVT_HOME: move_by(-layout.page.count); break;
        case EVT_END: move_by(layout.page.count); break;
        case EVT_ENTER: finish(widget_selected_index(list)); break;
        case EVT_ESCAPE: finish(-1); break;
        default: break;
        }
    }

    void list_picker_track() {
        dragged_in |= opening_press;
        scroller.step(list, widget_mouse_position().y, layout.page, [this](int first) { scroll_to(first); });
    }

    bool choosable(int index) const {
        const WidgetItem* item = widget_item(list, index);
        return item && item->enabled;
    }

    /// The entry beside the pointer, pictures included; none when the pointer is off the popup.
    std::optional<int> row_under_pointer() const {
        const Point mouse = widget_mouse_position();
        if (!rect_at({}, layout.size).contains(mouse))
            return std::nullopt;
        return top() + mouse.y / layout.row_height;
    }

    void follow_pointer() {
        const Point mouse = widget_mouse_position();
        if (mouse == std::exchange(last_hover, mouse))
            return;
        if (const std::optional<int> row = row_under_pointer();
            row && choosable(*row) && *row != widget_selected_index(list)) {
            const WidgetSuspension quietly(WidgetSwitch::callbacks);
            widget_select_item(list, *row);
        }
    }

    void list_picker_end(Widget under) {
        if (!widget_hook_at_release())
            return follow_pointer();
        if (std::exchange(opening_press, false)) {
            if (dragged_in)
                return finish(under == list ? widget_selected_index(list) : -1);
            // A click opened the popup: it stays, and the next press again goes only to the list.
            widget_keep_hot();
            if (choosable(marked))
                highlight(marked);
            return;
        }
        const std::optional<int> row = row_under_pointer();
        if (!row)
            return finish(-1);
        if (choosable(*row))
            return finish(*row);
        widget_keep_hot();
    }

    void finish(int chosen) {
        widget_set_mouse_hook({});
        result = chosen;
        ended = true;
    }

    PopupLayout layout;
    std::span<const SimageRef> images;
    ToolWindow* window = nullptr;
    Widget list;
    EdgeScroller scroller{popup_edge_reach};
    int result = -1;
    bool ended = false;
    bool opening_press = true; ///< Until the button first goes up.
    bool dragged_in = false;   ///< The opening press has reached an entry.
    Point last_hover;
    int marked = -1; ///< The entry that the keys start from.
};

} // namespace

int list_picker(WindowId window, int item, std::span<const std::string> names, std::span<const SimageRef> images,
                int current) {
    const auto style = itf_item_text_style(window, item);
    if (!style || names.empty())
        return -1;
    // The loop runs commands, which may change what the caller's pictures are kept in.
    const std::vector<SimageRef> pictures(images.begin(), images.end());
    const Widget opener = widget_hot();
    Popup popup(measure_popup(names, pictures, *style->font), pictures, opener_box(opener));
    popup.fill(names, *style, current);
    const int choice = popup.run();
    // The popup has used up the release that would have let this picture come up again.
    if (widget_type(opener) == WidgetType::picture)
        widget_release_pressed(opener);
    return choice;
}

void list_autoscroll_reset() {
    drag_scroller.reset();
}

void list_autoscroll_step(Widget list, Widget bar, int mouse_y, int page, int count) {
    drag_scroller.step(list, mouse_y, {count, page},
                       [&](int top) { widget_list_scroll(list, bar, top, Notify::always); });
}
