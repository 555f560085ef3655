/*
 * Turns a ray's hit into a colour from fog, the surface's block, direct light and the rays that
 * the surface sends on. Hits are coloured in shade_hit, which settles for the fog's colour or
 * calls shade_full or shade_simple. The child rays of shade_full come back to shade_hit through
 * shade_sample, which closes the recursion. Each child inherits its parent's weight and levels,
 * and a traced child hands its ray count back, so transmission and reflection run one after the
 * other. A bump may turn the normal, so shader_eval has to run before the incidence is taken.
 */
#include "render/shade/shade.h"

#include "render/shade/background.h"
#include "render/shade/colour_math.h"
#include "render/shade/fog.h"
#include "render/shade/shader_eval.h"
#include "render/trace/queries.h"

namespace {

/// A child ray whose weight is no higher in any channel is not traced.
constexpr int weight_negligible = 3;

/// What a ray does at a surface that it could pass straight through.
enum class AtGlass { trace_through, stop };

RgbColour sky_colour(const ShadeContext& context, const RayState& ray) {
    return background_colour(ray.dir, background_settings(), context.atmosphere);
}

/// The ray that a hit sends on with the given share of its colour.
RayState child_ray(const RayState& parent, const Vec3& dir, RgbColour share) {
    // The weight is a running product along the path: two surfaces that each pass half leave a
    // quarter. The levels are copied as they are, and the caller raises the one that applies.
    return {.origin = parent.hit_point,
            .dir = dir,
            .reflect_level = parent.reflect_level,
            .refract_level = parent.refract_level,
            .rays_cast = parent.rays_cast + 1,
            .weight = colour_clamped(colour_product(parent.weight, share))};
}

/// `clear` for a pane that the ray passes unbent and untinted: what shows through it is fogged along the whole line.
RgbColour transmitted_light(const ShadeContext& context, RayState& ray, const Vec3& dir, RgbColour transparency,
                            bool clear = false) {
    RayState child = child_ray(ray, dir, transparency);
    if (colour_largest(child.weight) <= weight_negligible)
        return {};
    ++child.refract_level;
    // The limit is asked of the parent, as the child's level is raised already.
    if (!context.may_transmit(ray)) {
        child.colour = sky_colour(context, child);
    } else if (!clear) {
        ray_cast_transmit(context, child, ray.face_index);
    } else if (ray_nearest_transmit(child, ray.face_index)) {
        // Moved only after the search, which has to start at the pane. With the pane at 100 cm and
        // a wall 50 cm behind it, the wall is fogged for 150 cm.
        child.origin = ray.origin;
        shade_sample(context, child);
    } else {
        child.colour = sky_colour(context, child);
    }
    // The next child counts on from here: a parent at 4 starts this one at 5, and if that ends at
    // 7, the reflected ray starts at 8.
    ray.rays_cast = child.rays_cast;

    // One more, so that clear glass passes white as white.
    const RgbColour& seen = child.colour;
    return colour_product(seen + RgbColour{seen.r > 0, seen.g > 0, seen.b > 0}, transparency);
}

RgbColour reflected_light(const ShadeContext& context, RayState& ray, double cosine, RgbColour reflection) {
    RayState child = child_ray(ray, reflected_direction(ray, cosine), reflection);
    if (colour_largest(child.weight) <= weight_negligible)
        return {};
    ++child.reflect_level;
    if (context.may_reflect(ray))
        ray_cast_reflect(context, child, ray.face_index);
    else
        child.colour = sky_colour(context, child);
    ray.rays_cast = child.rays_cast;
    return colour_product(child.colour, reflection);
}

struct Shaded {
    RgbColour colour;
    bool fog_applies = true; ///< Not to a surface that is perfectly clear: what shows through it is fogged already.
};

Shaded shade_full(const ShadeContext& context, RayState& ray, AtGlass at_glass, const ShadowRecall& shadows) {
    const bool raytracing = context.switches.switch_raytracing;
    const ShadingBlock block = shader_eval(ray, ray.tree);
    const Incidence incidence = shade_incidence(ray);
    Shaded shaded{shade_direct(context, ray, block, incidence.cosine, shadows)};

    bool reflective = block.flags & SB_REFLECTIVE;
    RgbColour reflection = block.reflection;
    if ((block.flags & SB_TRANSPARENT) && context.switches.switch_transparency) {
        const double eta = incidence.back_face ? block.refr_index : block.refr_inverse;
        if (block.refr_index == 1 || !raytracing) {
            // Behind a tinted pane the light is fogged from the pane on, and the sum is then
            // fogged over this ray's own way. A white pane skips the second step.
            shaded.fog_applies = block.transparency != colour_white;
            if (at_glass == AtGlass::stop)
                ray.filter = block.transparency;
            else
                shaded.colour += transmitted_light(context, ray, ray.dir, block.transparency, !shaded.fog_applies);
        } else if (const std::optional<Vec3> bent = refracted_direction(ray, incidence.cosine, eta)) {
            shaded.colour += transmitted_light(context, ray, *bent, block.transparency);
        } else {
            // No refracted direction exists, so the light that would have passed joins the
            // reflection, even on a surface that does not reflect by itself. The sum may exceed
            // white: child_ray clamps the weight and shade_hit the final colour.
            reflective = true;
            reflection += block.transparency;
        }
    }
    if (reflective && raytracing)
        shaded.colour += reflected_light(context, ray, incidence.cosine, reflection);
    return shaded;
}

Shaded shade_simple(const ShadeContext& context, RayState& ray) {
    const ShadingBlock block = shader_eval(ray, ray.tree);
    // smooth_normal leaves a bent normal square to the ray, where the cosine is about 0, so a
    // small fixed value stands in for it.
    double cosine = 0.001;
    if (ray.normal_flags & normal_bent)
        ray.normal = -ray.normal;
    else
        cosine = shade_incidence(ray).cosine;
    return {shade_direct(context, ray, block, cosine)};
}

AtmosphereFog hit_fog(const ShadeContext& context, const RayState& ray) {
    const Vec3 way = ray.hit_point - ray.origin;
    // The fog takes the squared distance: a way of (30, 40, 0) gives 2500, not 50.
    return atmosphere_fog(context.atmosphere, dot(way, way));
}

void shade_hit(const ShadeContext& context, RayState& ray, AtGlass at_glass, const ShadowRecall& shadows = {}) {
    const AtmosphereFog fog = hit_fog(context, ray);
    // Behind complete fog neither the material is evaluated nor any ray cast.
    if (fog.complete) {
        ray.colour = context.atmosphere.atm_colour;
        return;
    }
    const Shaded shaded =
        context.casts_rays() ? shade_full(context, ray, at_glass, shadows) : shade_simple(context, ray);
    // Clamped before the fog is mixed in, so that an overbright surface fades as white does.
    ray.colour = colour_clamped(shaded.colour);
    if (fog.factor > 0 && shaded.fog_applies)
        ray.colour = fog_blend(ray.colour, context.atmosphere.atm_colour, fog.factor);
}

void shade_traced(const ShadeContext& context, RayState& ray, bool hit) {
    if (hit)
        shade_sample(context, ray);
    else
        ray.colour = sky_colour(context, ray);
}

} // namespace

void shade_sample(const ShadeContext& context, RayState& ray, const ShadowRecall& shadows) {
    shade_hit(context, ray, AtGlass::trace_through, shadows);
}

// The ray is a copy, so a bump met here does not turn the caller's normal before the real shading.
// The colour is dropped; only what shade_direct leaves in `shadows` counts.
void shade_shadows(const ShadeContext& context, RayState ray, const ShadowRecall& shadows) {
    // The simple shading casts no shadow rays.
    if (!context.casts_rays() || hit_fog(context, ray).complete)
        return;
    const ShadingBlock block = shader_eval(ray, ray.tree);
    shade_direct(context, ray, block, shade_incidence(ray).cosine, shadows);
}

void shade_layer(const ShadeContext& context, RayState& ray) {
    // The copy without atmosphere also goes to the rays that the layer sends on, so their hits are
    // not fogged either.
    ShadeContext clear_air = context;
    clear_air.atmosphere.atm_on = false;
    // Cleared first, because shade_full sets it only where the ray would go straight on.
    ray.filter = {};
    shade_hit(clear_air, ray, AtGlass::stop);
}

void ray_cast_transmit(const ShadeContext& context, RayState& ray, int skip_face) {
    shade_traced(context, ray, ray_nearest_transmit(ray, skip_face));
}

void ray_cast_reflect(const ShadeContext& context, RayState& ray, int skip_face) {
    shade_traced(context, ray, ray_nearest_reflect(ray, skip_face));
}
