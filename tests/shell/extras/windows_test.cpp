// Where the program's windows go on the screen, and what it prints.
#include "foundation/message_ids.h"
#include "foundation/messages.h"
#include "render/preview/preview_window.h"
#include "support/shell/app.h"
#include "toolkit/interface/windows.h"
#include "toolkit/window/window.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr Pixel red = 0xFF0000;

std::string put_picture(App& app, const std::string& name, Size size) {
    std::filesystem::create_directories(std::filesystem::path(app.path(name)).parent_path());
    EXPECT_TRUE(picture_save(app.path(name), Picture(size.width, size.height, red)));
    return app.path(name);
}

/// The client area with its title bar and hairlines.
Rect frame_of(const ToolWindow* window) {
    const Rect client = rect_at(win_position(window), win_size(window));
    return {client.x - platform::frame_border, client.y - platform::title_bar_height,
            client.width + 2 * platform::frame_border, client.height + platform::title_bar_height + 1};
}

bool on_screen(const Rect& frame) {
    return frame.x >= 0 && frame.y >= WIN_TOP_MIN - platform::title_bar_height && frame.right() <= win_main_right() &&
           frame.bottom() <= win_main_bottom();
}

} // namespace

TEST(Printing, PrintsThePictureInFrontAndNeverAPalette) {
    App app;
    const std::string pdf = app.path("page.pdf");
    const auto printed = [&] {
        app.answer_print_dialog(pdf);
        app.command(Command::print);
        EXPECT_FALSE(app.pages.empty());
        return app.pages.empty() ? platform::Surface() : app.pages.back().picture;
    };
    app.command(Command::tool_lights);
    ASSERT_NE(win_active(), preview_window());
    EXPECT_TRUE(printed() == win_surface(preview_window())) << "the palette that has the keyboard";

    app.answer_file_dialog(put_picture(app, "red.tga", {60, 40}));
    app.command(Command::image_viewer);
    const ToolWindow* viewer = win_active();
    EXPECT_TRUE(printed() == win_surface(viewer));
    app.click(Spot(itf_window(WindowId::lights), 4, 4));
    EXPECT_TRUE(printed() == win_surface(viewer)) << "still in front of the view";
    app.click(Spot(preview_window(), 4, 4));
    EXPECT_TRUE(printed() == win_surface(preview_window()));
    EXPECT_TRUE(app.beeps.empty());
}

TEST(Viewers, EachOpensBesideTheOneBeforeAndOnTheScreen) {
    App app;
    for (const Size size : {Size{60, 40}, Size{4000, 3000}}) {
        const std::string picture = put_picture(app, "p" + std::to_string(size.width) + ".tga", size);
        std::vector<Rect> frames;
        std::vector<ToolWindow*> viewers;
        for (int viewer = 0; viewer < 4; ++viewer) {
            app.answer_file_dialog(picture);
            app.command(Command::image_viewer);
            viewers.push_back(win_active());
            frames.push_back(frame_of(win_active()));
            const Rect& frame = frames.back();
            EXPECT_TRUE(on_screen(frame)) << size.width << " wide, viewer " << viewer << " at " << frame.x << ", "
                                          << frame.y << ", " << frame.width << " x " << frame.height;
            EXPECT_EQ(std::ranges::count(frames, frames.back()), 1) << size.width << " wide, viewer " << viewer;
        }
        for (ToolWindow* viewer : viewers)
            app.click_close_box(viewer);
    }
}

TEST(PreviewWindow, DoublesOnlyWhenTheScreenHasRoom) {
    App app({.preview = {640, 480}});
    const Rect before = frame_of(preview_window());
    app.beeps.clear();
    app.click_zoom_box(preview_window());
    EXPECT_EQ(frame_of(preview_window()), before);
    EXPECT_EQ(app.beeps.size(), 1U);
    EXPECT_TRUE(on_screen(frame_of(preview_window())));
}
