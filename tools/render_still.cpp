// render_still.cpp: renders a scene to a file without a window, for the generators and for the documents' pictures.

#include "foundation/errors.h"
#include "foundation/file.h"
#include "foundation/files/path.h"
#include "foundation/folders.h"
#include "foundation/messages.h"
#include "imagefiles/picture.h"
#include "imagefiles/preview_codec.h"
#include "imagefiles/resample.h"
#include "render/offline/offline.h"
#include "scene/files/option_reader.h"
#include "scene/files/scene_load.h"
#include "scene/geometry/geometry.h"
#include "scene/shader/shader_files.h"
#include "scene/stage/render_settings.h"
#include "scene/stage/viewpoints.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const char* usage = R"(Usage: render_still FOLDER SCENE OUTPUT [VIEWPOINT]
FOLDER holds resources/ and shaders/. An OUTPUT that ends in ".prw" is a shader's icon; any other is a picture with the
scene's render settings. The status is 0 when it is written, 2 when it is written although something of the scene was
reported (a damaged shader, a missing image), and 1 when nothing is written: also when the scene names a drawing, which
only Lumivex imports.
)";

enum Status { written = 0, failed = 1, written_after_reports = 2 };

/// Antialiasing refines only edges; an icon needs its textures averaged too.
constexpr int icon_oversampling = 6;

/// Errors go to the standard error stream.
class PrintedErrors final : public ErrorSink {
public:
    bool show(const ErrorReport& report) override {
        std::fprintf(stderr, "%s\n", report.text.c_str());
        return reported = true;
    }
    void beep() override {}

    bool reported = false;
};

PrintedErrors errors;

/// The drawings that the scene names: importing them takes the program, so the scene is not rendered.
std::vector<std::string> drawings;

void keep_drawing(int /*still_pending*/, const std::string& name) {
    drawings.push_back(name);
}

/// False when the program's folder is not whole. A scene that cannot be read throws; what it loads despite an error
/// that leaves the rest usable is rendered, and the error shows in the status.
bool load_scene(const std::string& program_folder, const std::string& scene) {
    error_sink_install(&errors);
    folder_init(program_folder);
    if (!folder_set_shaders({path_join(program_folder, "shaders")}) ||
        !folder_change(path_join(program_folder, "resources")))
        return false;
    msg_load(0);
    app_stores_create();

    folder_set_document({path_folder(scene)});
    opt_push(path_name(scene));
    scene_load_pushed(keep_drawing);
    return true;
}

bool choose_viewpoint(std::string_view name) {
    const auto viewpoint = std::ranges::find(viewpoint_table(), name, &Viewpoint::name);
    if (viewpoint == viewpoint_table().end())
        return false;
    viewpoint_apply(*viewpoint);
    return true;
}

/// Hands each row to `keep_row`, from the top.
void render(int width, int height, int antialias, const std::function<void(std::span<const Pixel>)>& keep_row) {
    const RenderSettings& settings = render_settings();
    shading_switches() = {settings.render_raytracing, settings.render_transparency, settings.render_shadows};
    render_offline({width, height, antialias}, {[&](std::span<const Pixel> row) {
                       keep_row(row);
                       return true;
                   }});
}

bool render_to(const std::string& output) {
    const RenderSettings& settings = render_settings();
    if (!output.ends_with(".prw")) {
        // Packed, the picture takes a fraction of the memory that the render needs.
        PackedPicture picture(settings.width);
        render(settings.width, settings.height, settings.antialias, [&](auto row) { picture.add_row(row); });
        return picture_save(output, picture);
    }
    const int side = prw_icon_side * icon_oversampling;
    Picture large(side, side);
    int y = 0;
    render(side, side, 0, [&](auto row) { std::ranges::copy(row, large.row(y++).begin()); });
    const Picture icon = img_resample(large.pixels, large.size(), {prw_icon_side, prw_icon_side});
    return folder_change(path_folder(output)) && preview_save(path_name(output), icon);
}

int fail(const std::string& problem) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return failed;
}

} // namespace

int main(int argc, char** argv) try {
    if (argc != 4 && argc != 5)
        return fail(usage);
    const std::string scene = path_absolute(argv[2]), output = path_absolute(argv[3]);
    if (!load_scene(path_absolute(argv[1]), scene))
        return fail("Cannot load " + scene);
    if (!drawings.empty())
        return fail("The scene names the drawing '" + drawings.front() +
                    "', which only Lumivex imports: import it there, then render the scene that it writes.");
    if (argc == 5 && !choose_viewpoint(argv[4]))
        return fail("The scene has no such viewpoint");
    if (!render_to(output))
        return fail("Cannot write " + output);
    return errors.reported ? written_after_reports : written;
} catch (const FatalError& error) {
    return fail(error.what());
}
