// shell/staging/plan/segments.h: clipping and plotting the lines of a wireframe, in a buffer of pixels.
//
// Ends come as doubles, since a projected point may lie any distance away, and become ints only once they are inside.
#pragma once

#include "foundation/colour.h"
#include "system/geometry.h"

#include <optional>
#include <span>

/// In whole pixels from the top-left corner.
struct CanvasPoint {
    double x = 0, y = 0;

    friend bool operator==(CanvasPoint, CanvasPoint) = default;
};

struct Segment {
    Point from, to;
};

/// The part that lies on a canvas. Nothing for a line that only runs along its edge, or whose ends are not finite.
std::optional<Segment> segment_clip(CanvasPoint from, CanvasPoint to, Size canvas);

/// In steps. Level and upright runs that are shorter would only clutter a dense model.
struct ShortestRuns {
    int horizontal = 4, vertical = 1;
};

/// Both ends must lie on the canvas, whose top row comes first. Short runs are left out, and so are runs along the top
/// row and the left column.
void segment_plot(std::span<Pixel> pixels, Size canvas, Segment segment, Pixel colour, ShortestRuns shortest = {});
