// shell/staging/plan/palette_plan.h: the plan view of a palette that lists things which stand in the scene.
//
// It has one marker for each row of the list, and goes with the palette's "Plan view" button and its menu command.
// Like the list it holds no data: after any change to its table, or of the current row, the owner calls `show`, which
// works out what differs. Keep it in a module's state; it remembers whether it was open when the palette closed.
#pragma once

#include "shell/staging/plan/plan_view.h"
#include "toolkit/command_numbers.h"
#include "toolkit/widgets/widget.h"

#include <vector>

/// How one row looks in the plan.
struct PlanObject {
    PlanMarkerType type = PlanMarkerType::star;
    Vec3 position;
    std::optional<Vec3> target = {};
    double cone = 0;          ///< The full opening, in degrees.
    double near = 0, far = 0; ///< The falloff circles.
};

struct PalettePlanSpec {
    WindowId palette = WindowId::none, window = WindowId::none;
    Command command = Command::none; ///< Enabled while the palette is open, and checked while the plan is.

    std::function<int()> count, current;
    std::function<PlanObject(int row)> object;

    /// The marker of another row was pressed.
    std::function<void(int row)> on_select;
    /// The current row's marker was dragged. The target is given when its object has one.
    std::function<void(Vec3 position, std::optional<Vec3> target)> on_move;
    PlanKeyHook on_key = {};
    /// Adds markers that stand for no row, each time the view opens.
    std::function<void(PlanView*)> add_backdrop = {};
};

class PalettePlan {
public:
    /// When the palette has opened: builds the button, and opens the view if it was open last time.
    void attach(PalettePlanSpec spec);
    /// When the palette closes.
    void detach();

    /// Does nothing while the palette is closed.
    void open();
    void close();
    bool is_open() const { return view_ != nullptr; }

    /// Brings the markers and the selection up to date.
    void show();

    /// For the calls of plan_view.h: null, and no_marker, while the view is closed.
    PlanView* view() const { return view_; }
    int marker_id(int row) const;

private:
    struct RowMarker {
        int id = no_marker;
        std::optional<PlanMarkerType> type;
    };

    void show_row(int row);
    void show_state() const;

    PalettePlanSpec spec_;
    Widget button_;
    PlanView* view_ = nullptr;
    std::vector<RowMarker> markers_;
    bool was_open_ = false;
};
