// shell/staging/plan/record.h: a plan view as its own three source files see it.
//
// plan_view.cpp keeps the records, drawing.cpp paints them and gestures.cpp serves the mouse and the keys. Callbacks
// of the toolkit find their view through its window's id, since the view may have gone by the time they run.
#pragma once

#include "foundation/memory.h"
#include "shell/staging/plan/plan_view.h"
#include "shell/staging/plan/projection.h"
#include "toolkit/interface/windows.h"
#include "toolkit/widgets/widget.h"

#include <array>

struct PlanMarker : PlanMarkerSpec {
    int id = no_marker;
    double half_angle = 0; ///< Of the cone, in radians.
    double near = 0, far = 0;
    bool underlay = false;
};

struct PlanColours {
    Pixel lines = 0xFFFFFF, background = 0x000000;
    Pixel camera = 0xFF0000, marker = 0xFFFF00, selected = 0xFFFFFF;
    Pixel circles = 0xFFFF00, arrows = 0xFFFF00;
};

/// From a press on the canvas to its release.
struct PlanGesture {
    enum Kind { none, pan, zoom_rectangle, move_position, move_target };

    Kind kind = none;
    Point start, last;
    Box box; ///< The view's, at the press.
};

struct PlanView {
    WindowId window_id = WindowId::none;
    Size size;
    Widget canvas;
    PlanColours colours;
    MemVector<Pixel> pixels; ///< The wireframe.
    bool ready = false;      ///< It has been drawn.
    bool arrows = false;

    PlanSide view = PlanSide::plan;
    std::array<Box, 3> boxes;
    PlanProjection projection;

    std::vector<PlanMarker> markers; ///< The newest first.
    int next_id = 0;
    int selected = no_marker;
    int dragged = no_marker; ///< Drawn in XOR, so that it can move without a repaint.

    PlanGesture gesture;
    bool zoom_armed = false, pan_armed = false; ///< By a key, for the next press.

    PlanSelectCallback on_select;
    PlanMoveCallback on_move;
    PlanKeyHook on_key;

    Box& box() { return boxes[static_cast<int>(view)]; }
    bool shows_extras(const PlanMarker& marker) const { return !marker.extras_when_selected || marker.id == selected; }
};

// plan_view.cpp

/// Null when there is none.
PlanView* planview_of_window(WindowId window_id);
PlanMarker* planview_marker(PlanView* view, int id);
/// Asks for a repaint, which comes at the next step of the pump.
void planview_invalidate(const PlanView& view);
/// Grows the box of the view shown, or says in the status bar that the limit is reached; then draws the wireframe.
void planview_zoom(PlanView& view, double share);

// drawing.cpp

/// Fits the projection to the box, draws the scene's edges into the buffer and asks for a repaint.
void planview_draw_wireframe(PlanView& view);
/// Paints the buffer, the markers and the arrows.
void planview_redraw(const PlanView& view);
/// Drawing the dragged marker a second time removes it.
void planview_draw_marker(const PlanView& view, const PlanMarker& marker);
/// The same goes for the frame of a zoom gesture.
void planview_flip_zoom_frame(const PlanView& view);

// gestures.cpp

/// The grow corner and the zoom box, for the window to be opened with.
ItfCallbacks planview_window_callbacks(WindowId window_id);
/// Gives the open window its keys, its cursor and a canvas of its size.
void planview_connect(PlanView& view);
