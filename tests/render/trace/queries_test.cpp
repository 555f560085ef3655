#include "render/trace/queries.h"

#include "render/trace/kernels.h"
#include "render/trace/octree.h"
#include "scene/geometry/geometry.h"
#include "scene/stage/octree_settings.h"
#include "support/render/scene_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <vector>

namespace {

/// Triangles strewn over a box. With a lattice, their corners are snapped to it: they then share planes, edges and
/// cell boundaries, and rays along the axes run through all of those.
struct Soup {
    const char* name;
    int materials, faces;
    Vec3 centre, half_size;
    double face_size;
    double lattice = 0;
    int bsp_depth = 7, bsp_split = 2;
    /// Below 1, each face is a needle: its third corner lies this far, against its length, from the line of the others.
    double thinness = 1;
};

class SoupTest : public testing::TestWithParam<Soup> {
protected:
    Vec3 near(Vec3 centre, Vec3 reach) {
        for (int axis = 0; axis < 3; ++axis) {
            centre[axis] += std::uniform_real_distribution(-1.0, 1.0)(random) * reach[axis];
            if (soup.lattice > 0)
                centre[axis] = std::round(centre[axis] / soup.lattice) * soup.lattice;
        }
        return centre;
    }

    void strew(Vec3 centre) {
        const int first = material_count();
        for (int i = 0; i < soup.materials; ++i)
            material_at(scene.material(ShadingBlock{})).flags = i == 2 ? MAT_HIDDEN : i == 3 ? MAT_NO_SHADOW : 0;
        for (int i = 0; i < soup.faces; ++i) {
            // Each material gets half the faces of the one before it, and one face in fifty is large.
            const int material = first + std::min<int>(std::countr_zero(random()), soup.materials - 1);
            const double size = soup.face_size * (i % 50 == 0 ? 10 : 1);
            const Vec3 place = near(centre, soup.half_size), reach = vec_min({size, size, size}, soup.half_size);
            const Vec3 end = near(place, reach);
            const double along = std::uniform_real_distribution(0.0, 1.0)(random);
            const Vec3 third = soup.thinness < 1
                                   ? near(place + (end - place) * along, Vec3{1, 1, 1} * (soup.thinness * size))
                                   : near(place, reach);
            scene.triangle(material, place, end, third);
        }
    }

    /// The face that testing every triangle finds.
    static int nearest_of_all(RayState ray, int skip_face, int ignored) {
        int nearest = no_face;
        for (int index = 0; index < face_total(); ++index) {
            const Triangle& face = face_store()[index];
            if (index == skip_face || (material_at(face.material).flags & ignored))
                continue;
            if (const std::optional<LastHit> hit = ray_triangle_hit(face, ray.origin, ray.dir, ray.t_max)) {
                ray.t_max = hit->t;
                nearest = index;
            }
        }
        return nearest;
    }

    /// A point of a face, chosen at random.
    Vec3 on_some_face() { return on_some_face(static_cast<int>(random() % face_total())); }
    Vec3 on_some_face(int index) {
        const Triangle face = face_store()[index];
        std::uniform_real_distribution<double> share(0, 1);
        const double u = share(random), v = share(random) * (1 - u);
        const auto corner = [&](int index) { return vertex_store()[face.vtx[index]].pos; };
        return corner(0) + (corner(1) - corner(0)) * u + (corner(2) - corner(0)) * v;
    }

    /// Aims at a vertex, just past one or into a face, from outside, from the previous hit or along an axis.
    RayState next_ray(int number, const RayState& previous) {
        const Vec3 vertex = vertex_store()[static_cast<int>(random() % vertex_store().size())].pos;
        const Vec3 target = number % 3 == 0   ? vertex
                            : number % 3 == 1 ? on_some_face()
                                              : near(vertex, Vec3{1, 1, 1} * (soup.face_size / 3));
        RayState ray{.origin = near(soup.centre, soup.half_size * 2 + Vec3{9, 9, 9})};
        if (number % 5 == 1 && previous.face_index != no_face)
            ray.origin = previous.hit_point;
        if (number % 5 == 2) {
            ray.origin = target;
            ray.origin[number % 3] += number % 2 ? 50.0 : -50.0;
        }
        ray.dir = normalised(target - ray.origin);
        // A neighbour of the previous ray, for the hit caches.
        if (number % 5 == 4)
            ray = {.origin = previous.origin, .dir = normalised(previous.dir + ray.dir * 0.002)};
        if (number % 7 == 0)
            ray.t_max = length(target - ray.origin);
        ray.reflect_level = number % 100 == 0 ? 40 : 0;
        return ray;
    }

    void expect_same_as_testing_every_triangle() {
        constexpr int rays = 600;
        int hits = 0;
        RayState ray;
        for (int number = 0; number < rays; ++number) {
            const int skip_face = number % 5 == 1 ? ray.face_index : no_face;
            ray = next_ray(number, ray);
            const ShadowTint shadow =
                shadow_test({ray.origin, ray.dir, ray.t_max, skip_face, true, 0, ray.reflect_level});
            ASSERT_EQ(shadow.blocked, nearest_of_all(ray, skip_face, MAT_HIDDEN | MAT_NO_SHADOW) != no_face) << number;
            const int expected = nearest_of_all(ray, skip_face, MAT_HIDDEN);
            hits += ray_nearest_reflect(ray, skip_face);
            ASSERT_EQ(ray.face_index, expected) << "ray " << number;
        }
        EXPECT_GT(hits, rays / 8);
    }

    const Soup& soup = GetParam();
    SceneBuilder scene;
    std::mt19937 random{7};
};

TEST_P(SoupTest, QueriesFindWhatTestingEveryTriangleFindsAlsoAfterMoreFacesArrive) {
    octree_set_depth(soup.bsp_depth);
    octree_set_split(soup.bsp_split);
    strew(soup.centre);
    expect_same_as_testing_every_triangle();
    strew(soup.centre + soup.half_size * 1.5);
    expect_same_as_testing_every_triangle();
}

TEST_P(SoupTest, RaysThatLeaveAFaceFindWhatTestingEveryTriangleFinds) {
    octree_set_depth(soup.bsp_depth);
    octree_set_split(soup.bsp_split);
    strew(soup.centre);
    std::normal_distribution<double> spread;
    for (int number = 0; number < 600; ++number) {
        // As a shadow ray or a reflection leaves a hit: steeply, or grazing the face's plane.
        const int face = static_cast<int>(random() % face_total());
        const Vec3 normal = face_store()[face].unit_normal();
        RayState ray{.origin = on_some_face(face)};
        ray.dir = normalised(Vec3{spread(random), spread(random), spread(random)});
        if (number % 3 == 0)
            ray.dir = normalised(ray.dir - normal * (dot(ray.dir, normal) * (1 - 1e-9 * (number % 2 ? 1 : -1))));
        const int expected = nearest_of_all(ray, face, MAT_HIDDEN);
        ASSERT_EQ(shadow_test({ray.origin, ray.dir, ray.t_max, face}).blocked,
                  nearest_of_all(ray, face, MAT_HIDDEN | MAT_NO_SHADOW) != no_face)
            << number;
        ray_nearest_reflect(ray, face);
        ASSERT_EQ(ray.face_index, expected) << number;
    }
}

const Soup soups[] = {
    {"Cloud", 12, 2000, {}, {500, 500, 500}, 60},
    {"WideAndLow", 5, 2000, {3000, 0, 3000}, {9000, 100, 9000}, 300},
    {"Flat", 1, 1000, {0, 1000.123, 0}, {900, 0, 900}, 40},
    {"FarFromTheOrigin", 5, 1000, {4e6, -2e6, 1e6}, {100, 100, 100}, 15},
    {"Tiny", 5, 1000, {}, {0.5, 0.5, 0.5}, 0.1},
    {"Lattice", 5, 2000, {}, {64, 64, 64}, 16, 16},
    {"CrowdedCells", 1, 3000, {}, {500, 500, 500}, 50, 0, 2, 100},
    {"SplitEagerly", 1, 2000, {}, {500, 500, 500}, 200, 0, 7, 1},
    {"LargeSlantingFaces", 3, 2000, {}, {500, 500, 500}, 1000, 0, 7, 1},
    {"Needles", 3, 2000, {}, {500, 500, 500}, 800, 0, 7, 2, 0.002},
    {"Slivers", 3, 3000, {300, 200, 100}, {200, 200, 200}, 400, 0, 7, 2, 1e-6},
};
INSTANTIATE_TEST_SUITE_P(Queries, SoupTest, testing::ValuesIn(soups), [](const auto& info) { return info.param.name; });

TEST(Octree, ClustersFollowTheMaterialsAndSplitOnlyWhereRaysGo) {
    SceneBuilder scene;
    EXPECT_FALSE(shadow_test({.dir = {0, 0, 1}}).blocked) << "an empty scene";
    scene.box(scene.material(ShadingBlock{}), {}, {10, 10, 10});
    scene.sphere(scene.material(ShadingBlock{}), {}, 100, 40);
    scene.sphere(scene.material(ShadingBlock{}), {50, 0, 0}, 80, 4);
    scene.sphere(scene.material(ShadingBlock{}), {900, 0, 0}, 80, 4);

    std::vector<std::pair<int, int>> faces_and_depths;
    for (const OctreeCluster& cluster : octree().clusters)
        faces_and_depths.emplace_back(cluster.count, cluster.grid.depth);
    EXPECT_EQ(faces_and_depths, (std::vector<std::pair<int, int>>{{12, 0}, {48, 3}, {6240 + 48, 7}}));

    const auto unsplit_octants = [] {
        const OctreeNode& root = octree().nodes[link_index(octree().clusters.back().root)];
        return std::count_if(root.slots.begin(), root.slots.end(),
                             [](NodeLink link) { return link_kind(link) == NodeKind::unsplit; });
    };
    EXPECT_EQ(unsplit_octants(), 8);
    RayState ray{.origin = {-30, 30, -500}, .dir = {0, 0, 1}};
    EXPECT_TRUE(ray_nearest_transmit(ray, no_face));
    EXPECT_EQ(unsplit_octants(), 7);
}

// A flat cluster is cut in four at most levels, which would leave half of every node empty and rays with long paths.
class FlatCluster : public testing::Test {
protected:
    FlatCluster() {
        const int material = scene.material(ShadingBlock{});
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 40; ++y)
                scene.triangle(material, {x * 10.0, y * 10.0, 0}, {x * 10.0 + 9, y * 10.0, 0},
                               {x * 10.0, y * 10.0 + 9, 0});
    }

    static int held(const OctreeNode& node) {
        return std::count_if(node.slots.begin(), node.slots.end(), [](NodeLink link) { return link != empty_slot; });
    }

    SceneBuilder scene;
};

TEST_F(FlatCluster, ANodeThatWouldHoldFewOctantsTakesInTheirOctants) {
    RayState ray{.origin = {2, 2, 100}, .dir = {0, 0, -1}};
    ASSERT_TRUE(ray_nearest_transmit(ray, no_face));
    EXPECT_GT(held(octree().nodes[link_index(octree().clusters.back().root)]), node_slots / 2);
}

// Also below the first level: a node whose octants did not fit into its parent takes in theirs once a ray reaches it.
TEST_F(FlatCluster, EveryInnerNodeThatRaysReachHoldsMoreThanHalfItsSlotsOrOnlyLeaves) {
    for (int x = 0; x < 40; ++x) {
        for (int y = 0; y < 40; ++y) {
            RayState ray{.origin = {x * 10.0 + 2, y * 10.0 + 2, 100}, .dir = {0, 0, -1}};
            ASSERT_TRUE(ray_nearest_transmit(ray, no_face));
        }
    }
    int inner_nodes = 0;
    std::vector<NodeLink> links{octree().clusters.back().root};
    while (!links.empty()) {
        const NodeLink link = links.back();
        links.pop_back();
        if (link_kind(link) != NodeKind::inner)
            continue;
        ++inner_nodes;
        const OctreeNode node = octree().nodes[link_index(link)];
        const bool only_leaves = std::all_of(node.slots.begin(), node.slots.end(), [](NodeLink slot) {
            return slot == empty_slot || link_kind(slot) == NodeKind::leaf;
        });
        EXPECT_TRUE(held(node) > node_slots / 2 || only_leaves) << "node " << link_index(link);
        std::copy_if(node.slots.begin(), node.slots.end(), std::back_inserter(links),
                     [](NodeLink slot) { return slot != empty_slot; });
    }
    EXPECT_GT(inner_nodes, 4);
}

const ShadowRay along_z{.origin = {1, 2, 0}, .dir = {0, 0, 1}, .transparency = true};

TEST(Octree, AFaceMayChangeItsMaterialBetweenTwoStepsOfTheBuild) {
    SceneBuilder scene;
    scene.wall(scene.material(ShadingBlock{}), 100);
    ASSERT_FALSE(octree_build_step());
    const int added = scene.material(ShadingBlock{});
    face_store()[0].material = added;
    face_store()[1].material = added;
    RayState ray{.origin = {5, 20, 0}, .dir = {0, 0, 1}};
    ASSERT_TRUE(ray_nearest_reflect(ray, no_face));
    EXPECT_EQ(ray.tree, material_at(added).tree.get());
}

TEST(ShadowTest, TransparentFacesTintTheLight) {
    const struct {
        std::vector<RgbColour> panes;
        ShadowTint expected;
    } cases[] = {
        {{{128, 64, 255}}, {.tinted = true, .filter = {128, 64, 255}}},
        {{{128, 128, 128}, {128, 64, 32}}, {.tinted = true, .filter = {64, 32, 16}}},
        {{{255, 255, 254}}, {}},
        {{{2, 2, 2}}, {.blocked = true}},
        {{{128, 128, 128}, {0, 0, 0}}, {.blocked = true}},
    };
    for (const auto& [panes, expected] : cases) {
        SceneBuilder scene;
        for (const RgbColour& pane : panes)
            scene.wall(scene.material({.transparency = pane}), 10.0 + material_count());
        for (int repeat = 0; repeat < 2; ++repeat) {
            const ShadowTint shadow = shadow_test(along_z);
            EXPECT_EQ(shadow.blocked, expected.blocked);
            EXPECT_EQ(shadow.tinted, expected.tinted);
            EXPECT_EQ(shadow.filter, expected.filter);
        }
    }
}

TEST(ShadowTest, APaneListedInManyLeavesTintsOnce) {
    SceneBuilder scene;
    const int glass = scene.material({.transparency = {128, 128, 128}});
    scene.triangle(glass, {-900, -100, 1}, {900, -100, 1}, {0, 100, 1000});
    for (int z = 0; z < 1000; z += 20)
        scene.box(glass, {50, 0, z + 0.0}, {60, 10, z + 10.0});
    EXPECT_EQ(shadow_test(along_z).filter, (RgbColour{128, 128, 128}));
}

TEST(FaceStamps, AQueryMeetsEachFaceOnceAlsoPastItsListAndAfterAClearing) {
    FaceStamps stamps;
    const auto each_once = [&](int first, int count) {
        stamps.begin_query();
        for (int round = 0; round < 2; ++round)
            for (int face = first; face < first + count; ++face)
                if (stamps.stamp(face) != (round == 0))
                    return false;
        return true;
    };
    EXPECT_TRUE(each_once(0, 20));
    // The stamps are cleared once in 65,536 queries, which meet few faces or other ones.
    for (int query = 1; query < 65'536; ++query)
        ASSERT_TRUE(each_once(query % 2 ? 1000 : 2000, query % 4 == 0 ? 20 : 3)) << query;
    EXPECT_TRUE(each_once(0, 20));
}

TEST(ShadowTest, TheLastOccluderStopsBlockingWhenItNoLongerShould) {
    SceneBuilder scene;
    const int glass = scene.material({.transparency = {128, 128, 128}});
    scene.wall(glass, 10);
    ShadowRay without_transparency = along_z;
    without_transparency.transparency = false;

    EXPECT_TRUE(shadow_test(without_transparency).blocked);
    EXPECT_FALSE(shadow_test(along_z).blocked);
    EXPECT_TRUE(shadow_test(without_transparency).blocked);
    material_at(glass).flags |= MAT_NO_SHADOW;
    EXPECT_FALSE(shadow_test(without_transparency).blocked);
}

} // namespace
