#include "scene/files/db_reader.h"

#include "foundation/hooks.h"
#include "foundation/message_ids.h"
#include "scene/files/reading.h"
#include "scene/geometry/databases.h"
#include "scene/geometry/geometry.h"
#include "scene/modified.h"
#include "scene/stage/camera.h"
#include "scene/stage/lights.h"
#include "support/foundation/faults.h"
#include "support/scene/model_test.h"

#include <cmath>
#include <cstdlib>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

const std::string square = square_database();
const std::string no_geometry = "0\n0\n0\n0\n";

/// The point is at line 4.
std::string one_point(std::string_view coordinates) {
    return "1\n" + leaf_line() + "1\n" + std::string(coordinates) + "\n0\n0\n0\n";
}

double area_of_faces(int first, int end) {
    double area = 0;
    for (int index = first; index < end; ++index)
        area += std::abs(triangle_area2(face_store()[index])) / 2;
    return area;
}

using DbReader = ModelTest;

TEST_F(DbReader, PolygonsAreCutIntoTrianglesOfTheSameArea) {
    ASSERT_TRUE(load(square + "5\no 0 4 0 1 2 3\nP 0 2 0 1\np 0 3 0 1 1\nh 0 2\n4 0 1 2 3\n4 4 5 6 7\nh 0 0\n0"));
    EXPECT_EQ(area_of_faces(0, 2), 100);
    EXPECT_EQ(area_of_faces(2, face_total()), 96);
    EXPECT_TRUE(face_store()[1].smooth());
    EXPECT_FALSE(face_store()[2].smooth());
    EXPECT_EQ(material_at(0).face_count, face_total());
    EXPECT_EQ(material_at(0).flags, MAT_HAS_FACES);
    scene_box_update();
    EXPECT_EQ(scene_box().max, (Vec3{10, 10, 0}));
    EXPECT_EQ(requests(), "FN");
    EXPECT_TRUE(errors.empty());
}

TEST_F(DbReader, TheBenchmarkTownLoadsAlsoWithLittleMemory) {
    ASSERT_EQ(std::system(("python3 '" + source_path("bench/make_town.py") + "' . --blocks 3 > count.txt").c_str()), 0);
    const HeapLimit limit(200'000);
    ASSERT_TRUE(db_load("town.db"));
    EXPECT_EQ(face_total(), std::stoi(read_file("count.txt")));
    EXPECT_EQ(material_at(4).name, "Glass");
    EXPECT_EQ(material_at(4).flags, MAT_TRANSPARENT | MAT_REFLECTIVE | MAT_HAS_FACES);
    EXPECT_EQ(area_of_faces(0, material_at(0).face_count), 6600.0 * 6600) << "the ground";
    EXPECT_EQ(lights().size(), 2u);
}

TEST_F(DbReader, MaterialHeaders) {
    load("# Title\n4\n##-P 511 0.5 2.0\n##-S \"noShader.ash\"\n# first\n#\t\"Oak, waxed\" rest\n" + leaf_line() +
         "##-P 1 2\n" + leaf_line() + "#\n# ignored\n" + leaf_line() + "#\"#-S " + std::string(40, 'x') + "\"\n" +
         "e 0 0 0  0 0 0  0 0 0  9 9 9  6 1.5\n0 0 0 0\n");
    ASSERT_EQ(material_count(), 4);
    const Material& first = material_at(0);
    EXPECT_EQ(std::tuple(first.name, first.shader_file, first.flags, first.smooth_cos, first.tex_scale),
              std::tuple("Oak, waxed", "", MAT_HIDDEN | MAT_NO_SHADOW, 0.5, 2.0));
    EXPECT_EQ(material_at(1).name, "#-P 1 2");
    EXPECT_EQ(material_at(2).name, "Material2a");
    EXPECT_EQ(material_at(3).name, "#-S " + std::string(27, 'x'));
    EXPECT_EQ(material_at(3).flags, MAT_TRANSPARENT | MAT_REFRACTIVE);
}

TEST_F(DbReader, LightsOfEveryKindWhateverTheLineEnds) {
    camera().target = {7, 8, 9};
    for (const std::string end : {"\n", "\r\n", "\r"}) {
        load(no_geometry + "4 lights" + end + "0 0 5  100 100 100" + end + "#Sun" + end +
             "0 9 0  1.0 0 0  0 0 0  0 0.1 D 1 2 Z" + end + "#Spot" + end +
             "0 9 0  1 2 3  4 5 6  30 0.25 D 500 100 N H 3 4 P 1.0" + end + "1 1 1  0 0 0 R P 0.5");
        ASSERT_EQ(lights().size(), 4u);
        const Light &point = lights()[0], &sun = lights()[1], &spot = lights()[2], &black = lights()[3];
        EXPECT_EQ(
            std::tuple(point.kind, point.name, point.target, point.shadow_strength, point.flags),
            std::tuple(LightKind::point, "Light 0", Vec3{7, 8, 9}, 0.8, LIGHT_ON | LIGHT_GREY | LIGHT_PARTIAL_SHADOW));
        EXPECT_EQ(std::tuple(sun.kind, sun.colour.r, sun.cone_angle, sun.softness, sun.casts_shadows, sun.flags),
                  std::tuple(LightKind::directional, 255, 20, 0.5, true, LIGHT_ON | LIGHT_PARTIAL_SHADOW));
        EXPECT_THAT(sun.direction, vec_near({0, 1, 0}));
        EXPECT_EQ(std::tuple(spot.kind, spot.near, spot.far, spot.h_pair[1], spot.casts_shadows, spot.flags),
                  std::tuple(LightKind::spot, 100, 500, 4, false, LIGHT_ON | LIGHT_FALLOFF | LIGHT_HAS_H_PAIR));
        EXPECT_NEAR(spot.cone_cos, std::sqrt(0.75), 1e-6);
        EXPECT_EQ(black.flags, LIGHT_GREY | LIGHT_PARTIAL_SHADOW);
    }
    load(no_geometry + "0\n");
    EXPECT_EQ(lights().size(), 4u);
    load(no_geometry + "127\n" + repeated("0 0 0 9 9 9\n", 127));
    EXPECT_EQ(lights().size(), 127u);
}

TEST_F(DbReader, ASecondFileHasIndicesOfItsOwn) {
    const std::string name = std::string(100, 'n') + ".db";
    load(square + "1\np 0 3 0 1 2\n0\n");
    EXPECT_FALSE(db_multi());
    load(square + "2\np -3 3 4 5 6\np 9 3 0 1 2\n0\n", name);
    EXPECT_THAT(errors.numbers(), ElementsAre(Error::bad_material_index));
    EXPECT_THAT(face_store()[1].vtx, ElementsAre(12, 13, 14));
    EXPECT_EQ(face_store()[1].material, 1);
    EXPECT_EQ(material_at(1).name, "Material0b");
    const DatabaseRecord& record = databases()[1];
    EXPECT_EQ(std::tuple(record.name, record.folder), std::tuple(name, folder.path()));
    EXPECT_THAT((std::array{record.first_vertex, record.last_vertex, record.first_face, record.last_face,
                            record.first_material, record.end_material}),
                ElementsAre(8, 15, 1, 2, 1, 2));
    EXPECT_TRUE(db_multi());
}

TEST_F(DbReader, DamageIsFatalUnlessUnsavedWorkWouldBeLost) {
    const std::string fan = "22\n" + repeated("p 0 3 0 1 2\n", 21);
    const struct {
        std::string text;
        Error error;
        const char* mentions;
    } cases[] = {
        {"", Error::unexpected_end_of_file, "bad.db"},
        {"\n301\n", Error::malformed_line, "line 2"},
        {"0\n10000001\n", Error::malformed_line, "line 2"},
        {square + "-1\n", Error::malformed_line, "line 5"},
        {square + fan + "x 0 3 0 1 2\n0\n", Error::malformed_line, "line 27"},
        {square + "1\np 0 3 0 1 8\n0\n", Error::bad_point_index, "line 6"},
        {square + "1\nh 0 1 3 0 -1 2\n0\n", Error::bad_point_index, "line 6"},
        {square + "1\np 0 2000000000 0 1 2\n0\n", Error::malformed_line, "line 6"},
        {square + "1\nh 0 2000000000 3 0 1 2\n0\n", Error::malformed_line, "line 6"},
        {"0\n1 0 0 0\n0\n1\np 0 3 0 0 0\n0\n", Error::polygons_without_materials, ""},
        {no_geometry + "128\n", Error::too_many_lights, ""},
        {square + "0\n2\n0 0 0 1 1 1\n#Cut\n", Error::unexpected_end_of_file, "bad.db"},
        {one_point("0 1e39 0"), Error::coordinate_out_of_range,
         "'bad.db' has a coordinate beyond ±1000000000 at line 4"},
        {one_point("-1e309 0 0"), Error::coordinate_out_of_range, "line 4"},
        {one_point("0 0 -1000000000.5"), Error::coordinate_out_of_range, "line 4"},
        {one_point("inf 0 0"), Error::malformed_line, "'bad.db' is damaged at line 4"},
        {one_point("0 nan 0"), Error::malformed_line, "line 4"},
        {no_geometry + "1\n0 0 0  9 9 9  0 -2e9 0  30 0\n", Error::coordinate_out_of_range, "line 6"},
    };
    load(square + "1\np 0 3 0 1 2\n1\n#Kept\n0 0 0 9 9 9\n");
    for (const auto& damage : cases) {
        scene_modified() = false;
        const ErrorReport fatal = fatal_error_of([&] { load(damage.text, "bad.db"); });
        EXPECT_EQ(fatal.number, damage.error) << damage.text;
        EXPECT_THAT(fatal.text, HasSubstr(damage.mentions));

        scene_modified() = true;
        errors.clear();
        EXPECT_FALSE(load(damage.text, "bad.db"));
        EXPECT_THAT(errors.numbers(), ElementsAre(damage.error));
        EXPECT_THAT((std::array{material_count(), vertex_store().size(), face_store().size(), link_store().size()}),
                    ElementsAre(1, 8, 1, 0));
        EXPECT_EQ(lights()[0].name, "Kept");
    }
    EXPECT_FALSE(db_load("absent.db"));
    EXPECT_EQ(errors.numbers().back(), Error::file_not_found);
    EXPECT_EQ(db_count(), 1);

    EXPECT_TRUE(load(one_point("-1e9 +1000000000 .5")));
    EXPECT_EQ(vertex_store()[8].pos, (Vec3{-1e9, 1e9, 0.5}));
}

TEST_F(DbReader, AFullSceneRefusesMore) {
    EXPECT_TRUE(load("254\n" + repeated(leaf_line(), 254) + "0 0 0 0\n"));
    EXPECT_FALSE(load(square + "0\n0\n"));
    while (db_count() < DB_FILES_MAX)
        ASSERT_TRUE(load(no_geometry + "0\n"));
    EXPECT_FALSE(load(no_geometry + "0\n"));
    EXPECT_THAT(errors.numbers(), ElementsAre(Error::scene_full, Error::scene_full));
    EXPECT_EQ(vertex_store().size(), 0);
}

} // namespace
