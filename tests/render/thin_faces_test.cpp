// Faces far thinner than a pixel, and their shadows, against testing every triangle for the ray of every pixel.
#include "support/render/thin_faces.h"

#include "render/preview/pixel_shade.h"
#include "render/preview/prepass.h"
#include "scene/stage/view.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct ThinScene {
    const char* name;
    std::function<void(SceneBuilder&)> build;
    /// What shows the thin faces: the tinted shadow of a pane is no thin one.
    std::span<const Seen> kinds = thin_kinds;
};

constexpr std::array dark_shadows{Seen::shadow};

void PrintTo(const ThinScene& scene, std::ostream* out) {
    *out << scene.name;
}

const ThinScene thin_scenes[] = {
    {"one sliver 1 cm wide", [](SceneBuilder& scene) { thin_sliver(scene, 1); }},
    {"slivers 0.3 cm wide", [](SceneBuilder& scene) { thin_slivers(scene, 120, 0.3); }},
    {"slivers 2 cm wide", [](SceneBuilder& scene) { thin_slivers(scene, 120, 2); }},
    {"slivers 10 cm wide", [](SceneBuilder& scene) { thin_slivers(scene, 40, 10); }},
    {"shadows of slivers 1 cm wide", [](SceneBuilder& scene) { thin_shadows(scene, 12, 1); }},
    {"shadows of slivers 4 cm wide", [](SceneBuilder& scene) { thin_shadows(scene, 12, 4); }},
    {"tinted shadows of glass 1 cm wide", [](SceneBuilder& scene) { thin_glass_shadows(scene, 12, 1); }},
    {"glass 1 cm wide in the tinted shadow of a pane", [](SceneBuilder& scene) { thin_glass_under_pane(scene, 12, 1); },
     dark_shadows},
};

class ThinFaces : public testing::TestWithParam<ThinScene> {
protected:
    ThinFaces() {
        GetParam().build(scene);
        reference = seen_by_reference();
    }

    SceneBuilder scene;
    std::vector<Seen> reference;
};

TEST_P(ThinFaces, ARenderToAFileShowsWhatTheRaysMeet) {
    EXPECT_TRUE(seen_as_reference(seen_in(render_picture(thin_picture_width, thin_picture_height)), reference,
                                  GetParam().kinds));
}

TEST_P(ThinFaces, ThePreviewShowsWhatTheRaysMeet) {
    preview_size_request(thin_picture_width, thin_picture_height);
    prepass_run(1);
    Picture preview(thin_picture_width, thin_picture_height);
    for (int row = 0; row < preview.height; ++row)
        for (int column = 0; column < preview.width; ++column)
            preview.at(column, preview.height - 1 - row) = pixel_shade(shade_context(), column, row);
    EXPECT_TRUE(seen_as_reference(seen_in(preview), reference, GetParam().kinds));
}

INSTANTIATE_TEST_SUITE_P(Scenes, ThinFaces, testing::ValuesIn(thin_scenes), [](const auto& info) {
    std::string name = info.param.name;
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name;
});

} // namespace
