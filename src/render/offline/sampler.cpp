/*
 * Turns scanned rows of faces into colours for the two renderers. After start, a caller repeats
 * scan_next_row, shading, scan_compose_layers and output_row, and the steps pass their results on
 * in a SampleRow. Primary rays come from primary_ray, which asks the host at intervals whether to
 * go on and keeps a refusal in stopped_ until scan_next_row reads it. The shade context is copied
 * once a row, so a row is shaded under one set of switches.
 */
#include "render/offline/sampler.h"

#include "render/shade/background.h"
#include "render/shade/colour_math.h"
#include "render/shade/shade.h"
#include "render/trace/kernels.h"
#include "render/trace/octree.h"
#include "scene/geometry/geometry.h"
#include "scene/stage/camera.h"

namespace {

constexpr int samples_per_tick = 800;

/// The top byte of a sample that no surface covers.
constexpr int uncovered = 255;

/// A picture one pixel wide or high has no room for samples between its pixels.
int sample_spacing(const OfflinePicture& picture) {
    // The result is the step from one pixel to the next: level 2 gives 3, so samples 0, 3 and 6
    // fall on pixels.
    return picture.width > 1 && picture.height > 1 ? std::clamp(picture.antialias, 0, render_antialias_max) + 1 : 1;
}

/// The picture keeps a view of its own, so that the preview's stays in force for whatever the host's events do.
ViewTransform render_sampling_setup(const OfflinePicture& picture, int spacing) {
    // No samples lie beyond the last pixel, hence the + 1: 4 pixels at a spacing of 3 make (4 - 1)
    // * 3 + 1 = 10 samples, 0 to 9. The aspect is that of the pixels, not of the samples.
    const ViewTransform picture_view{.aspect = static_cast<double>(picture.width) / picture.height,
                                     .raster_width = (picture.width - 1) * spacing + 1,
                                     .raster_height = (picture.height - 1) * spacing + 1};
    // view_build and background_prepare are not handed a view, so the picture's must be the global
    // one while they run. The second exchange restores the preview's and returns the one just
    // built.
    const ViewTransform preview_view = std::exchange(view_transform(), picture_view);
    view_build(picture.bottom_up);
    background_prepare();
    return std::exchange(view_transform(), preview_view);
}

// A filter of 255 is a case of its own because the shift would darken what lies behind: 255 * 200
// >> 8 is 199. A filter of 128 lets 100 of 200 through, and the sum with the surface's own light
// stops at 255.
int layer_channel(int surface, int filter, int behind) {
    return std::min(surface + (filter == 255 ? behind : filter * behind >> 8), 255);
}

} // namespace

// A row of pixels draws on the row above it, so a picture that is resumed starts one row early and has no seam.
Sampler::Sampler(const OfflinePicture& picture, const OfflineHost& host)
    : host_(host), width_(picture.width), spacing_(sample_spacing(picture)),
      view_(render_sampling_setup(picture, spacing_)), eye_(camera().eye), from_eye_{.origin = eye_}, scanner_(view_),
      first_sample_row_(view_.raster_height - 1 - std::max(picture.first_row - 1, 0) * spacing_),
      leading_in_(picture.first_row > 0) {}

bool Sampler::start() {
    if (!scanner_.render_bucket_pass(host_.bucket_progress))
        return false;
    while (shade_context().casts_rays() && !octree_build_step())
        if (!host_.tick())
            return false;
    // Rows above the first one wanted cannot be jumped over, since edges that begin there may
    // reach further down. With 9 sample rows, a spacing of 2 and first_row 3, first_sample_row_ is
    // 8 - 2 * 2 = 4, so rows 8 to 5 are skipped.
    while (scanner_.next_row() > first_sample_row_) {
        if (!host_.tick())
            return false;
        scanner_.skip_row();
    }
    return true;
}

bool Sampler::scan_next_row(SampleRow& samples) {
    if (stopped_ || !host_.row_progress(first_sample_row_ - scanner_.next_row(), first_sample_row_ + 1))
        return false;
    // Copied after row_progress, in which the host may change the switches.
    context_ = shade_context();
    shadows_ = shadows_cast(context_);
    // Must precede scan_row, which puts newly reached triangles in the opaque or the transparent
    // list by the material flag set here.
    scanner_.scan_lists_sort(context_.switches);
    scanner_.scan_row(samples);
    return true;
}

inline RayState Sampler::primary_ray(const Vec3& dir, int face) {
    // Layers and shadow tests count towards the tick too, as they also take their rays here.
    if (++samples_since_tick_ == samples_per_tick) {
        samples_since_tick_ = 0;
        // Or-ed, so that a later consent cannot undo a refusal.
        stopped_ |= !host_.tick();
    }
    RayState ray = from_eye_;
    ray.dir = dir;
    ray.face_index = face;
    if (face != no_face)
        ray_hit_on_face(ray);
    return ray;
}

inline RayState Sampler::primary_ray(const SampleRow& samples, int column, int face) {
    return primary_ray(ray_direction_span(column, samples.row, view_), face);
}

Vec3 Sampler::shade_surface(SampleRow& samples, int column) {
    const Vec3 dir = ray_direction_span(column, samples.row, view_);
    RayState ray = primary_ray(dir, samples.faces[column]);
    // scan_row resets the shadow caches but not the prints. Without this, lit_as_neighbours could
    // compare with a print left from an earlier row, even on background.
    samples.prints[column].clear();
    if (ray.face_index == no_face) {
        const RgbColour sky = background_colour(ray.dir, background_settings(), context_.atmosphere);
        samples.colours[column] = make_pixel(sky.r, sky.g, sky.b, uncovered);
    } else {
        shade_sample(context_, ray, {.cache = &samples.shadows[column], .print = &samples.prints[column]});
        samples.colours[column] = to_pixel(ray.colour);
    }
    return dir;
}

Sampler::Shadows Sampler::shadows_cast(const ShadeContext& context) {
    Shadows cast = Shadows::none;
    for (int index = 0; index < std::ssize(context.lights) && context.switches.switch_shadows; ++index) {
        const Light& light = context.lights[index];
        // The last casting light decides. Indexes rise, so once a light at shadow_cache_lights or
        // beyond has set some_unrecorded, no later one can set it back to recorded.
        if (light.casts_shadows && (light.flags & LIGHT_ON))
            cast = index < shadow_cache_lights ? Shadows::recorded : Shadows::some_unrecorded;
    }
    return cast;
}

// The column needs a neighbour on both sides, both already shaded, because their caches and prints
// are compared with its own.
bool Sampler::lit_as_neighbours(SampleRow& samples, int column) {
    const int face = samples.faces[column];
    if (face != samples.faces[column - 1] && face != samples.faces[column + 1])
        return false;
    if (face == no_face || shadows_ == Shadows::none)
        return true;
    // Some light's shadow would be missing from the comparison, so the caller has to shade the
    // sample.
    if (shadows_ == Shadows::some_unrecorded)
        return false;
    RayState ray = primary_ray(samples, column, face);
    ShadowCache& cache = samples.shadows[column];
    ShadowPrint& print = samples.prints[column];
    print.clear();
    shade_shadows(context_, ray, {.cache = &cache, .print = &print});
    const auto lit_as = [&](int other) { return cache == samples.shadows[other] && print == samples.prints[other]; };
    return lit_as(column - 1) && lit_as(column + 1);
}

void Sampler::scan_compose_layers(SampleRow& samples, int column) {
    if (samples.layer_heads[column] != end_of_chain)
        scan_compose_layers(samples, column, ray_direction_span(column, samples.row, view_));
}

void Sampler::scan_compose_layers(SampleRow& samples, int column, const Vec3& dir) {
    // The chain runs from the farthest layer to the nearest, each laid over the result so far, so
    // the sample must have its surface colour first. Alpha shrinks by the layer's largest filter:
    // 255 behind a filter of 128 becomes 255 * 128 >> 8 = 127, while an opaque 0 stays 0.
    Pixel& pixel = samples.colours[column];
    for (int layer = samples.layer_heads[column]; layer != end_of_chain; layer = samples.layers[layer].next) {
        RayState ray = primary_ray(dir, samples.layers[layer].face);
        shade_layer(context_, ray);
        pixel = make_pixel(layer_channel(ray.colour.r, ray.filter.r, pixel_red(pixel)),
                           layer_channel(ray.colour.g, ray.filter.g, pixel_green(pixel)),
                           layer_channel(ray.colour.b, ray.filter.b, pixel_blue(pixel)),
                           pixel_alpha(pixel) * colour_largest(ray.filter) >> 8);
    }
}

void Sampler::fetch_ahead(const SampleRow& samples, int next, int after_next) const {
    // Only the indexes are fetched this early, so that reading them below, once this sample is the
    // next one, need not wait for memory.
    if (after_next >= 0) {
        __builtin_prefetch(&samples.faces[after_next]);
        __builtin_prefetch(&samples.layer_heads[after_next]);
    }
    if (next < 0)
        return;
    if (const int face = samples.faces[next]; face != no_face)
        __builtin_prefetch(&face_store()[face]);
    if (const int layer = samples.layer_heads[next]; layer != end_of_chain)
        __builtin_prefetch(&samples.layers[layer]);
}

// The first row of a resumed picture is dropped and reported as a success without calling the
// host. The exchange clears the flag, so this happens once.
bool Sampler::output_row(std::span<const Pixel> row) {
    return std::exchange(leading_in_, false) || host_.output_row(row);
}
