/*
 * Edits patterns and images in the current material's tree. The pattern operations visit nodes by
 * type, change them in place, and send one notice after the last type is done. The map operations
 * work on the node being edited, through the shared accessors, except for the orienting step,
 * which takes its map as an argument. Attaching an image joins them: load, insert, select, orient,
 * then place. Its order matters, because placing acts on the selected map and measures along the
 * axes that orienting has set.
 */
#include "scene/material/placement.h"

#include "foundation/errors.h"
#include "foundation/math/numeric.h"
#include "foundation/matrix.h"
#include "foundation/message_ids.h"
#include "scene/geometry/geometry.h"
#include "scene/hooks.h"
#include "scene/material/accessors.h"
#include "scene/material/current.h"
#include "scene/material/textures.h"
#include "scene/stage/camera.h"

#include <cmath>

namespace {

constexpr int map_turn_step = 15; ///< degrees

/// Applies `change` to each node of a type in the current tree; true when there was one.
template <class Node, class Change>
bool change_each(Change change) {
    bool found = false;
    prop_tree_each<Node>(material_cur_tree(), [&](Node& node) {
        change(node);
        found = true;
    });
    return found;
}

void announce(bool changed) {
    if (changed)
        scene_hooks().on_scene_changed(CHANGED_LOOK);
}

// The x component takes the old y: (1, 2, 3) becomes (2, 3, 1). The right side is built whole
// before it is assigned, so no component is overwritten early.
void cycle(Vec3& vector) {
    vector = {vector.y, vector.z, vector.x};
}

void swap_checker_axes(CheckerNode& checker) {
    for (Vec3* vector : {&checker.origin, &checker.axis1, &checker.axis2, &checker.axis3, &checker.size, &checker.freq,
                         &checker.threshold, &checker.half})
        cycle(*vector);
    // The cycled vectors must also trade places, so that each period stays with its own direction.
    // After both swaps axis1 holds the old axis2, axis2 the old axis3 and axis3 the old axis1. The
    // default axes thus come back as they were, while a size of (1, 2, 3) has become (2, 3, 1).
    std::swap(checker.axis1, checker.axis2);
    std::swap(checker.axis2, checker.axis3);
}

void turn_map(MapNode& map, MapTurn turn) {
    // Any value but `backwards` turns forwards, so the caller must filter out `none`.
    const int step = turn == MapTurn::backwards ? -map_turn_step : map_turn_step;
    const int angle = map.angle % 360 + step;
    // From 350 a step forwards gives 365, stored as 5; from 5 a step backwards gives -10, stored
    // as 350. Exactly 360 is kept, and the remainder above takes it as 0 at the next turn.
    map.angle = angle < 0 ? angle + 360 : angle > 360 ? angle - 360 : angle;
    material_map_axes_update(map);
}

Vec3 magnitudes(const Vec3& vector) {
    return {std::abs(vector.x), std::abs(vector.y), std::abs(vector.z)};
}

// Keeps the sign of the largest component: for (0.2, -0.9, 0.3) the y component is picked and set
// to -1.
Vec3 snapped_to_axis(const Vec3& direction) {
    const Vec3 size = magnitudes(direction);
    const int axis = size.x > size.y && size.x > size.z ? 0 : size.y > size.x && size.y > size.z ? 1 : 2;
    Vec3 snapped;
    snapped[axis] = std::copysign(1.0, direction[axis]);
    return snapped;
}

/// The horizontal of an image on a face, not yet of unit length.
Vec3 image_horizontal(const Vec3& normal, const Vec3& up) {
    // Perpendicular to both vectors, hence in the face and level to the camera. It shrinks to
    // nothing as the two become parallel; for unit vectors the limit below is an angle of about
    // 0.18 degrees.
    const Vec3 horizontal = cross(up, normal);
    if (dot(horizontal, horizontal) >= 0.00001)
        return horizontal;

    // The face looks straight up or down, and any direction in it will do.
    const Vec3 other = up.z != 0   ? Vec3{up.x, up.y, -up.z}
                       : up.x != 0 ? Vec3{-up.x, up.y, up.z}
                                   : Vec3{0, up.y != 0 ? -up.y : 1, 0};
    // With up and normal both (0, 0, 1), `other` is (0, 0, -1) and this gives (0, 1, 0).
    const Vec3 mixed{other.x * normal.z - other.y * normal.y, other.y * normal.x - other.z * normal.z,
                     other.z * normal.y - other.x * normal.x};
    // That lies in the face when up is a world axis; otherwise it must be brought there.
    return mixed - normal * dot(mixed, normal);
}

/// The box of the current material, when that has faces.
const Box* current_box() {
    const Material* material = material_cur_record();
    return material && !material->box.empty() ? &material->box : nullptr;
}

// Setting the base as well makes this size the one that the size controls start from.
void set_map_size(double width, double height) {
    material_map_size_set(width, height);
    material_map_base_size_set(width, height);
}

} // namespace

void prop_tree_rotate(const Matrix4& rotation) {
    announce(change_each<CheckerNode>([&](CheckerNode& checker) {
        for (Vec3* vector : {&checker.axis1, &checker.axis2, &checker.axis3, &checker.origin})
            *vector = matrix_apply_vector(rotation, *vector);
        // `half` depends on the origin, which has just turned. `freq` depends on `size` alone and
        // stays.
        prop_checker_half_size(checker);
    }));
}

void prop_tree_translate(const Vec3& offset) {
    bool changed = change_each<CheckerNode>([&](CheckerNode& checker) {
        checker.origin += offset;
        // With size 10 and origin 0, `half` is 5; moving the origin by 2 makes it 4.
        prop_checker_half_size(checker);
    });
    // `|=` evaluates its right side even when `changed` is already true; `||` would skip the
    // turbulences once a checker had changed.
    changed |= change_each<TurbulenceNode>([&](TurbulenceNode& turbulence) { turbulence.origin += offset; });
    announce(changed);
}

void prop_tree_scale(double factor, bool with_maps) {
    if (factor == 1 || factor == 0)
        return;
    bool changed = change_each<CheckerNode>([&](CheckerNode& checker) {
        for (Vec3* vector : {&checker.origin, &checker.size, &checker.half})
            *vector *= factor;
        // A frequency is the reciprocal of a length, so it shrinks as the pattern grows: size 4
        // and frequency 0.25, scaled by 2, become 8 and 0.125. This division is why a factor of 0
        // is turned away above.
        checker.freq /= factor;
    });
    changed |= change_each<TurbulenceNode>([&](TurbulenceNode& turbulence) {
        turbulence.origin *= factor;
        turbulence.freq /= factor;
        turbulence.amplitude *= factor;
    });
    // The base sizes and gaps scale along with the current ones, which keeps their proportion.
    // Anchors are fractions of the image and need no scaling.
    changed |= with_maps && change_each<MapNode>([&](MapNode& map) {
                   map.origin *= factor;
                   for (double* size : {&map.width, &map.height, &map.base_width, &map.base_height, &map.gap_u,
                                        &map.gap_v, &map.base_gap_u, &map.base_gap_v})
                       *size *= factor;
               });
    announce(changed);
}

void prop_tree_swap_axes(MapTurn maps) {
    bool changed = change_each<CheckerNode>(swap_checker_axes);
    changed |= change_each<TurbulenceNode>([](TurbulenceNode& turbulence) {
        for (Vec3* vector : {&turbulence.origin, &turbulence.freq, &turbulence.weight})
            cycle(*vector);
    });
    // The test for `none` comes first and keeps the maps from being visited at all.
    changed |= maps != MapTurn::none && change_each<MapNode>([maps](MapNode& map) { turn_map(map, maps); });
    announce(changed);
}

void tex_map_orient_to_face(const FaceHit& hit, MapNode& map) {
    Vec3 normal = face_store()[hit.face].unit_normal();
    if (normal == map.proj_axis)
        return;
    // Afterwards the normal never points along the view direction, so the image is laid out for
    // the side that the camera sees.
    if (dot(normal, camera().direction) > 0)
        normal = -normal;
    if (map.projection == MapProjection::flat)
        normal = snapped_to_axis(normal);

    // With up (0, 0, 1) and normal (0, -1, 0), u becomes (1, 0, 0) and v (0, 0, -1), so v runs
    // down the image. The map's angle is kept, and the update turns the new axes by it about the
    // new `proj_axis`, which must be set by then.
    map.proj_axis = normal;
    map.u_axis = vec_normalize(image_horizontal(normal, camera().up));
    map.v_axis = vec_normalize(cross(map.u_axis, normal));
    material_map_axes_update(map);
    scene_hooks().on_scene_changed(CHANGED_LOOK);
}

void tex_map_centre() {
    const MapNode* map = material_cur_map();
    const Box* box = current_box();
    if (!map || !box)
        return;
    // Only the parts of the offset along u and v are applied, so the origin keeps its depth. From
    // origin (0, 0, 0), with u (1, 0, 0), v (0, 0, -1) and a box centre of (4, 5, 6), it moves to
    // (4, 0, 6).
    const Vec3 offset = box->centre() - map->origin;
    material_map_origin_set(map->origin + dot(offset, map->u_axis) * map->u_axis +
                            dot(offset, map->v_axis) * map->v_axis);
}

void tex_map_fit() {
    const MapNode* map = material_cur_map();
    const Box* box = current_box();
    if (!map || !box || !map->tex || !map->tex->loaded())
        return;
    // The extent of the box along a slanted axis: u of (0.6, 0.8, 0) and a box of 10 by 5 by 3
    // give 6 + 4 = 10.
    double width = dot(magnitudes(map->u_axis), box->size());
    double height = dot(magnitudes(map->v_axis), box->size());
    if (!(map->map_flags & MAP_FREE_ASPECT)) {
        // One side is reduced, never enlarged. For an image of 200 by 100 the ratio is 2: an
        // extent of 8 by 3 becomes 6 by 3, and one of 4 by 3 becomes 4 by 2.
        const double ratio = static_cast<double>(map->tex->width) / map->tex->height;
        if (width >= ratio * height)
            width = ratio * height;
        else
            height = width / ratio;
    }
    set_map_size(width, height);
}

void tex_map_place(const LayerPlacement& placement) {
    if (placement.fit) {
        tex_map_centre();
        tex_map_fit();
    } else {
        set_map_size(placement.width, placement.height);
    }
    // Read back because fitting works out the size itself.
    const MapPair size = material_map_size_get();
    material_map_gap_set(placement.gap_u, placement.gap_v);
    // A base of 0 would leave a control nothing to scale. With a gap of 0 and a width of 8, the
    // gap stays 0 but its base is 8.
    material_map_base_gap_set(placement.gap_u > 0 ? placement.gap_u : size.u,
                              placement.gap_v > 0 ? placement.gap_v : size.v);
}

MapNode* tex_attach_to_face(std::string_view name, int volume, std::string_view folder, const FaceHit& hit,
                            const LayerPlacement& placement) {
    // The image is loaded before the tree is touched, so a failure leaves the material as it was.
    TexRef image = tex_acquire(name, volume, folder);
    if (!tex_load(*image)) {
        err_show(Error::image_not_found, name);
        return nullptr;
    }
    const int index = face_store()[hit.face].material;
    Material& material = material_at(index);
    // Inserting at the root's owner puts the node above every earlier layer. The tree owns it, and
    // the reference holds while the node lives, since only pointers to it move.
    MapNode& map = *prop_node_insert(material.tree, prop_node_create(PropKind::magicmap)).as<MapNode>();
    map.tex = std::move(image);
    map.origin = hit.point;
    // Without MAP_SHADER_IMAGE the node counts as one of the user's layers.
    map.map_flags = placement.keep_aspect ? 0 : MAP_FREE_ASPECT;
    map.projection = hit.smoothed ? MapProjection::cylinder_u : MapProjection::plane;
    material.layer_sel = 0;
    material_select(index);
    material_node_select(&map);
    material_node_update();

    // A new map has zero axes, along which fitting would measure nothing. Its zero `proj_axis`
    // also differs from any unit normal, so orienting does not return early.
    tex_map_orient_to_face(hit, map);
    tex_map_place(placement);
    scene_hooks().on_scene_changed(CHANGED_LOOK);
    return &map;
}
