// workbench/view/markers.h: the blinking marks on one or two picked points of the preview.
//
// They are drawn in XOR and taken off around every blit of the image, so the renderer can go on beneath them. There
// is one set of marks; whoever starts it stops it.
#pragma once

#include "system/geometry.h"

#include <optional>

enum class MarkerStyle {
    plus,
    star, ///< A diagonal cross too, on the first point.
};

enum class MarkerPoint { first, second };

/// Starts with no point set and the first one current. Nothing when the marks are already running.
void marker_start(MarkerStyle style);
void marker_stop();

/// In the preview window; nothing while it is not set.
std::optional<Point> marker_point(MarkerPoint which);
/// Chooses the point that marker_move sets.
void marker_select(MarkerPoint which);
/// Moves the current point, keeping it inside the view. False when it was there already.
bool marker_move(Point point);

/// Takes the marks off the window and, with `show`, draws them at the present points.
void marker_redraw(bool show);
