/*
 * Derives the shared view transform from the live camera and the preview frame, then uses it both
 * ways: from a sample to a ray, and from a world point to a pixel. view_set_preview_frame sets the
 * aspect, which view_build works into both matrices, so the frame comes first. The sub-window
 * factors stay outside the matrices: ray_direction takes them out and view_point_to_camera puts
 * them in, and the two must agree.
 */
#include "scene/stage/view.h"

#include "foundation/math/numeric.h"
#include "scene/geometry/geometry.h"
#include "scene/stage/camera.h"

#include <algorithm>

namespace {

constexpr int preview_side_max = 1024;
constexpr int preview_width_step = 32, preview_height_step = 8;
constexpr double half_radians_per_degree = 0.008726646;
constexpr double no_far_depth = -1000000;

PreviewSize requested_size;

// The limits are tested after rounding down: with a step of 32, 100 gives 96 and 1050 still passes
// as 1024, while 20 gives 0 and 1056 is too large, so both get the fallback.
int preview_side(int wanted, int step, int fallback) {
    const int side = wanted / step * step;
    return side >= step && side <= preview_side_max ? side : fallback;
}

void set_subwindow_factors(double frame_width, double frame_height) {
    const Camera& live = camera();
    ViewTransform& view = view_transform();
    if (!live.subwindow_on || live.subwindow_w <= 0 || live.subwindow_h <= 0) {
        view.sx = view.sy = 1;
        view.ox = view.oy = 0;
        return;
    }
    // The sub-window's edges must land on -1 and +1. In a frame 200 wide, x = 50 and w = 100 give
    // sx = 2 and ox = 0, so u = -0.5 goes to -1. Its y counts from the top, hence the other sign:
    // in a frame 100 high, y = 0 and h = 50 give sy = 2 and oy = -1, the upper half.
    const double width = live.subwindow_w, height = live.subwindow_h;
    view.sx = frame_width / width;
    view.ox = view.sx - 1 - 2.0 * live.subwindow_x / width;
    view.sy = frame_height / height;
    view.oy = view.sy - 1 + 2 * (height + live.subwindow_y - frame_height) / height;
}

/// The pixel of a side `size` long for a normalised coordinate; not yet limited to the side.
int pixel_of(double coordinate, int size) {
    // The inverse of the sample centres in ray_direction: of 200 columns, column 0 is centred at
    // -0.995, which comes back here as 0.
    return to_int(size * (coordinate + 1) * 0.5 - 0.5);
}

/// The view-space depth of a point at distance one before the eye.
double depth_scale_of(const Camera& live) {
    // At 48 degrees this is the tangent of 24, about 0.445, so a point 100 before the eye has
    // depth 44.5.
    return std::tan(live.focal_angle * half_radians_per_degree);
}

} // namespace

void preview_size_request(int width, int height) {
    constexpr PreviewSize fallback;
    requested_size = {preview_side(width, preview_width_step, fallback.width),
                      preview_side(height, preview_height_step, fallback.height)};
}

PreviewSize preview_size_requested() {
    return requested_size;
}

void view_set_preview_frame() {
    const PreviewFrame& frame = preview_frame();
    ViewTransform& view = view_transform();
    view.aspect = static_cast<double>(frame.width) / frame.height;
    view_set_render_raster(frame.width, frame.height);
    // The sub-window is kept in interface pixels, so the frame is measured in them too; at scale 2
    // a frame of 384 counts as 192.
    set_subwindow_factors(frame.units_width(), frame.units_height());
}

void view_set_render_raster(int width, int height) {
    ViewTransform& view = view_transform();
    view.raster_width = std::max(width, 1);
    view.raster_height = std::max(height, 1);
    // The initial row and start match no sample, so the next ray_direction_span begins anew
    // instead of interpolating between rays of the old raster.
    view.span = {};
}

void view_build(bool flipped) {
    camera_direction_update();
    Camera& live = camera();
    // An angle of 0 would make the depth scale, and with it every depth, 0. The correction is
    // written to the live camera itself.
    if (live.focal_angle == 0)
        live.focal_angle = 1;
    const double depth_scale = depth_scale_of(live);

    ViewTransform& view = view_transform();
    view.world_to_view = matrix_look_at(live.eye, live.target, live.up, live.pitch, view.aspect, depth_scale);
    view.view_to_world = matrix_look_at_inverse(live.eye, live.target, live.up, live.pitch, view.aspect, depth_scale);
    if (flipped) {
        // The flip is its own inverse, so it goes on the left of one matrix and on the right of
        // the other to keep them inverse to each other.
        const Matrix4 flip = matrix_scaling({1, -1, 1});
        view.world_to_view = flip * view.world_to_view;
        view.view_to_world = view.view_to_world * flip;
    }
    view.span = {};
}

Vec3 ray_direction(int column, int row, const ViewTransform& view) {
    // The added 1 aims at the middle of the sample: of 192 columns, 95 and 96 lie at -1/192 and
    // +1/192, evenly about the centre.
    const double u = ((2.0 * column + 1) / view.raster_width - 1 - view.ox) / view.sx;
    const double v = ((2.0 * row + 1) / view.raster_height - 1 - view.oy) / view.sy;
    return normalised(matrix_apply_vector(view.view_to_world, {u, v, 1}));
}

void ray_span_start(int column, int row, ViewTransform& view) {
    ViewTransform::Span& span = view.span;
    // A walk along the row reuses the end ray of the previous span as its first, which saves a
    // ray_direction call and leaves no jump where spans meet.
    const bool follows_on = row == span.row && column == span.start + ray_span_length;
    span.first = follows_on ? span.last : ray_direction(column, row, view);
    span.last = ray_direction(column + ray_span_length, row, view);
    span.step = (span.last - span.first) * (1.0 / ray_span_length);
    span.row = row;
    span.start = column;
}

// Column 37 takes the ray at 30 plus seven tenths of the way to the ray at 40. The cached span is
// neither read nor changed.
Vec3 ray_direction_in_row(int column, int row, const ViewTransform& view) {
    // The arithmetic of ray_span_start and ray_direction_span, step for step, so that both give the same bits.
    const int start = column - column % ray_span_length;
    const Vec3 first = ray_direction(start, row, view);
    const Vec3 step = (ray_direction(start + ray_span_length, row, view) - first) * (1.0 / ray_span_length);
    return first + step * (column - start);
}

Vec3 view_point_to_camera(Vec3 point) {
    const ViewTransform& view = view_transform();
    const Vec3 seen = matrix_apply_point(view.world_to_view, point);
    // The offsets are multiplied by the depth because callers divide by it afterwards: (sx * x +
    // ox * z) / z is sx * (x / z) + ox.
    return {view.sx * seen.x + view.ox * seen.z, view.sy * seen.y + view.oy * seen.z, seen.z};
}

ViewPixel view_point_to_pixel(Vec3 point) {
    constexpr double least_depth = 0.01;
    const PreviewFrame& frame = preview_frame();
    const Vec3 seen = view_point_to_camera(point);
    // Dividing by a negative depth would mirror the point into the picture.
    const double depth = seen.z > 0 ? seen.z : least_depth;
    const int column = pixel_of(seen.x / depth, frame.width), row = pixel_of(seen.y / depth, frame.height);

    ViewPixel pixel{std::clamp(column, 0, frame.width - 1), std::clamp(row, 0, frame.height - 1)};
    // Compared before and after clamping, since a point beyond the picture would otherwise pass
    // for one on its border.
    pixel.clamped = seen.z < 0 || pixel.column != column || pixel.row != row;
    return pixel;
}

Point view_image_to_window(int column, int row) {
    const PreviewFrame& frame = preview_frame();
    // Window rows count from the top: at height 144 and zoom 2, row 0 starts at 286 and row 143 at
    // 0.
    return {column * frame.zoom, (frame.height - 1 - row) * frame.zoom};
}

ViewPart view_part_of_picture(int width, int height) {
    // Half the width and half the height of a frame, in units of the tangent of half the focal angle.
    const auto half_extent = [](double aspect) {
        return aspect >= 1 ? std::pair(1.0, 1 / aspect) : std::pair(aspect, 1.0);
    };
    const ViewTransform& view = view_transform();
    const auto [picture_x, picture_y] = half_extent(static_cast<double>(std::max(width, 1)) / std::max(height, 1));
    const auto [preview_x, preview_y] = half_extent(view.aspect);
    // A square picture against a 4:3 preview gives 1 across and 4/3 up, so it reaches past the
    // preview's top and bottom.
    const double across = picture_x / preview_x, up = picture_y / preview_y;
    return {view.ox - view.sx * across, view.ox + view.sx * across, view.oy - view.sy * up, view.oy + view.sy * up};
}

double view_far_depth() {
    if (face_total() < 1)
        return no_far_depth;
    const SceneBox& box = scene_box();
    double depth = no_far_depth;
    // Depth is linear in position, so no point of the box lies deeper than its deepest corner.
    for (const Vec3& corner : box.corners())
        depth = std::max(depth, matrix_apply_point(view_transform().world_to_view, corner).z);
    return depth * 1.01;
}

std::optional<Vec3> view_eye_framing(const Box& box, Vec3 away, const Camera& lens, double aspect, double fill) {
    const Vec3 centre = box.centre(), direction = normalised(away);
    const double radius = length(box.size()) / 2, depth_scale = depth_scale_of(lens);
    // The negated comparisons also turn away NaN, which a plain `<= 0` would let through.
    if (box.empty() || !(radius > 0) || !(length(direction) > 0) || !(depth_scale > 0) || !(fill > 0))
        return std::nullopt;
    const Matrix4 from_centre = matrix_look_at(centre, centre - direction, lens.up, lens.pitch, aspect, depth_scale);

    // Stepping back from the centre by a distance adds that distance times the depth scale to every depth. Outside the
    // box's sphere, every corner lies before the eye.
    double distance = radius;
    for (const Vec3& corner : box.corners()) {
        const Vec3 seen = matrix_apply_point(from_centre, corner);
        const double reach = std::max(std::abs(seen.x), std::abs(seen.y)) / fill;
        // Stepping back leaves x and y as they are, so a corner fits once its depth has grown to
        // its reach. With reach 30, depth 10 and scale 0.5 that takes a distance of 40.
        distance = std::max(distance, (reach - seen.z) / depth_scale);
    }
    return centre + direction * distance;
}
