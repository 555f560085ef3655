/*
 * Installs the program in the test's folder, runs it under the driver, and turns what a test wants
 * into clicks, typing and picture reads. `Installation` is the first base of `App`, so the files
 * are there before `Driver` gets the program to run. Errors are recorded on their way to the error
 * window, and those that `take_errors` has not collected fail the test at the end. Places go from
 * a scene point to a preview pixel, then to a window position.
 */
#include "support/shell/app.h"

#include "foundation/text/format.h"
#include "render/preview/frame_buffers.h"
#include "scene/stage/view.h"
#include "shell/app/app.h"
#include "toolkit/dialogs/dialogs.h"
#include "toolkit/interface/windows.h"
#include "toolkit/widgets/text/editing.h"
#include "workbench/view/preview_window.h"

#include <filesystem>

namespace fs = std::filesystem;

// The materials stand in the order of `room::MaterialIndex`, because a face line picks one by
// number. `p 1 4 4 5 9 8` is a face of material 1 with four corners, the vertices 4, 5, 9 and 8
// counted from 0: the side of the box at z = -50, towards the eye.
std::string room::database() {
    return R"(# Room
5
#"Floor"
e  160 160 160  0 0 0  0 0 0  0 0 0  1.0  1.0
#"Box"
e  200 40 30  0 0 0  0 0 0  0 0 0  1.0  1.0
#"Mirror"
e  10 10 10  0 0 0  220 220 220  0 0 0  1.0  1.0
#"Glass"
e  10 20 20  0 0 0  0 0 0  200 200 200  1.0  1.0
#"Panel"
e  30 60 200  0 0 0  0 0 0  0 0 0  1.0  1.0
24
-400 0 -400
400 0 -400
400 0 400
-400 0 400
-50 0 -50
50 0 -50
50 0 50
-50 0 50
-50 100 -50
50 100 -50
50 100 50
-50 100 50
-260 0 28
-140 0 132
-140 260 132
-260 260 28
130 0 0
270 0 0
270 200 0
130 200 0
130 0 150
350 0 150
350 220 150
130 220 150
0
9
p 0 4 0 1 2 3
p 1 4 4 5 9 8
p 1 4 5 6 10 9
p 1 4 6 7 11 10
p 1 4 7 4 8 11
p 1 4 8 9 10 11
p 2 4 12 13 14 15
p 3 4 16 17 18 19
p 4 4 20 21 22 23
1
#Sun
-300 900 -700  220 220 220  R  P 1.0
)";
}

// The points in namespace `room` are in view only for this eye, target and angle, so a change here
// means checking them too.
std::string room::options() {
    return R"(-dbfile "room.db"
-eye 0 200 -750
-target 0 100 0
-vup 0 1 0
-focal-angle 55
-bg 150 185 230
-output "room.tga"
-resolution 96 72
-render_raytracing
-render_transparency
-render_shadows
-raytracing
-transparency
-shadows
)";
}

Installation::Installation(const AppSetup& setup) {
    fs::create_directory("app");
    fs::copy(source_path("resources"), "app/resources", fs::copy_options::recursive);
    if (setup.with_library)
        fs::copy(source_path("shaders"), "app/shaders", fs::copy_options::recursive);
    // A keyword acts once, so these lines win over those that ship.
    write_file("app/resources/Lumivex.def", text_format("-taille %d %d\n-def_langue %d\n", setup.preview.width,
                                                        setup.preview.height, setup.language) +
                                                read_file("app/resources/Lumivex.def"));
    write_file("scenes/room.db", room::database());
    write_file("scenes/room.opt", room::options());
    // Comes after the room, so a test can replace "scenes/room.opt" or an installed resource by
    // giving a file of the same path.
    for (const auto& [name, contents] : setup.files)
        write_file(name, contents);
    if (setup.before_start)
        setup.before_start();
}

void Installation::run(const AppSetup& setup) {
    const auto record_errors = [this] {
        // The program calls this through `on_wired`. The report is kept, then handed to the sink
        // that was there before, so the error window still appears.
        recorder.emplace([this](const ErrorReport& report) {
            errors.push_back(report);
            return recorder->previous() && recorder->previous()->show(report);
        });
    };
    // `exit_status` stays empty until the program returns, which tells a running one from one that
    // has ended.
    exit_status = app_main({.program_folder = path("app"), .scene = setup.scene, .on_wired = record_errors});
}

// The lambda holds its own copy of `setup`, because the caller's may be a temporary that is gone
// while the program still runs.
App::App(const AppSetup& setup) : Installation(setup), Driver([this, setup] { Installation::run(setup); }) {
    constexpr int start_up_ms = 1100;
    if (!ended())
        advance(start_up_ms);
}

App::~App() {
    for (const ErrorReport& error : errors)
        ADD_FAILURE() << "an error was shown: " << error.text;
}

std::vector<Error> App::take_errors() {
    // Another error may be waiting behind the one that Enter closes, so this repeats until no
    // error window is left or the program has ended.
    while (!ended() && itf_window(WindowId::error))
        type("\n");
    // Taking the list empties it, which keeps the destructor from failing the test. Errors without
    // a number are dropped from the result.
    std::vector<Error> numbers;
    for (const ErrorReport& error : std::exchange(errors, {}))
        if (error.number)
            numbers.push_back(*error.number);
    return numbers;
}

Spot App::spot_of(Vec3 point) const {
    const ViewPixel pixel = view_point_to_pixel(point);
    EXPECT_FALSE(pixel.clamped) << "the point is out of view";
    return spot_of_pixel(pixel.column, pixel.row);
}

Spot App::spot_of_pixel(int column, int row) {
    const Point in_window = view_image_to_window(column, row);
    // A spot is in units of the window, the image position in display pixels: at scale 2, 101
    // becomes 50. `colour_at` reads display pixels and so does not divide.
    const int scale = preview_window()->scale;
    return {preview_window(), in_window.x / scale, in_window.y / scale};
}

RgbColour App::colour_at(Vec3 point) const {
    const ViewPixel pixel = view_point_to_pixel(point);
    EXPECT_FALSE(pixel.clamped) << "the point is out of view";
    const Point at = view_image_to_window(pixel.column, pixel.row);
    return to_rgb(this->pixel(preview_window(), at.x, at.y));
}

Picture App::preview() const {
    const PreviewFrame& frame = preview_frame();
    Picture picture(frame.width, frame.height);
    // Displayed rows count from the bottom, picture rows from the top: with 144 rows, row 0 is
    // copied from row 143.
    for (int y = 0; y < frame.height; ++y)
        std::ranges::copy(displayed_row(frame.height - 1 - y), picture.row(y).begin());
    return picture;
}

Picture App::on_screen(const ToolWindow* window, const Rect& area) {
    const platform::Surface screen = platform::desktop_picture();
    const int scale = win_display_scale();
    // The corner is summed in unscaled units, menu bar included, and multiplied by the scale only
    // when pixels are read.
    const Point corner = win_position(window) + area.origin() + Point{0, platform::menu_bar_height};
    Picture shown(area.width * scale, area.height * scale);
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
            shown.row(y)[x] = screen.at(corner.x * scale + x, corner.y * scale + y);
    return shown;
}

void App::fill_field(WindowId window, int item, std::string_view text) {
    click(window, item);
    // Leaves the function when no field has the focus, so the text is not typed into something
    // else.
    ASSERT_TRUE(item_focused()) << "item " << item << " is no field";
    item_select_all();
    type(text);
}

void App::new_scene() {
    constexpr int item_discard = 22;
    command(Command::new_scene);
    if (dialog_is_open())
        click(WindowId::question_dialog, item_discard);
}

void App::open(std::string_view name) {
    // The answer has to be ready before the command, which is what brings up the file dialog.
    answer_file_dialog(path(name));
    command(Command::open);
    if (itf_window(WindowId::message_dialog))
        click_ok();
}

// `name` has to be the file that Save writes, or the scene opened afterwards is not the one just
// saved.
void App::save_and_reopen(std::string_view name) {
    command(Command::save);
    new_scene();
    open(name);
}
