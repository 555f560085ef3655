// workbench/palette/scroll_list.h: a list of names with its scroll bar, its arrows and its columns of marks.
//
// The list holds no data: it asks its owner for the rows, and tells it what the user does to them. The owner changes
// its own table and calls `fill`. Any callback may fill the list, create it anew or close its window.
//
//     state.list.create({.window = window, .names_item = 10, .bar_item = 11,
//                        .count = light_count, .name = light_name,
//                        .marks = {{.item = 12, .is_set = light_is_on, .toggle = light_switch}},
//                        .on_select = choose, .on_double_click = rename, .on_move = light_move});
//     state.list.select(current);
//
// Its widgets die with their window, after which every call does nothing. Keep it in a module's state: the widgets
// refer to it.
#pragma once

#include "foundation/non_copyable.h"
#include "system/geometry.h"
#include "toolkit/widgets/widget.h"
#include "toolkit/window/events.h"
#include "toolkit/window_ids.h"
#include "workbench/view/overlay.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

/// Shows "x" in the rows that are set. A click toggles a row and leaves the selection where it is.
struct MarkColumn {
    int item = 0;
    std::function<bool(int row)> is_set;
    std::function<void(int row)> toggle;
};

/// All that follows `name` may be left out.
struct ScrollListSpec {
    WindowId window = WindowId::none;
    int names_item = 0, bar_item = 0;
    std::function<int()> count;
    std::function<std::string(int row)> name;

    std::vector<MarkColumn> marks;
    int up_item = -1, down_item = -1; ///< The arrows.
    int arrow_period_ms = 125;

    /// The mouse has selected another row.
    std::function<void(int row)> on_select;
    /// On the selected row.
    std::function<void()> on_double_click;
    /// Around a press on the names; `on_hold` comes every frame with the selected row, and the release with the row
    /// under the mouse or -1.
    std::function<void()> on_press;
    std::function<void(int row)> on_hold, on_release;

    /// With this, rows can be dragged: the row is to end up at index `to`. Otherwise the selection follows the mouse.
    std::function<void(int from, int to)> on_move;
    /// Asked at the press, before the row is selected. Without it any row may be dragged.
    std::function<bool(int row)> may_drag;
    /// The row that a drop would now replace, or -1; ends with -1.
    std::function<void(int row)> on_drag_over;
    /// When above 0, a row drag scrolls by one row each time the mouse has rested this long on the first or the last
    /// row shown, with more rows that way, in place of the toolkit's scrolling near the edges.
    int edge_row_pause_ms = 0;
};

/// The rest after which the lists whose rows are reordered by dragging scroll by one row.
constexpr int drag_rest_scroll_ms = 500;

class ScrollList : NonCopyable {
public:
    ScrollList() = default;

    /// Builds the controls in the open window and fills them. No row is selected.
    void create(ScrollListSpec spec);
    /// Whether the controls are there.
    explicit operator bool() const { return static_cast<bool>(names()); }

    /// Asks for every row again. The selection and the scrolling are kept as far as the rows allow; styles may be lost.
    void fill();
    /// Selects a row and brings it into view, without calling back. A row that does not exist selects none.
    void select(int row);
    /// -1 for none.
    int selected() const { return selected_; }
    void reveal(int row);

    /// Colours a row's name in the text style of an item, under the marks of a running drag.
    void set_style(int row, int style_item);
    /// The row at a point of the window, whether or not that is the active one; -1 for none.
    int row_at(Point point) const;
    /// For every poll of somebody else's drag, after `list_autoscroll_reset`: scrolls while the mouse is at an edge.
    void autoscroll(int mouse_y);

    Widget names() const { return columns_.empty() ? Widget() : columns_.front(); }

private:
    void make_columns(int count);
    void show_selection();
    void scroll_to(int top);
    void arrow_held(int rows);
    void wheel_turned(int notches);
    void mark_clicked(std::size_t mark);
    void pressed();
    void held();
    void drag();
    void rest_on_edge_row(int row);
    void released();

    ScrollListSpec spec_;
    std::vector<Widget> columns_; ///< The names, then the marks.
    Widget bar_, up_, down_;
    Pace arrow_pace_{0};
    int selected_ = -1;
    bool press_is_new_ = false;
    std::optional<int> dragged_;
    std::optional<DragOverlayScope> drag_pair_; ///< While a row is dragged.
    int drop_row_ = -1;
    int edge_row_target_ = -1; ///< The row that a resting drag is about to bring into view.
    Pace edge_row_pace_{0};
};
