// render/shade/lighting.h: the steps of lighting a hit, which the preview and the render to a file share.
//
// The two differ in how they follow reflected and transmitted rays, not in how a surface answers the lights. A hit is
// lit by shader_eval, then shade_incidence, then shade_direct; the directions below give its child rays.
#pragma once

#include "render/trace/queries.h"
#include "render/trace/ray.h"
#include "scene/material/shading_block.h"
#include "scene/stage/environment.h"
#include "scene/stage/lights.h"
#include "scene/stage/render_settings.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>

/// No path is followed deeper than this, whatever the settings allow: each level takes stack.
constexpr int ray_depth_limit = 250;
/// Between glass and mirrors a tree can double at every level, which a depth alone does not keep in bounds.
constexpr int rays_per_sample_max = 4096;

/// Everything that shading reads besides the geometry and the materials.
struct ShadeContext {
    ShadingSwitches switches;
    std::span<const Light> lights;
    RgbColour ambient;
    int refrac = 0, reflex = 0; ///< The most transmissions and reflections on a path.
    AtmosphereSettings atmosphere;

    bool casts_rays() const { return switches != ShadingSwitches{}; }

    /// Whether a hit of this ray may trace a further ray, in place of taking the background's colour for it.
    bool may_transmit(const RayState& ray) const { return ray.refract_level < refrac && may_go_on(ray); }
    bool may_reflect(const RayState& ray) const { return ray.reflect_level < reflex && may_go_on(ray); }
    static bool may_go_on(const RayState& ray) {
        return ray.level_total() < ray_depth_limit && ray.rays_cast < rays_per_sample_max;
    }
};

/// The context of the scene as it is now. Cheap enough to take again for every row.
ShadeContext shade_context();

struct Incidence {
    double cosine = 0;      ///< Between the normal and the way back along the ray; not negative.
    bool back_face = false; ///< The normal had to be reversed.
};

/// Turns the ray's normal toward the ray.
inline Incidence shade_incidence(RayState& ray) {
    const double cosine = -dot(ray.dir, ray.normal);
    if (cosine < 0) {
        ray.normal = -ray.normal;
        return {-cosine, true};
    }
    return {cosine, false};
}

/// A hit's memory of its shadow tests: for light i, bit 8 + i says that it was tested, and bit i that it was blocked.
using ShadowCache = std::uint16_t;
constexpr int shadow_cache_lights = 8;

/// Both bits of a light; none for a light that is not cached.
constexpr ShadowCache shadow_cache_bits(int light) {
    return light >= 0 && light < shadow_cache_lights ? static_cast<ShadowCache>(0x101 << light) : 0;
}

/// The answers of a hit's shadow tests that read the shading of a face, which no ShadowCache keeps, for the lights that
/// one holds: light that comes through glass arrives tinted, and its tint is part of the answer. With the cache, it
/// tells the shadows of two hits apart.
struct ShadowPrint {
    /// Those answers as a cache would hold them in the low 16 bits, and above them bit 16 + i where light i arrives
    /// through faces that tint it by tints[i], packed as a pixel. The tints of other lights mean nothing.
    std::uint32_t answers = 0;
    std::array<Pixel, shadow_cache_lights> tints;

    static constexpr int tinted_shift = 16;

    void clear() { answers = 0; }

    friend bool operator==(const ShadowPrint& a, const ShadowPrint& b) {
        if (a.answers != b.answers)
            return false;
        for (std::uint32_t rest = a.answers >> tinted_shift; rest != 0; rest &= rest - 1)
            if (const int light = std::countr_zero(rest); a.tints[light] != b.tints[light])
                return false;
        return true;
    }
};

/// What the preview keeps of a hit's shadow tests, and learns of what they read.
struct ShadowRecall {
    ShadowCache* cache = nullptr;
    MaterialSet* shading_read = nullptr; ///< Gains each material whose shading a shadow test reads.
    MaterialSet* stopped_by = nullptr;   ///< Gains each material whose opaque faces a shadow test found in the way.
    ShadowPrint* print = nullptr;        ///< Gains the answers that the cache does not keep.
};

/// Glow, ambient, diffuse and specular light, with shadows when the switch is on; not yet limited to 255. With a cache,
/// a light that was found clear or blocked only by the faces in the way is not tested again; one whose answer read the
/// shading of a face, such as a tint of glass, always is, since an edit of that material may change it.
RgbColour shade_direct(const ShadeContext& context, const RayState& ray, const ShadingBlock& block, double cosine,
                       const ShadowRecall& recall = {});

/// The colour of a point in a wireframe, which has no eye and no shadows: both sides of a face are lit, and a highlight
/// lies where the light falls squarely. The diffuse colour counts twice, which keeps the lines dark on a light ground.
RgbColour shade_wire(const ShadeContext& context, Vec3 point, Vec3 normal, const ShadingBlock& block);

/// The unit direction of the mirrored ray.
inline Vec3 reflected_direction(const RayState& ray, double cosine) {
    return normalised(ray.dir + ray.normal * (2 * cosine));
}

/// The direction of the ray bent by the ratio of indices `eta`, not normalised; none on total internal reflection.
inline std::optional<Vec3> refracted_direction(const RayState& ray, double cosine, double eta) {
    const double cosine2_inside = 1 - (1 - cosine * cosine) * eta * eta;
    if (cosine2_inside < 0)
        return std::nullopt;
    return ray.dir * eta - ray.normal * (std::sqrt(cosine2_inside) - eta * cosine);
}
