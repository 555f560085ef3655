/*
 * Writes a second database and its options as text, opens them on top of the room, and checks that
 * saving and reopening gives the same scene. The text helpers build the input, and scene_state()
 * turns the loaded scene into a value that can be compared, taken once before the save and once
 * after the reopening. A second save then has to write the same bytes as the first. Starting a new
 * scene at the end has to let go of the texture. The counts and the tree shape that the test
 * expects follow from the text, so the two change together.
 */
#include "scene/geometry/databases.h"
#include "scene/geometry/geometry.h"
#include "scene/material/textures.h"
#include "scene/stage/environment.h"
#include "scene/stage/lights.h"
#include "scene/stage/render_settings.h"
#include "scene/stage/viewpoints.h"
#include "support/scene/model_test.h"
#include "support/scene/shader_text.h"
#include "support/shell/app.h"

namespace {

/// One layer for each projection, with every form of key, anchor and tint.
std::string layers() {
    // The first string of a pair goes before the three numbers 200 100 50 in the line below and
    // the second after them; an empty second string leaves that part out.
    const std::pair<const char*, const char*> forms[] = {
        {"N N N  Y N C N", ""},
        {"0.25 0.75 X 5 Y 7  T 1 2 3  N Y D P", "V 1.5"},
        {"X 0 N  T 1 2 3 40 50 60  Y Y S N I", ""},
        {"N Y 9  C 1 2 3 Y 40 50 60 Y N  N N M N", "V 0.5"},
        {"N N  C 0 0 0 N 9 9 9 Y Y  Y N P P", ""},
    };
    std::string text;
    for (const auto& [options, contrast] : forms)
        text +=
            text_format("m poster.tga 0 0 0  0 0 1  1 0 0  0 1 0  30 80 40 0.5 %s 200 100 50 %s 9 9 9 0 0 0 0 0 0 6\n",
                        options, contrast);
    return text;
}

// The text of the second database, with two materials, two textures, shared vertices, faces and
// lights. The order of the nodes in the first material is what the tree shape in the test spells
// out: five layers, a checker, a turbulence and two leaves.
std::string annex() {
    std::string curves = "Smoothed";
    // The values rise steadily, so one that is lost or swapped shows up. Six decimals are written:
    // 1 / 128 = 0.0078125 becomes 0.007813, still distinct from its neighbours.
    for (int index = 0; index < 3 * CHECKER_CURVE_SIZE; ++index)
        curves += text_format(" %f", index / 128.0);
    return "2\n#Patterned\n" + layers() + checker_line(curves + " S y") + turbulence_line("3 0 1 0.5") + leaf_line(10) +
           leaf_line(250) + "##-P 256 0.5 2\n##-S \"test_wall.ash\"\n#\"Dressed\"\n" +
           shader_map_line("test_wall.tga") + leaf_line() +
           "8  -150 0 -120  -50 0 -120  -50 100 -120  -150 100 -120"
           "   -120 30 -120  -120 60 -120  -90 60 -120  -90 30 -120\n0\n"
           "2\nh 0 2  4 0 1 2 3  4 4 5 6 7\nO 1 4 4 5 6 7\n"
           "3\n#Bulb\n0 300 -300  0.5 0.5 0.5 D 900 100 R P 1\n0 900 0  90 80 70  0 0 0  0 0\n"
           "#Spot\n0 400 -400  99 99 9  0 0 0  30 0.25 Z P 0.5";
}

/// What a save must keep.
auto scene_state() {
    std::string text;
    // The shader is recorded as present or absent, since its address may differ after reopening.
    for (const Material& material : material_table())
        text_append(text, "%s %s %d %d %g %g\n%s", material.name, material.shader_file, material.shader != nullptr,
                    material.flags, material.smooth_cos, material.tex_scale, tree_text(material.tree.get()));
    for (int index = 0; index < face_total(); ++index) {
        const Triangle face = face_store()[index];
        text_append(text, "%d %d %d %d %d\n", face.material, face.tri_flags, face.vtx[0], face.vtx[1], face.vtx[2]);
    }
    // A point light has no target in the file: it takes that of the camera when it is read.
    std::vector<Light> saved_lights(lights().begin(), lights().end());
    // Works on the copy made above, so the lights of the scene keep their values.
    for (Light& light : saved_lights)
        if (light.kind == LightKind::point)
            light.target = light.direction = {};
    // The tuple holds copies rather than references, so a state taken earlier stays as it was
    // while the scene is closed and read again.
    return std::tuple(text, saved_lights, std::vector(viewpoint_table().begin(), viewpoint_table().end()),
                      render_settings(), background_settings(), ambient_colour(), shading_switches());
}

TEST(RoundTrip, ASceneThatUsesEverythingComesBackAndNewLeavesNothingOfIt) {
    using enum ShaderNodeKind;
    const std::string shader = shader_text({{.id = 1, .kind = magicmap}, {.id = 2, .kind = leaf, .in_format = 1}},
                                           shader_map_line("test_wall.tga") + leaf_line());
    App app({.with_library = true,
             .files = {{"app/shaders/test_wall.ash", shader},
                       {"scenes/annex.db", annex()},
                       {"scenes/annex.opt", "/DB annex.db -am 20 30 -5 -res 320 200 -render_alpha\n"
                                            "-mpov Above 0 900 -9  0 0 0  0 1 0  1 2 3  2 7 8  -0.25 60 0"}}});
    // The images have to be on disk before the scene that names them is opened.
    write_test_image(app.path("app/shaders/test_wall.tga"));
    write_test_image(app.path("scenes/poster.tga"));
    app.open("scenes/annex.opt");
    // Two databases, because the room stays open and the annex is added to it. The room's
    // materials come first, so the first one of the annex has the number room::material_count.
    ASSERT_EQ(std::tuple(db_count(), tex_count(), viewpoint_count()), std::tuple(2, 2, 2));
    ASSERT_EQ(tree_shape(material_at(room::material_count).tree.get()), "mmmmmctee");
    ASSERT_TRUE(material_table().back().shader);
    const auto before = scene_state();

    // The answer is laid ready before the save asks for a file.
    app.answer_file_dialog(app.path("scenes/all"));
    app.save_and_reopen("scenes/all.opt");
    EXPECT_EQ(scene_state(), before);

    const auto files = [&] { return read_file(app.path("scenes/all.db")) + read_file(app.path("scenes/all.opt")); };
    // Reads both files afresh at each call. Comparing the bytes after a second save shows a number
    // that drifts each time it is written and read.
    const std::string first_save = files();
    app.command(Command::save);
    EXPECT_EQ(files(), first_save);

    // A weak pointer, as a shared one would itself keep the texture alive and the check below
    // would fail.
    const std::weak_ptr poster = tex_find("poster.tga");
    app.new_scene();
    EXPECT_TRUE(poster.expired());
}

} // namespace
