/*
 * Shows rows as parallel text columns, the names first and then one for each mark, with a common
 * scroll position and selection. The texts are fetched through the callbacks of the spec whenever
 * fill runs. A press on the names starts in pressed, goes on in held, which either follows the row
 * under the mouse or drags it, and ends in released through the mouse hook.
 */
#include "workbench/palette/scroll_list.h"

#include "toolkit/controls/item_controls.h"
#include "toolkit/controls/popup_list.h"
#include "toolkit/interface/windows.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/text/list.h"
#include "toolkit/widgets/value.h"
#include "workbench/palette/controls.h"
#include "workbench/view/overlay.h"

#include <algorithm>
#include <utility>

namespace {

/// Takes a copy, because the callback may create the list anew and so replace itself.
template <class... Arguments>
void tell(std::function<void(Arguments...)> callback, Arguments... arguments) {
    if (callback)
        callback(arguments...);
}

// At least 1, because row_at divides by it.
int row_height(WindowId window, int item) {
    const FontMetrics* font = itf_item_font(window, item);
    return font ? std::max(1, font->height) : 1;
}

Widget make_column(WindowId window, int item, int count, int height) {
    const Widget column = itf_item_control(window, item, WidgetType::list);
    const auto style = itf_item_text_style(window, item);
    if (!style)
        return column;
    if (!itf_item_cadre_colour(window, item))
        widget_set_background(column, style->colours.background);
    // Each row is an empty text until fill writes it. With a height of 12, row 3 starts at 36.
    // Without a text style the column has no rows.
    for (int row = 0; row < count; ++row)
        widget_add_text(column, "", {0, row * height, widget_box(column).width, height}, *style);
    return column;
}

void set_row_text(Widget column, int row, const std::string& text) {
    // Leaves unchanged rows alone, as fill goes through all of them after every click on a mark.
    if (widget_item_text(column, row) != text)
        widget_set_item_text(column, row, text, Notify::never);
}

} // namespace

void ScrollList::create(ScrollListSpec spec) {
    for (const Widget widget : std::exchange(columns_, {}))
        widget_destroy(widget);
    for (const Widget widget : {bar_, up_, down_})
        widget_destroy(widget);
    spec_ = std::move(spec);
    selected_ = -1;
    edge_row_pace_ = Pace(spec_.edge_row_pause_ms);
    arrow_pace_ = Pace(spec_.arrow_period_ms);

    // This and the other callbacks hold the address of the list object, which must therefore not
    // move while its widgets live.
    const auto follow_bar = [this](double) {
        for (const Widget column : columns_)
            widget_list_follow_bar(column, bar_);
    };
    bar_ = control_build(spec_.window, {spec_.bar_item, Control::slider, {.value = 1, .on_value = follow_bar}});
    up_ = control_build(spec_.window, {spec_.up_item, Control::held_button, {.action = [this] { arrow_held(-1); }}});
    down_ = control_build(spec_.window, {spec_.down_item, Control::held_button, {.action = [this] { arrow_held(1); }}});
    for (const Widget control : {bar_, up_, down_})
        widget_on_wheel(control, [this](Widget, Point, int notches) { wheel_turned(notches); });
    make_columns(spec_.count());
    fill();
}

void ScrollList::wheel_turned(int notches) {
    // Positive notches go towards the start: from row 10, at three rows a notch, one notch leads
    // to row 7. scroll_to catches results beyond either end.
    scroll_to(widget_list_top(names()) - notches * widget_wheel_rows());
}

void ScrollList::make_columns(int count) {
    const WidgetSuspension no_flicker(WidgetSwitch::erase);
    for (const Widget column : std::exchange(columns_, {}))
        widget_destroy(column);

    const int height = row_height(spec_.window, spec_.names_item);
    columns_.push_back(make_column(spec_.window, spec_.names_item, count, height));
    widget_on_press(names(), [this](Widget) { pressed(); });
    widget_on_action(names(), [this](Widget) { held(); });
    widget_on_double_click(names(), [this](Widget) {
        // A double click on the empty space gives row -1 and is ignored, as is one on a row other
        // than the selected.
        if (selected_ >= 0 && row_at(widget_mouse_position()) == selected_)
            tell(spec_.on_double_click);
    });
    // Mark 0 stands in columns_[1], because the names come first. fill and mark_clicked count on
    // that offset.
    for (std::size_t mark = 0; mark < spec_.marks.size(); ++mark) {
        columns_.push_back(make_column(spec_.window, spec_.marks[mark].item, count, height));
        widget_on_action(columns_.back(), [this, mark](Widget) { mark_clicked(mark); });
    }
    for (const Widget column : columns_)
        widget_on_wheel(column, [this](Widget, Point, int notches) { wheel_turned(notches); });
}

void ScrollList::fill() {
    if (!*this)
        return;
    const int count = spec_.count();
    // Read before the columns may be built anew, so that the list can return to its place
    // afterwards.
    const int top = widget_list_top(names());
    if (count != widget_item_count(names())) {
        make_columns(count);
        control_set_value(bar_, 1);
    }
    for (int row = 0; row < count; ++row) {
        set_row_text(names(), row, spec_.name(row));
        for (std::size_t mark = 0; mark < spec_.marks.size(); ++mark)
            set_row_text(columns_[mark + 1], row, spec_.marks[mark].is_set(row) ? "x" : " ");
    }

    const ListPage page = widget_list_page(names());
    // With all rows in view there is nothing to scroll, and the bar and arrows are greyed.
    for (const Widget control : {bar_, up_, down_})
        widget_enable(control, page.rows < page.count);
    widget_show_thumb(bar_, page.rows < page.count);
    scroll_to(top);
    // With 5 rows left, a selection of row 7 is dropped.
    if (selected_ >= count)
        selected_ = -1;
    show_selection();
    for (const Widget column : columns_)
        widget_show(column, true);
}

void ScrollList::select(int row) {
    // A row that does not exist, such as -1, clears the selection.
    selected_ = widget_item(names(), row) ? row : -1;
    reveal(selected_);
    show_selection();
}

void ScrollList::show_selection() {
    // The columns' own action callbacks, held and mark_clicked, come back to this function, so
    // they are kept quiet here.
    const WidgetSuspension silent(WidgetSwitch::callbacks);
    for (const Widget column : columns_) {
        if (selected_ >= 0)
            widget_select_item(column, selected_);
        else
            widget_list_deselect(column);
    }
}

void ScrollList::reveal(int row) {
    if (!widget_item(names(), row))
        return;
    // The top may stay wherever the row is in view. With 5 rows on a page, row 12 allows tops from
    // 8 to 12: a top of 3 moves to 8, a top of 10 stays.
    const int last_top = row, first_top = row - std::max(1, widget_list_page(names()).rows) + 1;
    scroll_to(std::clamp(widget_list_top(names()), first_top, last_top));
}

void ScrollList::scroll_to(int top) {
    const ListPage page = widget_list_page(names());
    // With 20 rows and 8 on a page the last top is 12; when all rows fit it is 0.
    top = std::clamp(top, 0, std::max(0, page.count - page.rows));
    widget_list_scroll(names(), bar_, top, Notify::never);
    for (const Widget column : columns_)
        widget_list_set_top(column, top);
}

void ScrollList::set_style(int row, int style_item) {
    if (!widget_item(names(), row))
        return;
    // The drag box is drawn by XOR and vanishes only when drawn again over the same pixels. It has
    // to be off the screen while a row changes its colours.
    drag_overlay_before();
    itf_item_apply_style_colours(spec_.window, style_item, names(), row);
    drag_overlay_after();
}

int ScrollList::row_at(Point point) const {
    const Rect box = widget_box(names());
    if (!*this || !box.contains(point))
        return -1;
    // With rows 12 high, a point 30 below the top edge is on shown row 2, which is row 7 when the
    // list starts at 5. The last test leaves out a partly visible row at the bottom and the space
    // after the end.
    const int shown = (point.y - box.y) / row_height(spec_.window, spec_.names_item);
    const ListPage page = widget_list_page(names());
    const int row = widget_list_top(names()) + shown;
    return shown < page.rows && row < page.count ? row : -1;
}

void ScrollList::autoscroll(int mouse_y) {
    const ListPage page = widget_list_page(names());
    if (page.rows < page.count)
        list_autoscroll_step(names(), bar_, mouse_y, page.rows, page.count);
}

void ScrollList::arrow_held(int rows) {
    // The button keeps acting while it is held; the pace limits how often that moves the list.
    if (arrow_pace_.due())
        scroll_to(widget_list_top(names()) + rows);
}

void ScrollList::mark_clicked(std::size_t mark) {
    evt_mouse_clear();
    // The click has selected a row in this column alone. It is read before show_selection puts the
    // common selection back, so a mark can be clicked without choosing its row.
    const int row = widget_selected_index(columns_[mark + 1]);
    show_selection();
    if (row >= 0)
        tell(spec_.marks[mark].toggle, row);
    fill();
}

void ScrollList::pressed() {
    press_is_new_ = true;
    edge_row_target_ = -1;
    dragged_.reset();
    drag_pair_.reset();
    widget_keep_hot();
    list_autoscroll_reset();
    // Lasts for one press: released takes the hook off again.
    widget_set_mouse_hook([this](Widget) { released(); });
    tell(spec_.on_press);
}

void ScrollList::held() {
    if (dragged_)
        return drag();
    const int row = widget_selected_index(names());
    // Only the first call of a press can start a drag. The exchange stands first in the condition
    // so that the flag is cleared in lists without on_move too. This call still goes on to select
    // the row; from the next one on, drag takes over.
    if (std::exchange(press_is_new_, false) && spec_.on_move) {
        widget_keep_selection();
        if (!spec_.may_drag || spec_.may_drag(row)) {
            dragged_ = row;
            drag_pair_.emplace(OverlayCallbacks{});
        }
    }
    // on_select is told of a change only, on_hold at every call.
    if (row != selected_) {
        select(row);
        tell(spec_.on_select, row);
    }
    tell(spec_.on_hold, row);
    if (!spec_.on_move)
        autoscroll(widget_mouse_position().y);
}

void ScrollList::drag() {
    ToolWindow* window = widget_window(names());
    const Point mouse = widget_mouse_position();
    const Rect box = widget_box(names());
    const int row = row_at(mouse);
    // Below the last row is the end of the list.
    const int target = row < 0 && box.contains(mouse) ? widget_list_top(names()) + widget_list_page(names()).rows : row;
    // The dragged row itself is no place to drop, hence -1. With 4 rows on a page of 10, a point
    // below them gives target 10, cut to row 3. If row 3 is the one being dragged, that is its own
    // index, which released sorts out.
    const int drop_row = target == *dragged_ ? -1 : std::min(target, widget_item_count(names()) - 1);

    // The box goes away, and the overlay callbacks with it, before the calls and scrolling below
    // can redraw the rows under it.
    util_xor_box(window, -1, -1, false);
    drag_overlay() = {};
    if (std::exchange(drop_row_, drop_row) != drop_row)
        tell(spec_.on_drag_over, drop_row);
    if (spec_.edge_row_pause_ms > 0)
        rest_on_edge_row(row);
    else
        autoscroll(mouse.y);
    if (drop_row < 0)
        return;
    xor_box_size() = {box.width, row_height(spec_.window, spec_.names_item)};
    util_xor_box(window, box.centre().x, mouse.y, true);
    // Lets set_style and rest_on_edge_row take the box off and put it back around their drawing.
    drag_overlay() = {.before = [window] { util_xor_box(window, -1, -1, false); },
                      .after = [window] { util_xor_box(window, -1, -1, true); }};
}

void ScrollList::rest_on_edge_row(int row) {
    const ListPage page = widget_list_page(names());
    const int top = widget_list_top(names()), bottom = top + page.rows - 1;
    // With rows 5 to 14 in view, resting on 14 aims at 15 and resting on 5 aims at 4, as long as
    // such a row exists.
    const int target = row < 0                                 ? -1
                       : row == top && top > 0                 ? top - 1
                       : row == bottom && row + 1 < page.count ? row + 1
                                                               : -1;
    if (std::exchange(edge_row_target_, target) != target) {
        edge_row_pace_.restart();
    } else if (target >= 0 && edge_row_pace_.due()) {
        // Forgetting the target makes the next call start a new pause, so the list moves one row
        // per pause.
        edge_row_target_ = -1;
        drag_overlay_before();
        reveal(target);
        drag_overlay_after();
    }
}

void ScrollList::released() {
    widget_set_mouse_hook(nullptr);
    list_autoscroll_reset();
    // One last step with the mouse where it is now, so that drop_row_ fits the point of release.
    if (dragged_ && *this)
        drag();
    // Both are taken out before the callbacks run, since on_move may change the list.
    const std::optional<int> from = std::exchange(dragged_, std::nullopt);
    const int to = std::exchange(drop_row_, -1);
    if (from) {
        util_xor_box(widget_window(names()), -1, -1, false);
        drag_pair_.reset();
        tell(spec_.on_drag_over, -1);
    }
    // A press between the rows has taken the highlight away.
    show_selection();
    // Below the end, the last row may have been given itself as target, and the dragged row may no
    // longer exist.
    if (from && to >= 0 && to != *from && widget_item(names(), *from))
        tell(spec_.on_move, *from, to);
    tell(spec_.on_release, row_at(widget_mouse_position()));
}
