// The desktop's dialogs as the program asks for them, and where its windows go on the screen.
#include "foundation/message_ids.h"
#include "foundation/messages.h"
#include "support/shell/app.h"
#include "toolkit/interface/windows.h"
#include "toolkit/window/window.h"
#include "workbench/view/preview_window.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr Pixel red = 0xFF0000;

// Creates the folder before it saves, so a name such as show/a.tga also makes the folder that the
// slide show is then given. A failed save is recorded but does not stop the caller, which gets the
// path either way.
std::string put_picture(App& app, const std::string& name, Size size) {
    std::filesystem::create_directories(std::filesystem::path(app.path(name)).parent_path());
    EXPECT_TRUE(picture_save(app.path(name), Picture(size.width, size.height, red)));
    return app.path(name);
}

/// The client area with its title bar and hairlines.
Rect frame_of(const ToolWindow* window) {
    const Rect client = rect_at(win_position(window), win_size(window));
    // The side borders count twice in the width, but below the client there is a single row, hence
    // the + 1 in the height.
    return {client.x - platform::frame_border, client.y - platform::title_bar_height,
            client.width + 2 * platform::frame_border, client.height + platform::title_bar_height + 1};
}

bool on_screen(const Rect& frame) {
    // The frame may reach above WIN_TOP_MIN by its title bar. As frame_of puts the top of the
    // frame one title bar above the client, this amounts to asking that the client starts no
    // higher than WIN_TOP_MIN.
    return frame.x >= 0 && frame.y >= WIN_TOP_MIN - platform::title_bar_height && frame.right() <= win_main_right() &&
           frame.bottom() <= win_main_bottom();
}

} // namespace

TEST(FileDialogs, FoldersAreChosenAsFoldersUnderATitleThatSaysWhatFor) {
    App app;
    const struct {
        Command command;
        Msg title;
    } cases[] = {{Command::slide_show, Msg::title_pictures_folder},
                 {Command::play_movie, Msg::title_pictures_folder},
                 {Command::convert_to_tga, Msg::title_convert_folder},
                 {Command::import_shaders, Msg::title_import_shaders},
                 {Command::render_folder, Msg::title_render_folder}};
    for (const auto& [command, title] : cases) {
        // Emptied for each command, so that a size of 1 means this command asked exactly once and
        // index 0 is its own request.
        app.file_dialogs.clear();
        app.command(command);
        ASSERT_EQ(app.file_dialogs.size(), 1U) << msg_text(title);
        EXPECT_EQ(app.file_dialogs[0].choice, platform::FileChoice::folder);
        EXPECT_EQ(app.file_dialogs[0].title, msg_text(title));
        EXPECT_TRUE(app.file_dialogs[0].filters.empty());
    }

    // The folder itself, or any file in it as before.
    put_picture(app, "show/a.tga", {40, 30});
    for (const std::string& answer : {app.path("show"), app.path("show/a.tga")}) {
        app.answer_file_dialog(answer);
        app.command(Command::slide_show);
        const ToolWindow* show = win_active();
        // The middle of the show's window is sampled: a folder and a file inside it must both lead
        // to the red picture.
        EXPECT_EQ(app.pixel(show, win_size(show).width / 2, win_size(show).height / 2), red) << answer;
        app.type("\x1b");
        app.advance(6000);
    }
}

TEST(FileDialogs, OpenStartsInTheScenesFolderAndSaveAsAtItsFile) {
    App app;
    std::filesystem::create_directories(app.path("elsewhere"));
    const auto ask_open = [&] {
        app.command(Command::open);
        app.type("\n"); // Yes, add to the scene; then the dialog is cancelled.
        // The newest request is the one just made, whatever earlier calls have left in the list.
        return app.file_dialogs.back().start;
    };
    const auto ask_save_as = [&] {
        app.command(Command::save_as);
        return app.file_dialogs.back().start;
    };
    // What Open chooses is added to the scene: proposing the scene's own file would double it.
    EXPECT_EQ(ask_open(), app.path("scenes"));
    EXPECT_EQ(ask_save_as(), app.path("scenes/room.db"));

    // The answer has to be queued before the command that asks. Once the scene is saved under
    // elsewhere, Open proposes that folder and Save As the new file, where both pointed into
    // scenes before.
    app.answer_file_dialog(app.path("elsewhere/copy.db"));
    app.command(Command::save_as);
    ASSERT_TRUE(std::filesystem::exists(app.path("elsewhere/copy.db")));
    EXPECT_EQ(ask_open(), app.path("elsewhere"));
    EXPECT_EQ(ask_save_as(), app.path("elsewhere/copy.db"));
}

TEST(FileDialogs, ImportAndPicturesStartBesideTheSceneOfTheCommandLine) {
    App app;
    app.command(Command::import_dxf);
    app.type("\n"); // Yes, add to the scene.
    app.command(Command::image_viewer);
    // Without this count the loop below would pass with no dialog at all.
    ASSERT_EQ(app.file_dialogs.size(), 2U);
    for (const platform::FileRequest& asked : app.file_dialogs)
        EXPECT_EQ(asked.start, app.path("scenes")) << asked.title;
}

TEST(FileDialogs, StartWhereTheUserWorks) {
    constexpr int item_shaders_folder = 60;
    App app({.with_library = true});
    // Runs a command and returns where its dialog started. The count is compared with the one
    // before, so a command that asks nothing gives "no dialog" and not the start of an older
    // request. Errors are taken away because only the starting folder matters here.
    const auto start_of = [&](const std::function<void()>& ask) {
        const std::size_t asked = app.file_dialogs.size();
        ask();
        app.take_errors();
        return app.file_dialogs.size() == asked + 1 ? app.file_dialogs.back().start : "no dialog";
    };
    app.answer_file_dialog(app.path("pictures/a.bmp"));
    app.command(Command::image_viewer);
    app.take_errors();
    // The viewer was last sent to pictures, yet Open must still propose the folder of the last
    // scene, even with that scene gone.
    app.new_scene();
    EXPECT_EQ(start_of([&] { app.command(Command::open); }), app.path("scenes")) << "the last scene's folder";
    app.open("scenes/room.opt");

    const std::pair<Command, const char*> purposes[] = {{Command::slide_show, "shows"},
                                                        {Command::play_movie, "films"},
                                                        {Command::convert_to_tga, "old"},
                                                        {Command::import_shaders, "collection"},
                                                        {Command::render_folder, "night"}};
    // All five folders are handed out before the first is checked. Were two purposes to share one
    // memory, the later answer would win: slide_show would then start in night, say, and not in
    // shows.
    for (const auto& [command, folder] : purposes) {
        std::filesystem::create_directories(app.path(folder));
        app.answer_file_dialog(app.path(folder));
        app.command(command);
        app.take_errors();
    }
    for (const auto& purpose : purposes)
        EXPECT_EQ(start_of([&] { app.command(purpose.first); }), app.path(purpose.second));

    app.command(Command::preferences);
    EXPECT_EQ(start_of([&] { app.click(WindowId::preferences, item_shaders_folder); }), app.path("app/shaders"))
        << "the library in use";
}

TEST(Printing, PrintsThePictureInFrontAndNeverAPalette) {
    App app;
    const std::string pdf = app.path("page.pdf");
    // Queues the file for the print dialog, prints, and returns the picture of the newest page.
    // With no page it returns an empty surface, so that the comparison fails and back() is not
    // called on an empty list.
    const auto printed = [&] {
        app.answer_print_dialog(pdf);
        app.command(Command::print);
        EXPECT_FALSE(app.pages.empty());
        return app.pages.empty() ? platform::Surface() : app.pages.back().picture;
    };
    app.command(Command::tool_lights);
    // If the palette did not have the keyboard here, the next check would prove nothing about
    // palettes.
    ASSERT_NE(win_active(), preview_window());
    EXPECT_TRUE(printed() == win_surface(preview_window())) << "the palette that has the keyboard";

    app.answer_file_dialog(put_picture(app, "red.tga", {60, 40}));
    app.command(Command::image_viewer);
    const ToolWindow* viewer = win_active();
    EXPECT_TRUE(printed() == win_surface(viewer));
    // A click on the palette moves the keyboard but leaves the viewer in front of the view, so the
    // viewer is still what prints; the later click on the view itself changes that.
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
        // The four viewers stay open together, since each position is judged against those already
        // taken.
        for (int viewer = 0; viewer < 4; ++viewer) {
            app.answer_file_dialog(picture);
            app.command(Command::image_viewer);
            viewers.push_back(win_active());
            frames.push_back(frame_of(win_active()));
            const Rect& frame = frames.back();
            EXPECT_TRUE(on_screen(frame)) << size.width << " wide, viewer " << viewer << " at " << frame.x << ", "
                                          << frame.y << ", " << frame.width << " x " << frame.height;
            // The list already holds this frame, so a count of 1 means that no earlier viewer has
            // the same place and size.
            EXPECT_EQ(std::ranges::count(frames, frames.back()), 1) << size.width << " wide, viewer " << viewer;
        }
        // Closed before the next size, so that the large pictures also start with no viewer open.
        for (ToolWindow* viewer : viewers)
            app.click_close_box(viewer);
    }
}

TEST(PreviewWindow, DoublesOnlyWhenTheScreenHasRoom) {
    App app({.preview = {640, 480}});
    const Rect before = frame_of(preview_window());
    // Beeps from the start are dropped, so the single one counted below belongs to the refused
    // zoom. Doubling 640 by 480 would need 1280 by 960.
    app.beeps.clear();
    app.click_zoom_box(preview_window());
    EXPECT_EQ(frame_of(preview_window()), before);
    EXPECT_EQ(app.beeps.size(), 1U);
    EXPECT_TRUE(on_screen(frame_of(preview_window())));
}
