#include "render/trace/kernels.h"

#include "scene/geometry/geometry.h"
#include "support/render/scene_builder.h"

#include <gtest/gtest.h>

namespace {

/// Turns the axes round, so that each of them gets to be the dominant one.
Vec3 cycled(Vec3 v, int turns) {
    return {v[turns % 3], v[(turns + 1) % 3], v[(turns + 2) % 3]};
}

TEST(Kernels, EdgesAndBoundsAreInsideForEveryAxisAndWinding) {
    const struct {
        Vec3 origin;
        double t_max;
        bool hits;
    } cases[] = {
        {{1, 1, -5}, 5, true},         {{1, 1, -5}, 4.999, false},  {{1, 1, -0.00001}, 9, true},
        {{1, 1, -0.000009}, 9, false}, {{1, 1, 5}, 9, false},       {{0, 2, -5}, 9, true},
        {{2, 0, -5}, 9, true},         {{2, 2, -5}, 9, true},       {{0, 0, -5}, 9, true},
        {{4, 0, -5}, 9, true},         {{-0.001, 2, -5}, 9, false}, {{2, -0.001, -5}, 9, false},
        {{2, 2.001, -5}, 9, false},
    };
    for (int turns = 0; turns < 3; ++turns) {
        SceneBuilder scene;
        const int material = scene.material(ShadingBlock{});
        const Vec3 a, b = cycled({4, 0, 0}, turns), c = cycled({0, 4, 0}, turns), along = cycled({0, 0, 1}, turns);
        scene.triangle(material, a, b, c);
        scene.triangle(material, a, c, b);
        for (const Triangle face : {face_store()[0], face_store()[1]}) {
            for (const auto& [origin, t_max, hits] : cases)
                EXPECT_EQ(ray_triangle_hit(face, cycled(origin, turns), along, t_max).has_value(), hits)
                    << "turns " << turns << " from " << origin.x << ' ' << origin.y << ' ' << origin.z;
            EXPECT_FALSE(ray_triangle_hit(face, -b, b, 9)) << "within the plane";
        }
    }
}

TEST(Kernels, AThinFaceFarOutIsMetWhereverTheRayCrossesIt) {
    SceneBuilder scene;
    // 3 mm wide and 40 m long, a million centimetres out, where its plane is kept to within a millimetre.
    const Vec3 corner{1e6, 2e5, -1e6}, along = normalised({1, 0.2, 0.7}), across = normalised(cross(along, {0, 1, 0}));
    const Vec3 narrow_end = corner + across * 0.3, far_end = corner + along * 4000;
    scene.triangle(scene.material(ShadingBlock{}), corner, narrow_end, far_end);
    const Triangle face = face_store()[0];
    const Vec3 normal = normalised(cross(far_end - corner, narrow_end - corner));

    int rays = 0;
    for (const double share_across : {-0.04, 0.04, 0.5, 0.9, 1.04})
        for (const double share_along : {0.05, 0.3, 0.6, 0.85})
            for (const double steepness : {1.0, 0.3, 0.08}) {
                // A share across beyond 0 or 1 - share_along lies outside, by a tenth of a millimetre or more.
                const double width_share = share_across * (1 - share_along);
                const Vec3 target = corner + (narrow_end - corner) * width_share + (far_end - corner) * share_along;
                const bool inside = share_across > 0 && share_across < 1;
                for (const Vec3 side : {along, across, -along}) {
                    const Vec3 dir = normalised(side - normal * (steepness * (rays % 2 ? 1 : -1)));
                    const Vec3 origin = target - dir * 3000;
                    EXPECT_EQ(ray_triangle_hit(face, origin, dir, 6000).has_value(), inside)
                        << share_across << " across, " << share_along << " along, steepness " << steepness;
                    ++rays;
                }
            }
}

/// A ray from far along a face's normal to a point inside the face.
RayState ray_onto(int face_index) {
    const Triangle face = face_store()[face_index];
    Vec3 point;
    for (int corner = 0; corner < 3; ++corner)
        point += vertex_store()[face.vtx[corner]].pos * std::array{0.7, 0.2, 0.1}[corner];
    RayState ray{.origin = point + face.unit_normal() * 50, .dir = -face.unit_normal(), .face_index = face_index};
    ray_hit_on_face(ray);
    return ray;
}

TEST(Kernels, SmoothNormalsFollowTheSphereUntilTheSmoothingAngleForbids) {
    SceneBuilder scene;
    const int material = scene.material(ShadingBlock{});
    scene.sphere(material, {}, 100);

    double smooth_error = 0, flat_error = 0;
    for (int face = 0; face < face_total(); ++face) {
        const RayState ray = ray_onto(face);
        ASSERT_EQ(ray.normal_flags, normal_smooth);
        smooth_error += length(cross(ray.normal, normalised(ray.hit_point)));
        flat_error += length(cross(ray.dir, normalised(ray.hit_point)));

        RayState searched{.origin = ray.origin, .dir = ray.dir};
        shading_normal(searched, face, ray_triangle_hit(face_store()[face], ray.origin, ray.dir, 100).value());
        ASSERT_EQ(searched.normal, ray.normal);
    }
    EXPECT_LT(smooth_error, flat_error / 2);

    material_at(material).smooth_cos = smooth_cos_none;
    normal_cache_reset();
    EXPECT_EQ(ray_onto(0).normal_flags, 0);
}

TEST(Kernels, NeighboursOfAnotherMaterialDoNotSmoothButReversedOnesDo) {
    SceneBuilder scene;
    const int own = scene.material(ShadingBlock{}), other = scene.material(ShadingBlock{});
    for (const Vec3 point : {Vec3{0, 0, 0}, Vec3{0, 10, 0}, Vec3{10, 0, 0}, Vec3{-10, 0, 3}})
        vertex_add(point);
    triangle_add(own, {0, 1, 2}, true);
    triangle_add(other, {0, 1, 3}, true);
    EXPECT_FALSE(triangle_vertex_normals(0).smoothed);

    face_store()[1].material = own;
    normal_cache_reset();
    const VertexNormalEntry entry = triangle_vertex_normals(0);
    EXPECT_TRUE(entry.smoothed);
    EXPECT_GT(dot(normalised(entry.normals[0]), face_store()[0].unit_normal()), 0.97);
    EXPECT_NE(entry.normals[0].x, 0);
    EXPECT_EQ(entry.normals[2].x, 0) << "the third corner is not shared";
}

TEST(Kernels, ACoplanarNeighbourLeavesTheFaceFlatAndAFoldedOneCountsReversedUnlessTheCosineIsMinusOne) {
    SceneBuilder scene;
    const int material = scene.material(ShadingBlock{});
    for (const Vec3 point : {Vec3{0, 0, 0}, Vec3{0, 10, 0}, Vec3{10, 0, 0}, Vec3{-10, 0, 0}, Vec3{5, 0, 0.01}})
        vertex_add(point);
    triangle_add(material, {0, 1, 2}, true);
    triangle_add(material, {0, 3, 1}, true);
    EXPECT_FALSE(triangle_vertex_normals(0).smoothed) << "a coplanar neighbour";
    EXPECT_EQ(ray_onto(0).normal_flags, 0);

    // Lies back over the face, wound the other way round.
    triangle_add(material, {0, 4, 1}, true);
    const double folded = dot(face_store()[0].unit_normal(), face_store()[2].unit_normal());
    ASSERT_LT(folded, -0.99);
    normal_cache_reset();
    const VertexNormalEntry reversed = triangle_vertex_normals(0);
    EXPECT_TRUE(reversed.smoothed);

    material_at(material).smooth_cos = -1;
    normal_cache_reset();
    const VertexNormalEntry as_it_is = triangle_vertex_normals(0);
    EXPECT_TRUE(as_it_is.smoothed);
    // The shared corner is the folded face's third, which its first angle weights.
    const Vec3 neighbour = face_store()[2].unit_normal() * (2 * triangle_corner_angles(face_store()[2])[0]);
    EXPECT_NEAR(length(as_it_is.normals[1] - reversed.normals[1] - neighbour), 0, 1e-9)
        << "the folded face is subtracted in the one and added in the other";
}

TEST(Kernels, ANormalThatWouldFaceAwayAtTheOutlineIsBentSquareToTheRay) {
    SceneBuilder scene;
    scene.sphere(scene.material(ShadingBlock{}), {}, 100, 6);
    int bent = 0;
    for (int face = 0; face < face_total(); ++face) {
        RayState ray{.dir = normalised({0.1, 0.3, 1}), .face_index = face};
        ray.origin = ray_onto(face).hit_point - ray.dir * 500;
        ray_hit_on_face(ray);
        if (ray.normal_flags & normal_bent) {
            ++bent;
            EXPECT_NEAR(dot(ray.normal, ray.dir), 0, 1e-9);
        } else {
            EXPECT_GT(dot(ray.normal, ray.dir) * dot(face_store()[face].unit_normal(), ray.dir), 0);
        }
    }
    EXPECT_GT(bent, 0);
}

} // namespace
