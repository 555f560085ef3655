/*
 * Turns projected lines into pixels in two steps. `segment_clip` cuts a line to the canvas in
 * floating point and rounds its ends, or returns nothing when there is nothing to draw.
 * `segment_plot` then steps through the buffer with integers and does no bounds checks, so it
 * relies on ends that lie on the canvas.
 */
#include "shell/staging/plan/segments.h"

#include <algorithm>
#include <cmath>

namespace {

/// One bit for each edge that the point is on or beyond.
unsigned outcode(CanvasPoint point, CanvasPoint last) {
    return (point.x <= 0) | (point.x >= last.x) << 1 | (point.y <= 0) << 2 | (point.y >= last.y) << 3;
}

/// Slides both ends into 0..last along one axis. False when the line passes by.
bool clip_axis(CanvasPoint& from, CanvasPoint& to, double CanvasPoint::*along, double CanvasPoint::*across,
               double last) {
    if (std::max(from.*along, to.*along) < 0 || std::min(from.*along, to.*along) > last)
        return false;
    // The line does not move along this axis and is already inside, and the slope would divide by
    // zero.
    if (from.*along == to.*along)
        return true;
    const double slope = (to.*across - from.*across) / (to.*along - from.*along);
    for (CanvasPoint* end : {&from, &to}) {
        // For example, from (-10, 0) to (10, 20) the slope is 1, so the first end slides to (0,
        // 10).
        const double inside = std::clamp(end->*along, 0.0, last);
        end->*across += (inside - end->*along) * slope;
        end->*along = inside;
    }
    return true;
}

/// Rounding may have left it a little outside.
Point pixel_of(CanvasPoint point, CanvasPoint last) {
    return {static_cast<int>(std::clamp(point.x, 0.0, last.x)), static_cast<int>(std::clamp(point.y, 0.0, last.y))};
}

} // namespace

std::optional<Segment> segment_clip(CanvasPoint from, CanvasPoint to, Size canvas) {
    const CanvasPoint last{canvas.width - 1.0, canvas.height - 1.0};
    const unsigned from_code = outcode(from, last), to_code = outcode(to, last);
    // A shared bit means that both ends are on or beyond the same edge, so a line lying exactly on
    // an edge is dropped too.
    if ((from_code & to_code) != 0 || last.x < 0 || last.y < 0)
        return std::nullopt;
    // The second call works on ends already cut in x, which is how a line that only passes a
    // corner is found out.
    if ((from_code | to_code) != 0 && !(clip_axis(from, to, &CanvasPoint::x, &CanvasPoint::y, last.x) &&
                                        clip_axis(from, to, &CanvasPoint::y, &CanvasPoint::x, last.y)))
        return std::nullopt;
    // NaN fails every comparison in `outcode` and gets this far; converting it to `int` would be
    // undefined.
    if (!std::isfinite(from.x + from.y + to.x + to.y))
        return std::nullopt;
    return Segment{pixel_of(from, last), pixel_of(to, last)};
}

void segment_plot(std::span<Pixel> pixels, Size canvas, Segment segment, Pixel colour, ShortestRuns shortest) {
    auto [from, to] = segment;
    // Going left to right leaves only the row step with a sign to choose.
    if (from.x > to.x)
        std::swap(from, to);
    const int columns = to.x - from.x, rows = std::abs(to.y - from.y);
    // A single dot has no rows and is judged as a horizontal run.
    if (rows == 0 ? columns < shortest.horizontal || from.y == 0
                  : columns == 0 && (rows < shortest.vertical || from.x == 0))
        return;

    const std::ptrdiff_t row_step = to.y < from.y ? -canvas.width : canvas.width;
    const bool flat = columns > rows;
    const int steps = flat ? columns : rows, side_steps = flat ? rows : columns;
    const std::ptrdiff_t step = flat ? 1 : row_step, side_step = flat ? row_step : 1;

    std::ptrdiff_t at = std::ptrdiff_t{from.y} * canvas.width + from.x;
    pixels[at] = colour;
    // The error gathers the shorter side and steps sideways when it reaches the longer. With 5
    // columns and 2 rows that happens at the third and fifth steps, so the line ends exactly on
    // `to`.
    for (int taken = 0, error = 0; taken < steps; ++taken) {
        at += step;
        error += side_steps;
        if (error >= steps) {
            error -= steps;
            at += side_step;
        }
        pixels[at] = colour;
    }
}
