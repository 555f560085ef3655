/*
 * Draws the scene as lines into a pixel buffer of fixed size. The constructor does the costly part
 * once, reducing each material and each triangle to one flat colour. After that, draw clears the
 * buffer, builds a Projection from the viewpoint and hands it to the box or the wireframe routine,
 * and both end in draw_line. The stored arrays are indexed by the scene's own vertex, triangle and
 * material numbers, so a drawing fits only a scene whose counts have not changed since it was
 * made.
 */
#include "shell/staging/viewpoints/nav_drawing.h"

#include "foundation/math/numeric.h"
#include "foundation/matrix.h"
#include "render/shade/colour_math.h"
#include "render/shade/lighting.h"
#include "scene/geometry/edges.h"
#include "scene/geometry/geometry.h"
#include "scene/material/material.h"
#include "scene/material/prop_tree.h"
#include "toolkit/dialogs/progress.h"
#include "toolkit/menu/menus.h"
#include "toolkit/window/events.h"

#include <algorithm>

namespace {

// Exactly 1000 triangles are still lit without a window; 1001 bring it up.
constexpr int most_triangles_without_progress = 1000;
constexpr int triangles_between_events = 512;
constexpr int triangle_bar = 0;

constexpr ShortestRuns shortest_runs{.horizontal = 3, .vertical = 2};

/// The view-space depths between which a corner of a box counts.
constexpr double nearest_corner = 0.00001, farthest_corner = 10000;

/// Bits 0, 1 and 2 of a corner's number choose the box's maximum in x, y and z.
constexpr int box_faces[6][4] = {{0, 1, 5, 4}, {2, 3, 7, 6}, {4, 5, 7, 6}, {0, 1, 3, 2}, {1, 3, 7, 5}, {0, 2, 6, 4}};

// Corner 5 is binary 101, so it takes the maximum in x and z and the minimum in y.
Vec3 box_corner(const Box& box, int corner) {
    return {(corner & 1 ? box.max : box.min).x, (corner & 2 ? box.max : box.min).y, (corner & 4 ? box.max : box.min).z};
}

// Shades the three vertices with the one face normal and averages them, so a triangle gets a
// single flat colour.
Pixel lit_colour(const ShadeContext& context, const Triangle& face, const ShadingBlock& block) {
    RgbColour sum;
    for (const int vertex : face.vtx)
        sum += shade_wire(context, vertex_store()[vertex].pos, face.unit_normal(), block);
    return make_pixel(sum.r / 3, sum.g / 3, sum.b / 3);
}

} // namespace

struct NavDrawing::Projection {
    Matrix4 world_to_view;
    Size size;

    /// Nothing for a point whose depth is not between the two.
    std::optional<CanvasPoint> project(Vec3 point, double nearest, double farthest) const {
        // In view space z is the depth. The test below is written as a negated "inside", so that a
        // depth that is not a number is refused as well.
        const Vec3 seen = matrix_apply_point(world_to_view, point);
        if (!(seen.z > nearest && seen.z <= farthest))
            return std::nullopt;
        // Maps -1..1 after the division by depth onto pixels, with y turned over because the top
        // row comes first. For a width of 640, -1 gives 0, 0 gives 319 and 1 gives 639.
        return CanvasPoint{std::trunc((seen.x / seen.z + 1) * size.width / 2 - 0.5),
                           std::trunc((1 - seen.y / seen.z) * size.height / 2 - 0.5)};
    }
};

NavDrawing::NavDrawing(Size size)
    : size_(size), pixels_(size.width * size.height, nav_background), triangle_colour_(face_store().size(), 0),
      points_(vertex_store().size()) {
    for (const Material& material : material_table())
        material_colour_.push_back(to_pixel(prop_leaf_colour_max(material.tree.get(), {})));
    light_triangles();
}

// Works in batches, looking at the cancel flag and serving events only between them: 1500
// triangles are lit as 512, 512 and 476. Triangles not reached keep the 0 that the constructor
// gave them.
void NavDrawing::light_triangles() {
    const int count = face_store().size();
    // Both stay empty for a small scene; otherwise they last until the function returns, after a
    // cancelled run too.
    std::optional<CommandsSuspended> suspended;
    std::optional<ProgressWindow> window;
    if (count > most_triangles_without_progress) {
        suspended.emplace();
        window.emplace(Msg::preparing_view);
        progress_add_bar(triangle_bar, count, Msg::triangles, BarLabel::counted);
    }

    // One block for each material, looked up once instead of for every triangle. A material
    // without a leaf still gets a default block, so that the material's number remains the index.
    std::vector<ShadingBlock> blocks;
    for (const Material& material : material_table()) {
        const ShadingBlock* leaf = prop_first_leaf(material.tree.get());
        blocks.push_back(leaf ? *leaf : ShadingBlock{});
    }

    // A cancellation left from an earlier task would otherwise end the loop before its first
    // batch.
    progress_cancelled() = false;
    for (int first = 0; first < count && !progress_cancelled(); first += triangles_between_events) {
        const ShadeContext context = shade_context();
        const int end = std::min(count, first + triangles_between_events);
        for (int index = first; index < end; ++index) {
            const Triangle face = face_store()[index];
            triangle_colour_[index] = lit_colour(context, face, blocks[face.material]);
        }
        if (window) {
            progress_advance(triangle_bar, end - first);
            evt_step();
        }
    }
}

void NavDrawing::draw(const Viewpoint& viewpoint, NavMode mode) {
    std::ranges::fill(pixels_, nav_background);
    // The loops below index these arrays by the scene's present numbers. If a count differs, the
    // picture stays plain background.
    const bool scene_is_the_same = std::ssize(triangle_colour_) == face_store().size() &&
                                   std::ssize(points_) == vertex_store().size() &&
                                   std::ssize(material_colour_) == material_count();
    if (!scene_is_the_same)
        return;

    // The focal is the full opening angle in degrees: 90 gives a tangent of 1.
    const double tan_half_focal = std::tan(viewpoint.focal * radians_per_degree / 2);
    const double aspect = static_cast<double>(size_.width) / size_.height;
    const Projection projection{
        matrix_look_at(viewpoint.eye, viewpoint.target, viewpoint.up, viewpoint.pitch, aspect, tan_half_focal), size_};
    if (mode == NavMode::boxes)
        draw_boxes(projection);
    else
        draw_wireframe(projection);
}

void NavDrawing::draw_boxes(const Projection& projection) {
    for (int material = 0; material < material_count(); ++material) {
        const Box& box = material_at(material).box;
        if (box.empty())
            continue;
        // A face is drawn only when all four of its corners were projected, so a box that reaches
        // behind the eye loses whole faces rather than getting wild lines.
        std::optional<CanvasPoint> corners[8];
        for (int corner = 0; corner < std::ssize(corners); ++corner)
            corners[corner] = projection.project(box_corner(box, corner), nearest_corner, farthest_corner);

        for (const auto& face : box_faces)
            if (std::ranges::all_of(face, [&](int corner) { return corners[corner].has_value(); }))
                for (int side = 0; side < 4; ++side)
                    draw_line(*corners[face[side]], *corners[face[(side + 1) % 4]], material_colour_[material]);
    }
}

// Projects each vertex once, then lets all its edges share the result. An edge with one end behind
// the eye is left out whole.
void NavDrawing::draw_wireframe(const Projection& projection) {
    const PagedArray<Vertex>& vertices = vertex_store();
    for (int vertex = 0; vertex < vertices.size(); ++vertex)
        points_[vertex] = projection.project(vertices[vertex].pos, 0, HUGE_VAL);

    const PagedArray<Edge>& edges = edge_store();
    for (int material = 0; material < material_count(); ++material) {
        if (material_at(material).flags & MAT_HIDDEN)
            continue;
        const EdgeRange range = material_edges(material);
        for (int index = range.first; index < range.end; ++index)
            if (const Edge edge = edges[index]; points_[edge.va] && points_[edge.vb])
                draw_line(*points_[edge.va], *points_[edge.vb], triangle_colour_[edge.face]);
    }
}

// Clipping has to come first, since segment_plot accepts only ends that lie on the canvas.
void NavDrawing::draw_line(CanvasPoint from, CanvasPoint to, Pixel colour) {
    if (const std::optional<Segment> segment = segment_clip(from, to, size_))
        segment_plot(pixels_, size_, *segment, colour, shortest_runs);
}
