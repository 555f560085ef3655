/*
 * Creates nodes and recomputes the checker and map fields that derive from others. Nothing calls
 * these updates by itself: code that changes a size, an origin, an angle or an axis must do so
 * afterwards.
 */
#include "scene/material/prop_node.h"

#include "foundation/math/numeric.h"
#include "foundation/matrix.h"

PropTree prop_node_create(PropKind kind) {
    switch (kind) {
    case PropKind::leaf: return std::make_unique<LeafNode>();
    case PropKind::checker: return std::make_unique<CheckerNode>();
    case PropKind::magicmap: return std::make_unique<MapNode>();
    case PropKind::turbulence: return std::make_unique<TurbulenceNode>();
    }
    return nullptr;
}

PropTree prop_leaf_plain_grey() {
    auto leaf = std::make_unique<LeafNode>();
    leaf->block.diffuse = {127, 127, 127};
    prop_block_flags(leaf->block);
    return leaf;
}

void prop_checker_half_size(CheckerParameters& checker) {
    checker.half = (checker.size - checker.origin) * 0.5;
}

void prop_checker_size_update(CheckerParameters& checker) {
    checker.freq = vec_reciprocal(checker.size);
    prop_checker_half_size(checker);
}

// An empty curve stays empty, since that means no curve and there is no last value to repeat.
void prop_checker_curve_fit(Curve& curve) {
    if (!curve.values.empty())
        curve.values.resize(CHECKER_CURVE_SIZE, float{curve.values.back()});
}

void material_map_axes_update(MapParameters& map) {
    // Starting from the unturned axes keeps repeated calls from adding up the angle.
    const Matrix4 turn = matrix_rotation(map.proj_axis, map.angle * radians_per_degree);
    map.u_turned = matrix_apply_vector(turn, map.u_axis);
    map.v_turned = matrix_apply_vector(turn, map.v_axis);
}
