#include "render/shade/lighting.h"

#include "foundation/math/numeric.h"
#include "render/shade/colour_math.h"
#include "render/trace/queries.h"
#include "scene/geometry/geometry.h"

namespace {

/// A weaker highlight is not drawn.
constexpr double highlight_min = 0.003;
/// As c^n <= e^(-n (1 - c)) for c in [0, 1], a highlight is weaker than highlight_min (e^-5.8) wherever n (1 - c) is
/// at least this: most are, and they need no power.
constexpr double highlight_reach = 6;

/// One light as it arrives at a hit, before shadows.
struct Arrival {
    Vec3 toward; ///< Unit, to the light.
    double distance = 0;
    double cosine = 0; ///< With the normal.
    double attenuation = 1;
};

/// 1 up to `full`, and from there a parabola down to 0 at `none`.
double fade(double position, double full, double none) {
    if (position <= full)
        return 1;
    const double t = (position - full) / (none - full);
    return 1 - t * t;
}

/// Spares the square root for the many spots that point elsewhere. Near the cone's edge it leaves the answer open.
bool well_outside_cone(const Light& spot, const Vec3& way, double distance2) {
    const double along = dot(spot.direction, way), cone_cos = spot.cone_cos - 0.000001;
    return cone_cos > 0 && along * std::abs(along) < cone_cos * cone_cos * distance2;
}

/// How far a light is from a point, and the inverse.
struct Reach {
    double distance = 0, per_distance = 0;
};

/// The reach of lights `first` and `first + 1`, side by side: a square root and a division take long, and worked out
/// for one light at a time they would hold up its shadow ray. A light past the last is given a reach of 1.
[[gnu::always_inline]] inline std::array<Reach, 2> lights_reach(std::span<const Light> lights, int first,
                                                                const Vec3& point) {
    using Pair = double __attribute__((vector_size(16)));
    const auto distance2 = [&](int index) {
        if (index >= std::ssize(lights))
            return 1.0;
        const Vec3 way = lights[index].position - point;
        return dot(way, way);
    };
    const Pair distance{std::sqrt(distance2(first)), std::sqrt(distance2(first + 1))};
    const Pair per_distance = Pair{1, 1} / distance;
    return {Reach{distance[0], per_distance[0]}, Reach{distance[1], per_distance[1]}};
}

[[gnu::always_inline]] inline std::optional<Arrival> light_arrival(const Light& light, const Vec3& point,
                                                                   const Vec3& normal, const Reach& reach) {
    const bool directional = light.kind == LightKind::directional;
    const Vec3 way = light.position - point;
    const double facing = dot(normal, directional ? light.direction : way), distance2 = dot(way, way);
    if (!(facing > 0 && distance2 > 0) || (light.kind == LightKind::spot && well_outside_cone(light, way, distance2)))
        return std::nullopt;

    // The shadow ray of a directional light also ends at the light's position.
    const double distance = reach.distance;
    if (directional)
        return Arrival{light.direction, distance, facing};

    const double per_distance = reach.per_distance;
    Arrival arrival{way * per_distance, distance, facing * per_distance};
    if (light.flags & LIGHT_FALLOFF) {
        if (distance >= light.far)
            return std::nullopt;
        arrival.attenuation = fade(distance, light.near, light.far);
    }
    if (light.kind == LightKind::spot) {
        const double off_axis = 1 - dot(light.direction, arrival.toward), opening = 1 - light.cone_cos;
        if (off_axis > opening)
            return std::nullopt;
        arrival.attenuation *= fade(off_axis, light.softness * opening, opening);
    }
    return arrival;
}

/// An interpolated normal stands for a curved surface that bulges above the face, whose neighbours would otherwise
/// shade it in facets: the shadow ray starts on that surface.
Vec3 shadow_origin(const RayState& ray) {
    if (ray.face_index == no_face || !(ray.normal_flags & normal_smooth))
        return ray.hit_point;
    return ray.hit_point +
           ray.normal * (0.005 * std::sqrt(std::abs(double{triangle_area2(face_store()[ray.face_index])})));
}

void print_answer(ShadowPrint& print, int light, const ShadowTint& shadow) {
    const ShadowCache both = shadow_cache_bits(light);
    if (!both)
        return;
    const std::uint32_t tint_bit = std::uint32_t{1} << (ShadowPrint::tinted_shift + light);
    print.answers = (print.answers & ~(both | tint_bit)) | (shadow.blocked ? both : both & 0xFF00);
    if (shadow.tinted && !shadow.blocked) {
        print.answers |= tint_bit;
        print.tints[light] = make_pixel(shadow.filter.r, shadow.filter.g, shadow.filter.b);
    }
}

/// `origin` is worked out for the first shadow ray of a hit and kept for the others.
ShadowTint light_shadow(const ShadeContext& context, const RayState& ray, int light, const Arrival& arrival,
                        const ShadowRecall& recall, std::optional<Vec3>& origin) {
    ShadowCache* const cache = recall.cache;
    const ShadowCache both = cache ? shadow_cache_bits(light) : 0;
    const ShadowCache tested = both & 0xFF00, blocked = both & 0x00FF;
    if (both && (*cache & tested))
        return {.blocked = (*cache & blocked) != 0};

    if (!origin)
        origin = shadow_origin(ray);
    const ShadowTint shadow = shadow_test({.origin = *origin,
                                           .dir = arrival.toward,
                                           .t_max = arrival.distance,
                                           .skip_face = ray.face_index,
                                           .transparency = context.switches.switch_transparency,
                                           .light = light,
                                           .level = ray.level_total(),
                                           .shading_read = recall.shading_read,
                                           .stopped_by = recall.stopped_by});
    if (both && !shadow.read_shading)
        *cache = (*cache & ~both) | (shadow.blocked ? both : tested);
    if (recall.print && shadow.read_shading)
        print_answer(*recall.print, light, shadow);
    return shadow;
}

/// The colour of the light that is left after its shadow and its attenuation; none in full shadow.
std::optional<RgbColour> light_remaining(const Light& light, const ShadowTint& shadow, double attenuation) {
    const bool partial = light.flags & LIGHT_PARTIAL_SHADOW;
    RgbColour colour = light.colour;
    if (shadow.blocked) {
        if (!partial)
            return std::nullopt;
        attenuation *= 1 - light.shadow_strength;
    } else if (shadow.tinted) {
        RgbColour filter = shadow.filter;
        if (partial) {
            const int strength = colour_level(light.shadow_strength * 255);
            const auto weakened = [&](int channel) { return 255 - ((255 - channel) * strength >> 8); };
            filter = {weakened(filter.r), weakened(filter.g), weakened(filter.b)};
        }
        colour = colour_product(colour, filter);
    }
    return attenuation == 1 ? colour : colour_scaled(colour, attenuation);
}

/// The strength of a highlight in 256ths.
int highlight_weight(double cosine, double shininess) {
    if (cosine > 0 && cosine < 1 && (1 - cosine) * shininess >= highlight_reach)
        return 0;
    const double strength = util_fast_pow(cosine, shininess);
    return strength > highlight_min ? colour_level(strength * 256) : 0;
}

int highlight_weight(const RayState& ray, const Arrival& arrival, double shininess) {
    const double toward_eye = -dot(ray.normal * (2 * arrival.cosine) - arrival.toward, ray.dir);
    return toward_eye <= 0 ? 0 : highlight_weight(toward_eye, shininess);
}

struct LightSums {
    RgbColour diffuse, specular;
};

LightSums lights_gather(const ShadeContext& context, const RayState& ray, const ShadingBlock& block,
                        const ShadowRecall& recall) {
    LightSums sums;
    std::optional<Vec3> origin;
    std::array<Reach, 2> reach;
    for (int index = 0; index < std::ssize(context.lights); ++index) {
        if (index % 2 == 0)
            reach = lights_reach(context.lights, index, ray.hit_point);
        const Light& light = context.lights[index];
        if (!(light.flags & LIGHT_ON))
            continue;
        const std::optional<Arrival> arrival = light_arrival(light, ray.hit_point, ray.normal, reach[index % 2]);
        if (!arrival)
            continue;
        const int diffuse = block.flags & SB_DIFFUSE ? colour_level(arrival->cosine * 256) : 0;
        const int specular = block.flags & SB_SPECULAR ? highlight_weight(ray, *arrival, block.shininess) : 0;
        // No shadow ray is needed for a light that would add nothing.
        if (diffuse == 0 && specular == 0)
            continue;

        const bool shadowed = context.switches.switch_shadows && light.casts_shadows;
        const ShadowTint shadow = shadowed ? light_shadow(context, ray, index, *arrival, recall, origin) : ShadowTint{};
        if (const std::optional<RgbColour> colour = light_remaining(light, shadow, arrival->attenuation)) {
            sums.diffuse += colour_weighted(*colour, diffuse);
            sums.specular += colour_weighted(*colour, specular);
        }
    }
    return sums;
}

/// Full light gives the whole of the surface's highlight colour, which a product would not.
RgbColour highlight_colour(RgbColour surface, RgbColour light) {
    const auto channel = [](int own, int lit) { return lit >= 255 ? own : own * lit >> 8; };
    return {channel(surface.r, light.r), channel(surface.g, light.g), channel(surface.b, light.b)};
}

} // namespace

ShadeContext shade_context() {
    const RenderSettings& settings = render_settings();
    return {shading_switches(), lights(), ambient_colour(), settings.refrac, settings.reflex, atmosphere_settings()};
}

RgbColour shade_direct(const ShadeContext& context, const RayState& ray, const ShadingBlock& block, double cosine,
                       const ShadowRecall& recall) {
    RgbColour colour;
    if (block.flags & SB_GLOW)
        colour = colour_scaled(block.glow, util_fast_pow(cosine, block.glow_exp));
    if (!(block.flags & (SB_DIFFUSE | SB_SPECULAR)))
        return colour;

    const LightSums sums = lights_gather(context, ray, block, recall);
    if (block.flags & SB_DIFFUSE)
        colour += colour_product(block.diffuse, colour_clamped(sums.diffuse + context.ambient));
    if (block.flags & SB_SPECULAR)
        colour += highlight_colour(block.specular, sums.specular);
    return colour;
}

RgbColour shade_wire(const ShadeContext& context, Vec3 point, Vec3 normal, const ShadingBlock& block) {
    LightSums sums;
    std::array<Reach, 2> reach;
    for (int index = 0; index < std::ssize(context.lights); ++index) {
        if (index % 2 == 0)
            reach = lights_reach(context.lights, index, point);
        const Light& light = context.lights[index];
        if (!(light.flags & LIGHT_ON))
            continue;
        std::optional<Arrival> arrival = light_arrival(light, point, normal, reach[index % 2]);
        if (!arrival)
            arrival = light_arrival(light, point, -normal, reach[index % 2]);
        if (!arrival)
            continue;
        const RgbColour colour = colour_scaled(light.colour, arrival->attenuation);
        sums.diffuse += colour_weighted(colour, colour_level(arrival->cosine * 256));
        if (block.flags & SB_SPECULAR)
            sums.specular += colour_weighted(colour, highlight_weight(arrival->cosine, block.shininess));
    }
    const RgbColour lit = colour_product(block.diffuse, colour_clamped(sums.diffuse + context.ambient)) +
                          highlight_colour(block.specular, sums.specular);
    return colour_product(colour_clamped(lit), block.diffuse);
}
