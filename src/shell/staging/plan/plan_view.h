// shell/staging/plan/plan_view.h: the scene as a wireframe from above or from a side, with markers drawn over it.
//
// The wireframe may have a great many edges, so it is drawn into a buffer, and only when the view is fitted, panned,
// zoomed or resized. A change of the markers asks for one repaint, however many follow it. The user picks and drags
// markers, and the owner hears of that through two callbacks, either of which may destroy the view.
//
// Every function takes a null view, or an id that no marker has, and does nothing. A palette does not normally call
// them itself: palette_plan.h keeps a view in step with a list.
#pragma once

#include "foundation/vec3.h"
#include "toolkit/window/keys.h"
#include "toolkit/window_ids.h"

#include <functional>
#include <optional>

struct PlanView;

constexpr int no_marker = -1;

enum class PlanMarkerType {
    star,       ///< Shows its falloff circles only while it is selected.
    aimed_star, ///< With an arrow to its target.
    camera,     ///< A square, with an arrow to its target.
};

struct PlanMarkerSpec {
    PlanMarkerType type = PlanMarkerType::star;
    Vec3 position;
    std::optional<Vec3> target = {};
    bool movable = true, pickable = true;
    bool extras_when_selected = true; ///< The arrow, the cone and the circles are otherwise always drawn.
};

/// An unselected marker was pressed. It is for the owner to select it.
using PlanSelectCallback = std::function<void(int marker_id)>;
/// A drag has moved the selected marker's position, its target or, with Shift, both.
using PlanMoveCallback = std::function<void(int marker_id, Vec3 position, std::optional<Vec3> target)>;
/// Comes before the view's own keys; true when it used the key.
using PlanKeyHook = std::function<bool(EvtCode key)>;

/// Opens the window, which stays blank until the first fit; null when it cannot. `on_close` is its close box. The
/// owner must destroy the view when its own window closes, also for a new language or interface file.
PlanView* planview_create(WindowId window_id, std::function<void()> on_close);
void planview_destroy(PlanView* view);

void planview_set_callbacks(PlanView* view, PlanSelectCallback on_select, PlanMoveCallback on_move);
void planview_set_key_hook(PlanView* view, PlanKeyHook on_key);
/// The two arrows at the edges, which switch between the plan and the elevations.
void planview_show_arrows(PlanView* view);

/// Returns the marker's id, which is never used again; no_marker for a null view.
int planview_add_marker(PlanView* view, const PlanMarkerSpec& spec);
void planview_remove_marker(PlanView* view, int id);
/// Without a target the marker keeps the one it has.
void planview_move_marker(PlanView* view, int id, Vec3 position, std::optional<Vec3> target);
void planview_select(PlanView* view, int id);
/// The full opening in degrees, at most 179; 0 for no cone.
void planview_set_cone(PlanView* view, int id, double full_angle);
/// The radii of two circles; 0 for none.
void planview_set_falloff(PlanView* view, int id, double near, double far);
/// An underlay is drawn beneath the other markers.
void planview_set_underlay(PlanView* view, int id, bool on);

/// Frames the scene and the markers, in all three projections or in the one shown, and draws the wireframe anew.
void planview_fit_all(PlanView* view);
void planview_fit_view(PlanView* view);

/// Between these two a marker is moved as if it were dragged, without repainting the rest.
void planview_live_begin(PlanView* view, int id);
void planview_live_end(PlanView* view);
