/*
 * Gives each test an empty scene and turns short texts into property trees and back. The fixture
 * puts its own hook in place of the scene's, and that hook adds letters to a log at file scope,
 * which `requests` empties as it reads. The line helpers write text that `tree_from`,
 * `material_with` and `load` can parse, so a test states a tree in a few strings and compares the
 * result through `tree_text` or `tree_shape`.
 */
#include "support/scene/model_test.h"

#include "foundation/file.h"
#include "foundation/folders.h"
#include "foundation/tokenizer.h"
#include "imagefiles/picture.h"
#include "scene/files/db_reader.h"
#include "scene/geometry/databases.h"
#include "scene/geometry/geometry.h"
#include "scene/material/textures.h"
#include "scene/modified.h"
#include "scene/shader/attach.h"
#include "scene/stage/camera.h"
#include "scene/stage/lights.h"

#include <filesystem>
#include <utility>

namespace {

// The hook that writes here captures nothing, so the log cannot be a member. It outlives a
// fixture.
std::string request_log;

/// The letters of `requests`, in the order in which one change is logged.
constexpr std::pair<int, char> change_letters[] = {
    {CHANGED_FACES, 'F'}, {CHANGED_RAYS, 'T'}, {CHANGED_MAPPING, 'M'}, {CHANGED_NORMALS, 'N'}, {CHANGED_LOOK, 'P'}};

std::string map_line(std::string_view image, std::string_view folder, std::string_view mark, double bump) {
    return text_format("m \"%s\" \"%s\" 0 %s 0 0 0  0 0 1  1 0 0  0 1 0  0  200 100 %f  N N N  Y N P N  "
                       "127 127 127  0 0 0  0 0 0  0 0 0  6\n",
                       image, folder, mark, bump);
}

} // namespace

ModelTest::ModelTest() {
    load_shipped_catalogue();
    // The relative name must mean the same directory as `folder.path("shaders")` on the next line,
    // so the current folder has to be the test's folder by now.
    std::filesystem::create_directory("shaders");
    folder_set_shaders({folder.path("shaders")});
    folder_document();
    scene_empty();
    SceneHooks& hooks = scene_hooks();
    // One call may carry several bits and then logs several letters, in table order: faces and
    // look together give "FP".
    hooks.on_scene_changed = [](int what) {
        for (const auto& [bit, letter] : change_letters)
            if (what & bit)
                request_log += letter;
    };
    // Drops letters that an earlier fixture in this process may have left.
    requests();
}

ModelTest::~ModelTest() {
    // The hooks go back first, so that emptying the scene below is not logged as a request.
    scene_hooks() = hooks_before_;
    scene_empty();
}

void ModelTest::scene_empty() {
    materials_reset();
    tex_free_all();
    app_stores_create();
    databases_reset();
    lights_reset();
    camera_reset();
    // Cleared last, so that nothing the resets do can leave the scene marked as changed.
    scene_modified() = false;
}

std::string ModelTest::requests() {
    return std::exchange(request_log, {});
}

Material& ModelTest::material_with(std::string_view tree) {
    Material& material = material_table_grow(1).front();
    material.tree = tree_from(tree);
    // The new material is the last in the table. It must be current before its root can be
    // selected as the node being edited.
    material_select(material_count() - 1);
    material_node_select(material.tree.get());
    material_node_update();
    return material;
}

bool ModelTest::load(std::string_view text, std::string_view name) {
    write_file(folder.path(name), text);
    return db_load(name);
}

PropTree tree_from(std::string_view text) {
    // Not named again, yet needed: `prop_read_tree` is given no source and reads from the input
    // that this object holds open.
    const TokInput input = tok_open_memory(text, TokEof::ok);
    MapRefs map_refs;
    PropTree tree = prop_read_tree(map_refs);
    db_load_textures(map_refs);
    return tree;
}

std::string tree_text(const PropNode* root) {
    File file = File::create("tree.txt");
    EXPECT_TRUE(prop_write_tree(file, root));
    // Closed before the file is read back, so that buffered text has reached it.
    EXPECT_TRUE(file.close());
    const std::string text = read_file("tree.txt");
    file_remove("tree.txt");
    return text;
}

std::string tree_shape(const PropNode* root) {
    std::string letters;
    prop_tree_walk(root, [&](const PropNode& node) { letters += static_cast<char>(node.kind); });
    return letters;
}

std::string leaf_line(int red) {
    return text_format("e %d 0 0  0 0 0  0 0 0  0 0 0  6 1\n", red);
}

std::string checker_line(std::string_view tail) {
    return text_format("c 1 2 3  1 0 0  0 1 0  0 0 1  10 20 40  0.5 0.25 0.75 %s\n", tail);
}

std::string turbulence_line(std::string_view tail) {
    return text_format("t 1 2 3  0.5 0.25 2  1 0 2  8 %s\n", tail);
}

std::string layer_line(std::string_view image, std::string_view folder, double bump) {
    return map_line(image, folder, "", bump);
}

std::string shader_map_line(std::string_view image) {
    return map_line(image, "", "K", 0);
}

std::string repeated(const std::string& text, int count) {
    std::string all;
    while (count-- > 0)
        all += text;
    return all;
}

std::string square_database() {
    return "1\n" + leaf_line() + "8  0 0 0  10 0 0  10 10 0  0 10 0  4 4 0  6 4 0  6 6 0  4 6 0\n0\n";
}

RgbColour test_texel(int x, int y) {
    // Neighbours differ even where a remainder wraps: red goes from 250 to 0 between x = 250 and
    // 251. All three values stay within a byte.
    return {x % 251, y % 241, (7 * x + 3 * y) % 256};
}

void write_test_image(std::string_view name, int width, int height) {
    Picture picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.at(x, y) = to_pixel(test_texel(x, y));
    EXPECT_TRUE(picture_save(name, picture));
}

testing::Matcher<Vec3> vec_near(Vec3 expected, double tolerance) {
    using testing::DoubleNear, testing::Field;
    return AllOf(Field("x", &Vec3::x, DoubleNear(expected.x, tolerance)),
                 Field("y", &Vec3::y, DoubleNear(expected.y, tolerance)),
                 Field("z", &Vec3::z, DoubleNear(expected.z, tolerance)));
}
