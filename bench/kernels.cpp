// kernels.cpp: the inner loops of the renderer, each on its own, on a field of spheres.

#include "render/trace/kernels.h"
#include "foundation/math/noise.h"
#include "render/trace/octree.h"
#include "render/trace/queries.h"
#include "scene/geometry/geometry.h"
#include "support/render/scene_builder.h"

#include <benchmark/benchmark.h>

namespace {

// A sphere of radius 35 stands in the middle of each cell of this size, which leaves 30 between
// neighbours for rays to pass through.
constexpr double spacing = 100;

/// Returns the length of the field's side. A sphere has about 500 faces.
double build_field(std::int64_t spheres_a_side) {
    SceneBuilder scene;
    const int material = scene.material(ShadingBlock{.diffuse = {200, 200, 200}});
    for (int x = 0; x < spheres_a_side; ++x)
        for (int z = 0; z < spheres_a_side; ++z)
            scene.sphere(material, {(x + 0.5) * spacing, 50, (z + 0.5) * spacing}, 35);
    return static_cast<double>(spheres_a_side) * spacing;
}

/// Points on the ground, row by row as the pixels of a picture come.
Vec3 ground_point(unsigned count, double side) {
    // The grid has 1024 by 1024 points and starts again after the last. With a side of 100, count
    // 1500 is column 476 of row 1, or x = 46.5 and z = 0.098.
    constexpr unsigned samples = 1024;
    return Vec3{static_cast<double>(count % samples), 0, static_cast<double>(count / samples % samples)} *
           (side / samples);
}

const Vec3 slanting = normalised(Vec3{0.6, 0.5, 0.3});

void triangle_test(benchmark::State& state) {
    SceneBuilder scene;
    scene.triangle(scene.material(ShadingBlock{}), {0, 10, 0}, {spacing, 10, 0}, {0, 10, spacing});
    // On its way up to y = 10 a slanting ray moves 12 in x and 6 in z, so it hits where x + z is
    // at most 82. About a third of the rays do, and both outcomes are timed.
    const Triangle face = face_store()[0];
    for (unsigned count = 0; state.KeepRunning(); ++count)
        benchmark::DoNotOptimize(ray_triangle_hit(face, ground_point(count, spacing), slanting, ray_unbounded));
}
BENCHMARK(triangle_test);

void nearest_hit(benchmark::State& state) {
    const double side = build_field(state.range());
    // Asked for ahead of the loop, so that building the tree stays out of the measured time.
    octree();
    for (unsigned count = 0; state.KeepRunning(); ++count) {
        RayState ray{.origin = ground_point(count, side), .dir = slanting};
        benchmark::DoNotOptimize(ray_nearest_reflect(ray, no_face));
    }
}
// The arguments are spheres a side: 16 and 1024 spheres, or about 8,000 and 512,000 faces.
BENCHMARK(nearest_hit)->Arg(4)->Arg(32);

void shadow_ray(benchmark::State& state) {
    const double side = build_field(state.range());
    octree();
    for (unsigned count = 0; state.KeepRunning(); ++count)
        benchmark::DoNotOptimize(shadow_test({.origin = ground_point(count, side), .dir = slanting}));
}
BENCHMARK(shadow_ray)->Arg(4)->Arg(32);

void cluster_build(benchmark::State& state) {
    build_field(state.range());
    while (state.KeepRunning()) {
        octree_invalidate();
        octree();
    }
    // Makes the reported rate one of faces per second.
    state.SetItemsProcessed(state.iterations() * face_total());
}
BENCHMARK(cluster_build)->Arg(32)->Unit(benchmark::kMillisecond);

void turbulence(benchmark::State& state) {
    for (unsigned count = 0; state.KeepRunning(); ++count) {
        const Vec3 point = ground_point(count, spacing);
        benchmark::DoNotOptimize(noise_turbulence(point.x, point.y, point.z));
    }
}
BENCHMARK(turbulence);

} // namespace
