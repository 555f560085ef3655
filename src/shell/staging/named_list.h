// shell/staging/named_list.h: the list at the top of the lights and viewpoints palettes.
//
// Names with one column of marks, Add and Delete under them, and the dialog that a double click opens to rename a
// row; both windows give these the same item numbers. The list holds no data: the owner changes its own table in a
// callback and then calls `show`. Keep it in a module's state, since the widgets refer to it.
#pragma once

#include "foundation/message_ids.h"
#include "workbench/palette/scroll_list.h"

#include <string_view>
#include <utility>
#include <vector>

/// Why a row goes: by the Delete button, or because the naming of a row just added was cancelled.
enum class Removal { deleted, unnamed };

struct NamedListSpec {
    WindowId window = WindowId::none;
    Help naming_help{}; ///< In the status bar while a name is asked for.

    std::function<int()> count;
    std::function<std::string(int row)> name;
    std::function<bool(int row)> is_marked;

    /// After these two the list shows the change by itself.
    std::function<void(int row)> toggle_mark;
    std::function<void(int row, std::string_view typed)> rename;

    /// The mouse or `step` has chosen a row.
    std::function<void(int row)> on_select;
    std::function<void()> on_add;
    /// Of the selected row.
    std::function<void(Removal)> on_delete;
    /// A row was dragged, and is to end up at `to`. Without this, rows cannot be dragged.
    std::function<void(int from, int to)> on_move = {};
};

/// What becomes of a row whose naming is cancelled.
enum class IfRefused { keep, remove };

class NamedList {
public:
    /// Builds the controls in the open window.
    void create(NamedListSpec spec);
    explicit operator bool() const { return static_cast<bool>(rows_); }

    /// Asks for every row again and selects one, without calling back. Delete is greyed below two rows.
    void show(int selected_row);
    /// Chooses the next (1) or the previous (-1) row, round the ends.
    void step(int rows);
    /// Opens the naming dialog on the selected row, and returns at once.
    void ask_name(IfRefused if_refused);

private:
    NamedListSpec spec_;
    ScrollList rows_;
    Widget delete_button_;
};

/// The rows that Delete has taken since the user last chose a row, so that Cancel can put them back where they were.
template <class Row>
class DeletedRows {
public:
    /// `index` is where the row was.
    void keep(int index, Row row) { rows_.emplace_back(index, std::move(row)); }
    void forget() { rows_.clear(); }
    bool empty() const { return rows_.empty(); }

    /// Newest first, so that each comes back at its own index. Returns the index of the first that was deleted.
    template <class Insert>
    int put_back(Insert insert) {
        int first = -1;
        for (; !rows_.empty(); rows_.pop_back()) {
            first = rows_.back().first;
            insert(first, std::move(rows_.back().second));
        }
        return first;
    }

private:
    std::vector<std::pair<int, Row>> rows_;
};
