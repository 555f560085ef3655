/*
 * Scenes are built in the program's global stores, so a new SceneBuilder clears what the last one
 * left, and two builders alive at once would share one scene. A shape adds its points to the
 * vertex store, joins them into triangles by index, and ends with commit, which brings the derived
 * data up to date. Materials come first, since shapes refer to them by index. render_picture then
 * renders whatever the stores hold.
 */
#include "support/render/scene_builder.h"

#include "render/offline/offline.h"
#include "render/trace/octree.h"
#include "scene/geometry/geometry.h"
#include "scene/stage/camera.h"
#include "scene/stage/environment.h"
#include "scene/stage/render_settings.h"

#include <numbers>

namespace {

int add_point(int material, Vec3 point) {
    // The material's bounding box has to grow with every point, so shapes add their vertices
    // through here rather than by vertex_add alone.
    material_bbox_add_point(material, point);
    return vertex_add(point);
}

void add_quad(int material, const std::array<int, 4>& corners, bool smooth) {
    // The quad is cut along the diagonal from corner 0 to corner 2. The corners must go round its
    // edge; in another order the two triangles would overlap or leave a gap.
    triangle_add(material, {corners[0], corners[1], corners[2]}, smooth);
    triangle_add(material, {corners[0], corners[2], corners[3]}, smooth);
}

void commit(int material) {
    material_at(material).flags |= MAT_HAS_FACES;
    geometry_commit();
    scene_box_update();
    // An octree built for the earlier shapes does not hold the new faces, so it is given up after
    // each shape.
    octree_invalidate();
}

} // namespace

PropTree leaf_tree(ShadingBlock block) {
    prop_block_flags(block);
    return std::make_unique<LeafNode>(LeafParameters{block});
}

SceneBuilder::SceneBuilder() {
    octree_free_all();
    materials_reset();
    app_stores_create();
    lights_reset();
    camera_reset();
    atmosphere_reset();
    fog_boxes_free();
    render_settings_reset();
    ambient_colour() = {};
    background_settings() = {.bg_bottom = sky, .bg_top = sky};
    shading_switches() = {true, true, true};
}

int SceneBuilder::material(const ShadingBlock& block) {
    return material(leaf_tree(block));
}

int SceneBuilder::material(PropTree tree) {
    Material& added = material_table_grow(1).front();
    // The table has already grown here, so the number in the name is one more than the index
    // returned: index 0 is "Material 1".
    added.name = "Material " + std::to_string(material_count());
    added.tree = std::move(tree);
    material_flags_update(added);
    return material_count() - 1;
}

void SceneBuilder::triangle(int material, Vec3 a, Vec3 b, Vec3 c) {
    triangle_add(material, {add_point(material, a), add_point(material, b), add_point(material, c)}, false);
    commit(material);
}

void SceneBuilder::quad(int material, const std::array<Vec3, 4>& corners) {
    std::array<int, 4> points{};
    for (int i = 0; i < 4; ++i)
        points[i] = add_point(material, corners[i]);
    add_quad(material, points, false);
    commit(material);
}

void SceneBuilder::wall(int material, double z, double half_size) {
    const double h = half_size;
    quad(material, {{{-h, -h, z}, {h, -h, z}, {h, h, z}, {-h, h, z}}});
}

void SceneBuilder::box(int material, Vec3 lo, Vec3 hi) {
    std::array<int, 8> points{};
    // The bits of the corner's number choose between lo and hi: bit 0 for x, bit 1 for y, bit 2
    // for z. Corner 5 is (hi.x, lo.y, hi.z).
    for (int i = 0; i < 8; ++i)
        points[i] = add_point(material, {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
    // Each side lists its corners round the edge, not by number. On all six the cross product of
    // the first two edges points into the box, so keep that winding when changing an entry.
    constexpr int sides[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& side : sides)
        add_quad(material, {points[side[0]], points[side[1]], points[side[2]], points[side[3]]}, false);
    commit(material);
}

void SceneBuilder::sphere(int material, Vec3 centre, double radius, int rings) {
    // The vertices are laid out as the top, then rings - 1 circles of `sides` points, then the
    // bottom. With 12 rings that is 1 + 11 * 24 + 1 = 266.
    const int sides = 2 * rings;
    const double step = std::numbers::pi / rings;
    const int top = add_point(material, centre + Vec3{0, radius, 0});
    for (int ring = 1; ring < rings; ++ring) {
        const double across = radius * std::sin(ring * step), height = radius * std::cos(ring * step);
        for (int side = 0; side < sides; ++side)
            add_point(material, centre + Vec3{across * std::cos(side * step), height, across * std::sin(side * step)});
    }
    const int bottom = add_point(material, centre - Vec3{0, radius, 0});

    // At the poles one triangle of each quad has no area, and is left out.
    const auto point = [&](int ring, int side) {
        // Relies on the points having consecutive indices. The remainder closes each circle: with
        // 24 sides, ring 2 and side 24 give top + 25, the same point as side 0.
        return ring == 0 ? top : ring == rings ? bottom : top + 1 + (ring - 1) * sides + side % sides;
    };
    for (int ring = 0; ring < rings; ++ring)
        for (int side = 0; side < sides; ++side)
            add_quad(material,
                     {point(ring, side), point(ring + 1, side), point(ring + 1, side + 1), point(ring, side + 1)},
                     true);
    commit(material);
}

Light& SceneBuilder::light(Vec3 position, RgbColour colour) {
    Light& added = *light_add();
    added.position = position;
    added.casts_shadows = true;
    light_direction_update(added);
    light_set_colour(added, colour);
    light_set_shadow_strength(added, 1);
    return added;
}

void SceneBuilder::look(Vec3 eye, Vec3 target) {
    camera().eye = eye;
    camera().target = target;
}

Picture render_picture(int width, int height, int antialias) {
    Picture picture(width, height);
    // The constructor has already filled the picture with pixels. They go, because keep_row
    // appends the rendered rows.
    picture.pixels.clear();
    const auto keep_row = [&](std::span<const Pixel> row) {
        picture.pixels.insert(picture.pixels.end(), row.begin(), row.end());
        return true;
    };
    // A failed render marks the test as failed but does not stop it; the rows kept so far are
    // returned.
    EXPECT_TRUE(render_offline({width, height, antialias}, {keep_row}));
    return picture;
}
