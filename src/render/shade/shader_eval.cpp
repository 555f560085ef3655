/*
 * Walks a material's tree at one hit and reduces it to a single block. shader_eval picks the
 * helper for a node's kind, and the helpers call it again for their children. The ray is working
 * state that the whole walk shares: turbulence puts `hit_point` back, but a normal that a bump has
 * turned stays turned, so the order of evaluation matters and callers read the normal afterwards.
 */
#include "render/shade/shader_eval.h"

#include "foundation/math/noise.h"
#include "render/shade/checker.h"
#include "render/shade/magicmap.h"

#include <span>

namespace {

/// A periodic curve with one value a unit. The cubic is no usual spline, but stored shaders are drawn with it.
double curve_sample(double position, std::span<const float> curve) {
    // A position that is not finite has no valid index to convert to.
    if (curve.empty() || !std::isfinite(position))
        return 0;
    // The curve is mirrored at zero, so -5.25 reads as 5.25; with four values that wraps to 1.25,
    // index 1 and fraction 0.25.
    const double wrapped = std::fmod(std::abs(position), static_cast<double>(curve.size()));
    const auto index = static_cast<std::size_t>(wrapped);
    const double fraction = wrapped - static_cast<double>(index);

    const auto value = [&](std::size_t ahead) -> double { return curve[(index + ahead) % curve.size()]; };
    const double p0 = value(0), p1 = value(1), p2 = value(2), p3 = value(3);
    const auto cubic = [&](double s) {
        const double s2 = s * s, s3 = s2 * s;
        return p0 * (2 * s3 - 3 * s2 + 1) + p1 * (3 * s2 - 2 * s3) + p2 * (s3 - 2 * s2 + s) + p3 * (s3 - s2);
    };
    // Slides from the cubic at the fraction toward the cubic at a quarter of it: at 0.5, half of
    // cubic(0.5) and half of cubic(0.125).
    return cubic(fraction) + fraction * (cubic(fraction / 4) - cubic(fraction));
}

Vec3 turbulence_displacement(const TurbulenceParameters& turbulence, const Vec3& point) {
    const Vec3 offset = point - turbulence.origin;
    const Vec3 at{offset.x * turbulence.freq.x, offset.y * turbulence.freq.y, offset.z * turbulence.freq.z};
    const std::span<const float> curve = turbulence.curve.values;
    if (curve.empty())
        return turbulence.weight * (noise_turbulence(at.x, at.y, at.z) * turbulence.amplitude);
    if (!turbulence.curve.per_axis) {
        const double mean = (curve_sample(at.x, curve) + curve_sample(at.y, curve) + curve_sample(at.z, curve)) / 3;
        return turbulence.weight * (mean * turbulence.amplitude);
    }

    // The values for x, y and z follow one another: of 12, y reads those from 4 to 7. With fewer
    // than three, each part is empty and gives 0.
    const std::size_t third = curve.size() / 3;
    Vec3 displacement;
    for (int axis = 0; axis < 3; ++axis)
        displacement[axis] = turbulence.weight[axis] * curve_sample(at[axis], curve.subspan(axis * third, third));
    return displacement * turbulence.amplitude;
}

ShadingBlock turbulence_eval(RayState& ray, const TurbulenceNode& node, bool shadow_eval) {
    const Vec3 hit_point = ray.hit_point;
    if (node.amplitude != 0)
        ray.hit_point += turbulence_displacement(node, hit_point);
    const ShadingBlock block = shader_eval(ray, node.child.get(), shadow_eval);
    // Restored from the copy, so that a sibling evaluated next and the lighting see the true
    // point.
    ray.hit_point = hit_point;
    return block;
}

ShadingBlock checker_eval(RayState& ray, const CheckerNode& node, bool shadow_eval) {
    const double weight = checker_weight(node, ray.hit_point);
    // Without blending, any weight but 0 selects the second child, and the other child's bump has
    // no effect.
    if (weight == 0 || !(node.smoothed && node.has_curves()))
        return shader_eval(ray, (weight == 0 ? node.child : node.child2).get(), shadow_eval);
    // A bump in the first child turns the normal that the second one sees, also where only the second one shows.
    const ShadingBlock first = shader_eval(ray, node.child.get(), shadow_eval);
    const ShadingBlock second = shader_eval(ray, node.child2.get(), shadow_eval);
    return weight == 1 ? second : checker_blend(weight, first, second);
}

ShadingBlock map_eval(RayState& ray, const MapNode& node, bool shadow_eval) {
    // Evaluated before the child, so the child sees the normal as this map's bump leaves it. An
    // opaque texel hides the child, which is then not evaluated at all.
    const std::optional<RgbColour> texel = magicmap_eval(ray, node);
    if (texel && !(node.own.flags & SB_TRANSPARENT))
        return magicmap_paint(node, *texel);
    const ShadingBlock child = shader_eval(ray, node.child.get(), shadow_eval);
    return texel ? magicmap_glaze(node, *texel, child, shadow_eval) : child;
}

} // namespace

ShadingBlock shader_eval(RayState& ray, const PropNode* node, bool shadow_eval) {
    if (!node)
        return {};
    switch (node->kind) {
    case PropKind::leaf: return node->as<LeafNode>()->block;
    case PropKind::checker: return checker_eval(ray, *node->as<CheckerNode>(), shadow_eval);
    case PropKind::magicmap: return map_eval(ray, *node->as<MapNode>(), shadow_eval);
    case PropKind::turbulence: return turbulence_eval(ray, *node->as<TurbulenceNode>(), shadow_eval);
    }
    return {};
}
