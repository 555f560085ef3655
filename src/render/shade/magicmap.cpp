/*
 * Lays an image over a surface and merges the texel it finds with the shading of the map.
 * magicmap_eval takes a hit through map_project to a point on the image's plane, through map_tile
 * to a share of the tile on each axis, and from there to a texel, which the colour key may reject.
 * A bump then turns the normal of the ray itself, so an empty result does not mean that the ray is
 * unchanged. The texel goes on to magicmap_paint, which covers the surface, or to magicmap_glaze,
 * which lets a child show through.
 */
#include "render/shade/magicmap.h"

#include "foundation/math/numeric.h"
#include "render/shade/colour_math.h"
#include "scene/material/textures.h"

#include <numbers>

namespace {

/// A hit as the projections see it.
struct MapOffset {
    Vec3 whole;        ///< From the map's origin.
    double u, v, away; ///< The same along the image's axes and along the projection axis.
};

/// The distance from the map's plane continues the picture outward, over faces that turn away from the map.
std::optional<MapPoint> map_project_plane(const MapParameters& map, const MapOffset& offset, const Vec3& normal) {
    constexpr double edge_on = 0.0001, face_on = 0.99, in_plane = 0.001;
    const double facing = std::abs(dot(normal, map.proj_axis)), distance = std::abs(offset.away);
    if (facing >= face_on) {
        // A face parallel to the map but off its plane shows the picture only if the map repeats
        // along some axis.
        if (distance > in_plane && !(map.map_flags & (MAP_REPEAT_U | MAP_REPEAT_V)))
            return std::nullopt;
        return MapPoint{offset.u, offset.v};
    }
    if (map.map_flags & MAP_FACING_ONLY)
        return std::nullopt;

    double unfolded = distance > in_plane ? distance : 0;
    if (facing >= edge_on) {
        const double within_plane = length(offset.whole - map.proj_axis * offset.away);
        // Blends two measures by how far the face is turned. With 3 within the plane, 4 away from
        // it and a facing of 0.5, this is (5 - 3) * 0.5 + 0.5 * 4 = 3.
        unfolded = (length(offset.whole) - within_plane) * facing + (1 - facing) * distance;
    }
    const auto outward = [&](double position, const Vec3& axis) {
        const double shift = dot(axis, normal) * unfolded;
        // The shift may have either sign, but the result moves away from the origin: -2 with a
        // shift of 0.5 or of -0.5 becomes -2.5.
        return shift * position > 0 ? position + shift : position - shift;
    };
    return MapPoint{outward(offset.u, map.u_turned), outward(offset.v, map.v_turned)};
}

/// The arc around a cylinder along `axis` that ends `across` and `away` from the map's origin.
double cylinder_arc(const MapParameters& map, const Vec3& axis, const Vec3& normal, double across, double away) {
    const double cosine = dot(normalised(normal - axis * dot(normal, axis)), map.proj_axis);
    // At a cosine of 1 the sine below would be 0. The negation also catches a cosine that is not a
    // number.
    if (!(std::abs(cosine) < 1))
        return across;
    const double angle = std::acos(cosine);
    // The distance from the origin is taken as a chord, and chord / (2 sin(angle / 2)) is the
    // radius: a chord of 10 over a right angle gives an arc of about 11.1.
    const double arc = std::sqrt(across * across + away * away) * angle / (2 * std::sin(angle / 2));
    return across < 0 ? -arc : arc;
}

// The picture bends along u, around the v axis; v stays straight.
MapPoint map_project_cyl_u(const MapParameters& map, const MapOffset& offset, const Vec3& normal) {
    return {cylinder_arc(map, map.v_turned, normal, offset.u, offset.away), offset.v};
}

MapPoint map_project_cyl_v(const MapParameters& map, const MapOffset& offset, const Vec3& normal) {
    return {offset.u, cylinder_arc(map, map.u_turned, normal, offset.v, offset.away)};
}

MapPoint map_project_sphere(const MapParameters& map, const MapOffset& offset, const Vec3& normal) {
    const double facing = std::abs(dot(map.proj_axis, normal));
    const double angle = facing < 0.0001 ? std::numbers::pi / 2 : facing > 0.999 ? 0 : std::acos(facing);
    // A true arc would divide by the sine; stored shaders are sized for the cosine.
    const double reach = length(offset.whole) * (angle == 0 ? 1 : angle / (2 * std::cos(angle / 2)));
    const double sideways = std::sqrt(offset.u * offset.u + offset.v * offset.v);
    // Straight above or below the origin there is no direction to scale, and the division would be
    // by 0.
    if (sideways == 0)
        return {reach, 0};
    return {reach * offset.u / sideways, reach * offset.v / sideways};
}

bool map_colour_key(const MapParameters& map, RgbColour texel) {
    const RgbColour &from = map.key_from, &to = map.key_to;
    if (((map.map_flags & MAP_KEY_FROM) && texel == from) || ((map.map_flags & MAP_KEY_TO) && texel == to))
        return true;
    // A range needs both end colours as well as its own flag; MAP_KEY_RANGE alone rejects nothing.
    // The ends may stand in either order, channel by channel.
    constexpr int range_flags = MAP_KEY_FROM | MAP_KEY_TO | MAP_KEY_RANGE;
    const auto between = [](int value, int one, int other) {
        return value >= std::min(one, other) && value <= std::max(one, other);
    };
    return (map.map_flags & range_flags) == range_flags && between(texel.r, from.r, to.r) &&
           between(texel.g, from.g, to.g) && between(texel.b, from.b, to.b);
}

/// Clockwise when the axis points at the viewer, like matrix_rotation.
Vec3 vec_rotate_deg(const Vec3& vector, const Vec3& axis, int degrees) {
    const SinCos turn = util_sincos_deg(degrees);
    // Rodrigues' formula, which needs a unit axis. Taking the cross product as vector by axis, not
    // axis by vector, is what makes the turn clockwise.
    return vector * turn.cos + axis * ((1 - turn.cos) * dot(axis, vector)) + cross(vector, axis) * turn.sin;
}

void magicmap_bump(Vec3& normal, const MapParameters& map, TexGradient gradient) {
    const auto tilt = [&](int slope, const Vec3& axis) {
        const double amount = slope * map.bump / 255;
        // Slight slopes leave the normal alone. An amount of 0.5 turns it by 45 degrees, and from
        // 1 on it stays at 90.
        if (std::abs(slope) > 2 && std::abs(amount) > 0.02)
            normal = vec_rotate_deg(normal, axis, static_cast<int>(std::clamp(amount, -1.0, 1.0) * 90));
    };
    tilt(gradient.gx, map.v_turned);
    // Turns the normal that the first tilt has left, so swapping the two calls would change the
    // result.
    tilt(gradient.gy, map.u_turned);
}

RgbColour colour_mul_add(RgbColour add, RgbColour a, RgbColour b) {
    return colour_clamped(add + colour_product(a, b));
}

/// Mid grey is the neutral tint, so that a tint can also brighten.
RgbColour tinted(const MapParameters& map, RgbColour texel) {
    // With a tint of 128, a texel of 100 gives 200 * 128 >> 8 = 100. White on white gives 508, so
    // callers have to clamp.
    return colour_product(texel + texel, map.own.diffuse);
}

} // namespace

std::optional<MapPoint> map_project(const MapParameters& map, const Vec3& point, const Vec3& normal) {
    const Vec3 whole = point - map.origin;
    const MapOffset offset{whole, dot(whole, map.u_turned), dot(whole, map.v_turned), dot(whole, map.proj_axis)};
    switch (map.projection) {
    case MapProjection::cylinder_u: return map_project_cyl_u(map, offset, normal);
    case MapProjection::cylinder_v: return map_project_cyl_v(map, offset, normal);
    case MapProjection::sphere: return map_project_sphere(map, offset, normal);
    // Neither the distance nor the normal counts here: the picture runs straight through along the
    // projection axis.
    case MapProjection::flat: return MapPoint{offset.u, offset.v};
    case MapProjection::plane: break;
    }
    return map_project_plane(map, offset, normal);
}

std::optional<double> map_tile(double position, double size, double anchor, double gap, bool repeat) {
    if (!(size > 0))
        return std::nullopt;
    // The anchor is the place of the map's origin within the tile, as a share of its size.
    double from_edge = position + anchor * size;
    if (repeat && (from_edge < 0 || from_edge > size)) {
        const double period = size + gap;
        if (period == 0)
            return std::nullopt;
        const double periods = from_edge / period;
        // Wraps into one period, and a negative position gets a whole period added. With a size of
        // 10 and a gap of 2, -3 becomes 0.75 * 12 = 9, a share of 0.9, while 11 falls in the gap
        // and yields nothing below.
        from_edge = (periods - std::trunc(periods) + (periods < 0)) * period;
    }
    if (from_edge >= 0 && from_edge <= size)
        return from_edge / size;
    return std::nullopt;
}

std::optional<RgbColour> magicmap_eval(RayState& ray, const MapParameters& map) {
    const int flags = map.map_flags;
    if (!map.tex || !map.tex->loaded() || ((flags & MAP_BUMP_ONLY) && map.bump == 0))
        return std::nullopt;
    const std::optional<MapPoint> point = map_project(map, ray.hit_point, ray.normal);
    if (!point)
        return std::nullopt;
    const std::optional<double> u = map_tile(point->u, map.width, map.anchor_u, map.gap_u, flags & MAP_REPEAT_U);
    const std::optional<double> v = map_tile(point->v, map.height, map.anchor_v, map.gap_v, flags & MAP_REPEAT_V);
    if (!u || !v)
        return std::nullopt;

    const TexEntry& image = *map.tex;
    // The two axes have opposite defaults: u is mirrored unless its flag forbids it, v only when
    // its flag asks. In an image 100 wide, a u of 0 reads column 99.
    const int x = to_int((image.width - 1) * (flags & MAP_NO_MIRROR_U ? *u : 1 - *u));
    const int y = to_int((image.height - 1) * (flags & MAP_MIRROR_V ? 1 - *v : *v));
    const RgbColour texel = tex_texel(image, x, y);
    if (map_colour_key(map, texel))
        return std::nullopt;
    // Comes after the colour key, so that a rejected texel leaves no bump, and after the
    // projection, which needs the unbent normal.
    if (map.bump != 0)
        magicmap_bump(ray.normal, map, tex_gradient(image, x, y));
    if (flags & MAP_BUMP_ONLY)
        return std::nullopt;
    return texel;
}

ShadingBlock magicmap_paint(const MapParameters& map, RgbColour texel) {
    ShadingBlock block = map.own;
    block.diffuse = map.own.diffuse == map_neutral_tint ? texel : colour_clamped(tinted(map, texel));
    // The flag copied from the map speaks for its tint, not for the painted colour, so it is set
    // again from the result.
    block.flags = (block.flags & ~SB_DIFFUSE) | (colour_present(block.diffuse) ? SB_DIFFUSE : 0);
    return block;
}

ShadingBlock magicmap_glaze(const MapParameters& map, RgbColour texel, const ShadingBlock& child, bool shadow_eval) {
    const ShadingBlock& own = map.own;
    const RgbColour paint = tinted(map, texel);
    // What is not mixed below, such as the shininess, stays that of the child.
    ShadingBlock block = child;
    // With a transparency of 128, a child of 200 adds 200 * 128 >> 8 = 100 to the paint.
    block.diffuse = colour_mul_add(paint, child.diffuse, own.transparency);
    // Only for a shadow does the paint itself count as light let through; otherwise the child's
    // transparency is merely dimmed by the map's.
    block.transparency = colour_mul_add(shadow_eval ? paint : RgbColour{}, child.transparency, own.transparency);
    block.specular = colour_mul_add(own.specular, child.specular, own.transparency);
    block.reflection = colour_mul_add(own.reflection, child.reflection, own.transparency);
    block.glow = colour_mul_add(own.glow, child.glow, own.transparency);
    // Has to follow the mixing, since the flags copied from the child do not cover colours that
    // the map has added.
    prop_block_flags(block);
    return block;
}
