// The whole renderer against POV-Ray, on a town that bench/make_town.py describes to both.
#include "scene/files/option_reader.h"
#include "scene/files/scene_load.h"
#include "support/foundation/test_folder.h"
#include "support/render/scene_builder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The braces group the command, so that the output of every part of an && chain goes to
// commands.log. Each run overwrites that log, and only an exit status of zero counts as success.
bool run(const std::string& command) {
    return std::system(("{ " + command + "; } > commands.log 2>&1").c_str()) == 0;
}

TEST(Town, AgreesWithPovRay) {
    const TestFolder folder;
    // Skipping keeps the test from failing on machines that lack either program.
    if (!run("command -v povray && command -v python3"))
        GTEST_SKIP() << "needs povray and python3";
    ASSERT_TRUE(run("python3 '" + source_path("bench/make_town.py") + "' . --blocks 3 --size 480 270"));
    ASSERT_TRUE(run("povray town.ini +FP +Oreference.ppm")) << read_file("commands.log");

    const SceneBuilder empty_scene;
    opt_push("town.opt");
    scene_load_pushed();
    EXPECT_TRUE(pictures_agree(render_picture(480, 270), picture_read(folder.path("reference.ppm")), 8, 0.99));
}

} // namespace
