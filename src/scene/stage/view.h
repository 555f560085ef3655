// scene/stage/view.h: what follows from the camera: view matrices, primary rays and the projection to pixels.
//
// The transform in force is the preview's; a render to a file builds one of its own and hands it to the ray functions.
// Whoever is about to draw first names its frame and then calls view_build. Image rows count from the bottom.
// In view space z runs along the line of sight, and x/z and y/z span -1 to +1 across the picture.
#pragma once

#include "foundation/matrix.h"
#include "foundation/vec3.h"
#include "scene/geometry/box.h"
#include "scene/stage/camera.h"
#include "system/geometry.h"

#include <optional>

/// The raster of the interactive preview. On a scaled display it has the display's own pixels: the size asked for, in
/// pixels of the interface, times the scale. Whatever derives from the preview (hit records, bitmaps, marks, the zoom
/// rectangle) is in these pixels; the sub-window and the size that the preferences keep are in the interface's.
struct PreviewFrame {
    int width = 192;  ///< A multiple of 32, so that a bitmap row is a whole number of words.
    int height = 144; ///< A multiple of 8.
    int zoom = 1;     ///< Window pixels per preview pixel: 1 or 2.
    int scale = 1;    ///< Preview pixels per pixel of the interface, along each axis.

    int pixel_count() const { return width * height; }
    /// In pixels of the preview window's surface.
    int view_shown_width() const { return width * zoom; }
    int view_shown_height() const { return height * zoom; }
    /// The size asked for, as the preferences show it.
    int units_width() const { return width / scale; }
    int units_height() const { return height / scale; }
    /// The window's client area, in pixels of the interface.
    Size window_size() const { return {width * zoom / scale, height * zoom / scale}; }
};

/// The frame in force. Its size changes only together with the frame buffers (frame_buffers_create).
inline PreviewFrame& preview_frame() {
    static PreviewFrame frame;
    return frame;
}

struct PreviewSize {
    int width = 192, height = 144;

    friend bool operator==(const PreviewSize&, const PreviewSize&) = default;
};

/// Asks for another preview size, which frame_buffers_create or the next pre-pass puts in force. The width is rounded
/// down to a multiple of 32 and the height to one of 8; a side that is then 0 or above 1024 gets its default.
void preview_size_request(int width, int height);
PreviewSize preview_size_requested();

/// A plain value: a render to a file may keep a copy and put it back to return to the preview's view.
struct ViewTransform {
    Matrix4 world_to_view;
    Matrix4 view_to_world;
    double aspect = 1; ///< Frame width over frame height.

    /// The sub-window maps a normalised coordinate u of the full frame to sx * u + ox; the identity without one.
    double sx = 1, ox = 0, sy = 1, oy = 0;

    /// The grid of samples through which ray_direction aims.
    int raster_width = 192, raster_height = 144;

    /// The latest span of ray_direction_span.
    struct Span {
        int row = -10, start = -10;
        Vec3 first, last, step;
    } span;
};

inline ViewTransform& view_transform() {
    static ViewTransform transform;
    return transform;
}

/// Takes the aspect, the sub-window factors and the raster from the preview frame.
void view_set_preview_frame();
/// Names the sample grid of a render to a file; view_set_preview_frame goes back to the preview's.
void view_set_render_raster(int width, int height);

/// Derives the matrices from the camera. `flipped` turns the picture upside down, for a file that is stored bottom-up.
void view_build(bool flipped = false);

/// The unit direction of the primary ray through the centre of a sample.
Vec3 ray_direction(int column, int row, const ViewTransform& view = view_transform());

/// ray_direction is computed once in this many columns by ray_direction_span.
constexpr int ray_span_length = 10;

/// Starts the span of ray_direction_span at a sample.
void ray_span_start(int column, int row, ViewTransform& view);

/// The same direction for callers that walk a row from left to right: interpolated, and so slightly short of unit.
inline Vec3 ray_direction_span(int column, int row, ViewTransform& view = view_transform()) {
    const ViewTransform::Span& span = view.span;
    if (row != span.row || column < span.start || column >= span.start + ray_span_length)
        ray_span_start(column, row, view);
    return span.first + span.step * (column - span.start);
}

/// What ray_direction_span gives at a sample when its row is walked from the first column: the same whatever was asked
/// before, as the preview's re-shading needs, which visits a few pixels here and there and must find each one's ray as
/// the pre-pass found it.
Vec3 ray_direction_in_row(int column, int row, const ViewTransform& view = view_transform());

/// A world point in view space, with the sub-window applied.
Vec3 view_point_to_camera(Vec3 point);

struct ViewPixel {
    int column = 0, row = 0;
    bool clamped = false; ///< The point lies outside the picture or behind the eye.
};

/// The preview pixel on which a world point falls.
ViewPixel view_point_to_pixel(Vec3 point);

/// Where a preview pixel lies in the preview window.
Point view_image_to_window(int column, int row);

/// A part of the picture in its normalised coordinates: -1 to +1 from left to right and from bottom to top.
struct ViewPart {
    double left = -1, right = 1, bottom = -1, top = 1;
};

/// What a picture of this size, rendered to a file, holds of the preview, in the preview's coordinates; it may reach
/// beyond them. Such a picture spreads the focal angle across its longer side, as the preview does, and has no
/// sub-window.
ViewPart view_part_of_picture(int width, int height);

/// A little more than the view-space depth of the scene box's farthest corner; -1000000 when there are no triangles.
/// Like every view-space depth it is a distance times the tangent of half the focal angle.
double view_far_depth();

/// Where the eye sees the whole of a box in a picture of this aspect: on the line from the box's centre in the
/// direction `away`, looking at the centre, at the nearest distance at which every corner lies within `fill` of the
/// picture's half-width and half-height. The lens's focal angle, up vector and pitch hold. None for a box without
/// size, or a direction that is none.
std::optional<Vec3> view_eye_framing(const Box& box, Vec3 away, const Camera& lens, double aspect, double fill);
