/*
 * Builds hand-made and random triangles through the scene's geometry calls and compares the stored
 * faces, vertex links and edges with values worked out by hand or by a plain search of the faces.
 * Faces go in through triangle_add, and geometry_commit runs before links and edges are read. The
 * tests share the application's global stores, which the last lines create anew to check their
 * starting state.
 */
#include "scene/geometry/geometry.h"

#include "scene/geometry/edges.h"
#include "support/scene/model_test.h"

#include <cmath>
#include <map>
#include <numbers>
#include <random>

namespace {

using Geometry = ModelTest;

TEST_F(Geometry, AFaceCarriesItsPlaneAreaAndFoldedAngles) {
    const Material& material = material_with(leaf_line());
    for (const Vec3& position : {Vec3{0, 5, 0}, Vec3{4, 5, 0}, Vec3{-3, 5, 3}, Vec3{8, 5, 0}})
        vertex_add(position);
    // Vertices 0, 1 and 3 lie on one line and the next triple repeats a vertex. Both are refused,
    // and a refused face must leave the material's smoothing angle unset.
    EXPECT_FALSE(triangle_add(0, {0, 1, 3}, true));
    EXPECT_FALSE(triangle_add(0, {0, 2, 2}, true));
    EXPECT_EQ(material.smooth_cos, smooth_cos_unset);
    ASSERT_TRUE(triangle_add(0, {0, 1, 2}, true));

    const Triangle face = face_store()[0];
    EXPECT_THAT(face.unit_normal(), vec_near({0, 1, 0}));
    EXPECT_FLOAT_EQ(face.plane_d, 5);
    // The sides from vertex 0 are (4, 0, 0) and (-3, 0, 3), so their cross product has length 4 *
    // 3 = 12, twice the area.
    EXPECT_EQ(triangle_area2(face), 12);
    EXPECT_EQ(face.tri_flags, 1 | TRI_SMOOTH);
    const auto [angle0, angle1] = triangle_corner_angles(face);
    // An obtuse angle is folded to its supplement: 180 - 135 = 45 degrees.
    EXPECT_NEAR(angle0, std::numbers::pi / 4, 0.003) << "135 degrees";
    EXPECT_NEAR(angle1, std::atan(3.0 / 7), 0.003);
    EXPECT_EQ(material.smooth_cos, smooth_cos_default);
    EXPECT_EQ(material.face_count, 1);
}

TEST_F(Geometry, LinksAndEdgesAgreeWithASearchOfAllFaces) {
    material_table_grow(3);
    constexpr int vertex_count = 30;
    std::mt19937 random(1);
    for (int index = 0; index < vertex_count; ++index)
        vertex_add({double(random() % 100), double(random() % 100), double(random() % 100)});
    const auto any_vertex = [&] { return static_cast<int>(random() % vertex_count); };

    // The second round adds faces to geometry that is already committed, so links and edges must
    // also come out right when they are extended.
    for (int round = 0; round < 2; ++round) {
        // Material 1 gets no faces and so tests an empty edge range. Refused triples do no harm,
        // as the expectations come from the stored faces.
        for (int count = 0; count < 150; ++count)
            triangle_add(random() % 2 * 2, {any_vertex(), any_vertex(), any_vertex()}, false);
        geometry_commit();

        using Key = std::tuple<int, int, int>;
        std::map<Key, int> expected_edges, edges;
        std::vector<std::vector<int>> expected_links(vertex_count), links(vertex_count);
        for (int index = 0; index < face_total(); ++index) {
            const Triangle face = face_store()[index];
            for (int corner = 0; corner < 3; ++corner) {
                const int from = face.vtx[corner], to = face.vtx[(corner + 1) % 3];
                // emplace keeps the first entry, so an edge shared within a material belongs to
                // its face of lowest index.
                expected_edges.emplace(Key{face.material, std::min(from, to), std::max(from, to)}, index);
                expected_links[from].push_back(index);
            }
        }
        for (int vertex = 0; vertex < vertex_count; ++vertex)
            vertex_for_each_face(vertex, [&](int face) { links[vertex].push_back(face); });
        for (int material = 0; material < 3; ++material) {
            for (auto [index, end] = material_edges(material); index < end; ++index) {
                const Edge edge = edge_store()[index];
                edges.emplace(Key{material, edge.va, edge.vb}, edge.face);
            }
        }
        EXPECT_EQ(links, expected_links);
        EXPECT_EQ(edges, expected_edges);
        // The map would hide an edge stored twice; only the count shows it.
        EXPECT_EQ(edge_total(), std::ssize(edges));
    }
    EXPECT_GT(link_store().size(), 2 * vertex_count) << "chains of several blocks were tried";

    constexpr int kept_faces = 100;
    geometry_truncate(vertex_count, kept_faces);
    std::vector<std::vector<int>> expected_links(vertex_count), links(vertex_count);
    for (int index = 0; index < kept_faces; ++index)
        for (const int vertex : face_store()[index].vtx)
            expected_links[vertex].push_back(index);
    for (int vertex = 0; vertex < vertex_count; ++vertex)
        vertex_for_each_face(vertex, [&](int face) { links[vertex].push_back(face); });
    EXPECT_EQ(links, expected_links) << "the faces cut back are gone from the lists";

    app_stores_create();
    EXPECT_EQ(face_total(), -1);
    EXPECT_EQ(edge_total(), 0);
}

} // namespace
