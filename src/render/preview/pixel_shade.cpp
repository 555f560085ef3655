#include "render/preview/pixel_shade.h"

#include "render/preview/hit_records.h"
#include "render/preview/reshade.h"
#include "render/shade/background.h"
#include "render/shade/colour_math.h"
#include "render/shade/fog.h"
#include "render/shade/shader_eval.h"
#include "render/trace/kernels.h"
#include "render/trace/queries.h"
#include "scene/stage/camera.h"
#include "scene/stage/view.h"

namespace {

/// What tells a hit's two child rays apart.
struct Branch {
    std::int32_t HitRecord::*child;
    std::uint8_t stale, left_scene; ///< HIT_* flags
    int RayState::*level;
    bool (ShadeContext::*may_follow)(const RayState&) const;
    bool (*trace)(RayState&, int skip_face);
};

constexpr Branch transmitted{&HitRecord::transmitted,     HIT_TRANS_STALE,
                             HIT_TRANS_BACKGROUND,        &RayState::refract_level,
                             &ShadeContext::may_transmit, ray_nearest_transmit};
constexpr Branch reflected{&HitRecord::reflected,      HIT_REFL_STALE,
                           HIT_REFL_BACKGROUND,        &RayState::reflect_level,
                           &ShadeContext::may_reflect, ray_nearest_reflect};

/// A record while it is shaded. It is a copy, because shading its children may page the store out.
struct Hit {
    explicit Hit(int record_index)
        : index(record_index), record(hit_record_get(index)), ray(hit_record_unpack(record)) {}

    int index;
    HitRecord record;
    RayState ray;
};

void inherit_levels(RayState& child, const RayState& parent, const Branch& branch) {
    child.reflect_level = parent.reflect_level;
    child.refract_level = parent.refract_level;
    ++(child.*branch.level);
}

void retrace(Hit& hit, const Branch& branch, Vec3 direction) {
    RayState ray{.origin = hit.ray.hit_point, .dir = direction};
    inherit_levels(ray, hit.ray, branch);
    hit.record.flags &= ~(branch.stale | branch.left_scene);
    if (!branch.trace(ray, hit.record.polygon)) {
        hit.record.flags |= branch.left_scene;
        return;
    }
    std::int32_t& index = hit.record.*branch.child;
    if (index == hit_none)
        index = hit_record_new();
    HitRecord child = hit_record_get(index);
    hit_record_pack(ray, child);
    hit_record_put(index, child);
}

class PixelShader {
public:
    PixelShader(const ShadeContext& context, int pixel) : context_(context), pixel_(pixel) {}

    /// The sky seen from `from`, through the fog boxes in the way.
    RgbColour background(Vec3 from, Vec3 direction) const {
        constexpr double sky_distance = 1e30;
        background_bitmap().set(pixel_);
        const RgbColour sky = background_colour(direction);
        if (fog_boxes().empty())
            return sky;
        return fog_boxes_blend(
            fog_boxes_segment({.origin = from, .dir = direction, .hit_point = from + direction * sky_distance}), sky);
    }

    RgbColour pixel_shade_tree(Hit& hit);

    /// Enters the pixel in the bitmaps of the materials whose shading its shadow rays read, such as the glass that
    /// tints a light, and in the shadow bitmaps of those whose opaque faces blocked one.
    void shadow_dependencies_mark() const {
        shading_read_.each([&](int material) { pixel_dependency_mark(pixel_, material); });
        stopped_by_.each([&](int material) { pixel_shadow_mark(pixel_, material); });
    }

private:
    struct Surface {
        RgbColour colour;
        /// It lets the ray through unbent and untinted, so what shows through it brings the fog of the whole line.
        bool clear = false;
    };

    Surface shade_surface(Hit& hit);
    struct Behind {
        RgbColour colour;
        bool fogged = false; ///< It is a surface, whose air and fog were measured from the given point.
    };
    Behind follow(Hit& hit, const Branch& branch, Vec3 direction, Vec3 air_from);

    const ShadeContext& context_;
    int pixel_;
    int hits_left_ = rays_per_sample_max;
    MaterialSet shading_read_, stopped_by_;
};

RgbColour PixelShader::pixel_shade_tree(Hit& hit) {
    pixel_dependency_mark(pixel_, hit.record.material);
    if (fog_boxes().empty() && !context_.atmosphere.atm_on)
        return shade_surface(hit).colour;

    const FogSegment boxes = fog_boxes_segment(hit.ray);
    const Vec3 path = hit.ray.hit_point - hit.ray.origin;
    const AtmosphereFog air =
        atmosphere_fog(context_.atmosphere, boxes.touched() ? boxes.nearest() * boxes.nearest() : dot(path, path));
    if (air.complete)
        return context_.atmosphere.atm_colour;

    const Surface surface = boxes.hides_surface ? Surface{} : shade_surface(hit);
    if (surface.clear)
        return surface.colour;
    const RgbColour colour = fog_boxes_blend(boxes, surface.colour);
    return air.factor > 0 ? fog_blend(colour, context_.atmosphere.atm_colour, air.factor) : colour;
}

PixelShader::Surface PixelShader::shade_surface(Hit& hit) {
    RayState& ray = hit.ray;
    const ShadingBlock block = shader_eval(ray, ray.tree);
    const Incidence incidence = shade_incidence(ray);
    Surface surface{
        shade_direct(context_, ray, block, incidence.cosine, {&hit.record.shadow_cache, &shading_read_, &stopped_by_})};

    const bool raytracing = context_.switches.switch_raytracing;
    bool reflects = raytracing && block.flags & SB_REFLECTIVE;
    RgbColour reflection = block.reflection;
    if (context_.switches.switch_transparency && block.flags & SB_TRANSPARENT) {
        std::optional<Vec3> direction = ray.dir;
        const bool straight = !raytracing || block.refr_index == 1;
        if (!straight) {
            const double eta = incidence.back_face ? block.refr_index : block.refr_inverse;
            if ((direction = refracted_direction(ray, incidence.cosine, eta)))
                direction = normalised(*direction);
        }
        if (direction) {
            const bool untinted = block.transparency == colour_white;
            const Behind behind =
                follow(hit, transmitted, *direction, straight && untinted ? ray.origin : ray.hit_point);
            surface.clear = straight && untinted && behind.fogged;
            surface.colour +=
                untinted ? behind.colour : colour_product(behind.colour + RgbColour{1, 1, 1}, block.transparency);
        } else {
            reflects = true;
            reflection += block.transparency;
        }
    }
    if (reflects)
        surface.colour += colour_product(
            follow(hit, reflected, reflected_direction(ray, incidence.cosine), ray.hit_point).colour, reflection);

    hit_record_put(hit.index, hit.record);
    surface.colour = colour_clamped(surface.colour);
    return surface;
}

/// The child's air and fog are measured from `air_from`.
PixelShader::Behind PixelShader::follow(Hit& hit, const Branch& branch, Vec3 direction, Vec3 air_from) {
    // A branch that cannot be followed stays stale, and is traced once it can.
    if (!(context_.*branch.may_follow)(hit.ray) || hits_left_ == 0)
        return {background(hit.ray.hit_point, direction)};
    --hits_left_;

    const bool never_traced = hit.record.*branch.child == hit_none && !(hit.record.flags & branch.left_scene);
    if (never_traced || hit.record.flags & branch.stale)
        retrace(hit, branch, direction);
    if (hit.record.flags & branch.left_scene)
        return {background(hit.ray.hit_point, direction)};

    Hit child(hit.record.*branch.child);
    child.ray.origin = air_from;
    inherit_levels(child.ray, hit.ray, branch);
    return {pixel_shade_tree(child), true};
}

} // namespace

Pixel pixel_shade(const ShadeContext& context, int column, int row) {
    PixelShader shader(context, row * preview_frame().width + column);
    const int index = pixel_hit_index(column, row);
    if (index == hit_none)
        return to_pixel(shader.background(camera().eye, ray_direction_in_row(column, row)));
    Hit hit(index);
    const RgbColour colour = shader.pixel_shade_tree(hit);
    shader.shadow_dependencies_mark();
    return to_pixel(colour);
}

void pixel_remap(int column, int row) {
    const int index = pixel_hit_index(column, row);
    if (index == hit_none)
        return;
    // Not from the record's direction, which is rounded to floats: the hit must be the pre-pass's to the last bit.
    HitRecord record = hit_record_get(index);
    hit_record_pack(primary_hit(record.polygon, ray_direction_in_row(column, row)), record);
    hit_record_put(index, record);
}
