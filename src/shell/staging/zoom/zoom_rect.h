// shell/staging/zoom/zoom_rect.h: the geometry of the rectangle with which the zoom tool frames a part of the view.
//
// It is measured in pixels of the preview window, stays inside the view, and keeps the view's proportions.
#pragma once

#include "system/geometry.h"

/// Both corners belong to it.
struct ZoomRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }

    friend bool operator==(const ZoomRect&, const ZoomRect&) = default;
};

/// What the mouse takes hold of.
enum class ZoomGrip { outside, inside, edge, top_left, top_right, bottom_left, bottom_right };

ZoomGrip zoom_rect_grip(const ZoomRect& rect, Point point);

/// With its top-left corner as near to a point as the view allows.
ZoomRect zoom_rect_moved(const ZoomRect& rect, Point to);
/// With one corner following the mouse, along whichever axis makes it larger.
ZoomRect zoom_rect_resized(const ZoomRect& rect, ZoomGrip corner, Point mouse);
