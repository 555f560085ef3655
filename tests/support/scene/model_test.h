// support/scene/model_test.h: a fixture for tests of materials, geometry and their files, without a window.
//
// Each test gets an empty scene, a document folder with a folder "shaders" in it, and a log of what the scene has asked
// of the renderer.
#pragma once

#include "scene/hooks.h"
#include "scene/material/current.h"
#include "support/foundation/error_capture.h"
#include "support/foundation/test_folder.h"

#include <gmock/gmock.h>

#include <string>
#include <string_view>

class ModelTest : public testing::Test {
protected:
    ModelTest();
    ~ModelTest() override;

    static void scene_empty();

    /// The requests since the last call, a letter each: P re-shade, M re-map, T re-track, N reset normals, F new faces.
    static std::string requests();

    /// Appends a material with the tree of this text, its images loaded, and makes its root the node being edited.
    static Material& material_with(std::string_view tree);

    /// Writes a database into the document folder and loads it.
    bool load(std::string_view text, std::string_view name = "scene.db");

    TestFolder folder;
    ErrorCapture errors;

private:
    SceneHooks hooks_before_ = scene_hooks();
};

/// Its images are looked for and loaded.
PropTree tree_from(std::string_view text);
std::string tree_text(const PropNode* root);
/// The kind letters in pre-order.
std::string tree_shape(const PropNode* root);

/// Lines of tree text. A leaf is told by its red, and an image line needs a child after it.
std::string leaf_line(int red = 200);
std::string checker_line(std::string_view tail = {});
std::string turbulence_line(std::string_view tail = {});
std::string layer_line(std::string_view image, std::string_view folder = {}, double bump = 0);
std::string shader_map_line(std::string_view image);

/// The text `count` times over.
std::string repeated(const std::string& text, int count);
/// A database of one material and the corners of a square of 10 with those of a square of 2 inside it: four lines.
std::string square_database();

/// A picture in which no two neighbouring pixels are alike.
RgbColour test_texel(int x, int y);
void write_test_image(std::string_view name, int width = 4, int height = 2);

testing::Matcher<Vec3> vec_near(Vec3 expected, double tolerance = 1e-5);
