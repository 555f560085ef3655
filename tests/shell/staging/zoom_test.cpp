/*
 * Drives the zoom commands through simulated input and checks the camera's sub-window, the pixels
 * shown and the picture file kept for the full view. A command shows a rectangle over the view, a
 * drag adjusts it, and Enter applies it or Esc leaves things as they were; apply() joins the
 * command and the Enter. Sub-windows are given in pixels of the full view, so zooming again inside
 * a zoom scales the rectangle down.
 */
#include "foundation/file.h"
#include "foundation/message_ids.h"
#include "scene/stage/camera.h"
#include "scene/stage/lights.h"
#include "scene/stage/view.h"
#include "shell/staging/zoom/zoom_tool.h"
#include "support/shell/app.h"
#include "toolkit/menu/menus.h"
#include "toolkit/window/cursors.h"
#include "workbench/view/preview_window.h"

namespace {

Spot in_view(int x, int y) {
    return {preview_window(), x, y};
}

// An empty rectangle stands for the full view, whatever numbers the camera still holds.
Rect subwindow() {
    const Camera& live = camera();
    return live.subwindow_on ? Rect{live.subwindow_x, live.subwindow_y, live.subwindow_w, live.subwindow_h} : Rect{};
}

struct ZoomApp : App {
    using App::App;

    void apply(Command tool) {
        command(tool);
        type("\n");
    }

    // Compares the live window with a picture in RGB; the picture may not be larger than the
    // window.
    int pixels_unlike(const Picture& picture) const {
        int count = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                count += to_rgb(pixel(preview_window(), x, y)) != to_rgb(picture.row(y)[x]);
        return count;
    }
};

TEST(ZoomTool, ZoomsTwiceReframesAndComesBack) {
    ZoomApp app;
    const Picture full = app.preview();
    EXPECT_FALSE(command_is_enabled(Command::zoom_full_view));
    app.apply(Command::zoom_tool);
    // The rectangle starts at half the 192 by 144 view and centred: 96 by 72 at (48, 36).
    EXPECT_EQ(subwindow(), (Rect{48, 36, 96, 72}));
    EXPECT_NE(app.preview(), full);
    app.command(Command::zoom_tool);
    app.move(in_view(96, 72));
    EXPECT_EQ(win_cursor(), Cursor::zoom_in);
    app.click(in_view(96, 72));
    // The same rectangle inside the first zoom counts half: x is 48 + 48 / 2 = 72, y is 36 + 36 /
    // 2 = 54. A click inside applies it without Enter.
    EXPECT_EQ(subwindow(), (Rect{72, 54, 48, 36}));

    app.command(Command::zoom_reframe);
    // Reframing shows the full picture again, so only the pixels of the rectangle's drawing may
    // differ.
    const int rectangle = app.pixels_unlike(full);
    EXPECT_TRUE(rectangle > 250 && rectangle < 400) << rectangle;
    // Grabs the top edge and moves it by (-10, -20), which takes (72, 54) to (62, 34).
    app.drag(in_view(96, 54), in_view(86, 34));
    app.type("\n");
    EXPECT_EQ(subwindow(), (Rect{62, 34, 48, 36}));

    app.command(Command::zoom_full_view);
    app.type("\x1b");
    EXPECT_TRUE(zoom_is_zoomed());
    app.apply(Command::zoom_full_view);
    EXPECT_EQ(app.pixels_unlike(full), 0);
    EXPECT_FALSE(command_is_enabled(Command::zoom_reframe));
}

TEST(ZoomTool, EdgesMoveTheRectangleAndCornersResizeIt) {
    // Each drag starts from {48, 36, 96, 72}. Edges, or Ctrl inside, move it and stop at the
    // border: x ends at 95, as 95 + 96 = 191 is the last column. A corner resizes at 4:3 with the
    // opposite corner fixed, and the direction asking for the larger size decides: dragging by
    // (52, 12) leaves a width of 44 or a height of 60, so 80 by 60 wins. Pulled past the opposite
    // corner it stops at 13 by 9. A press outside zooms nothing.
    const struct {
        Point from, to;
        bool ctrl;
        Rect zoomed;
    } drags[] = {
        {{96, 36}, {106, 41}, false, {58, 41, 96, 72}},  {{48, 72}, {400, -90}, false, {95, 0, 96, 72}},
        {{96, 72}, {60, 50}, true, {12, 14, 96, 72}},    {{144, 108}, {168, 108}, false, {48, 36, 120, 90}},
        {{48, 36}, {100, 48}, false, {64, 48, 80, 60}},  {{144, 36}, {0, 140}, false, {48, 99, 13, 9}},
        {{48, 108}, {0, 108}, false, {0, 36, 144, 108}}, {{5, 5}, {96, 72}, false, {}},
    };
    ZoomApp app;
    for (const auto& drag : drags) {
        app.command(Command::zoom_tool);
        app.hold({.ctrl = drag.ctrl});
        app.drag(in_view(drag.from.x, drag.from.y), in_view(drag.to.x, drag.to.y));
        app.hold({});
        app.type("\n");
        const Rect got = subwindow();
        EXPECT_EQ(got, drag.zoomed) << got.x << ' ' << got.y << ' ' << got.width << ' ' << got.height;
        // Back to the full view, or the next rectangle would be scaled by this zoom.
        app.apply(Command::zoom_full_view);
    }
}

TEST(ZoomTool, TheSubWindowNeverVanishesAndNewForgetsIt) {
    ZoomApp app;
    for (int zoom = 0; zoom < 3; ++zoom) {
        app.command(Command::zoom_tool);
        if (zoom > 0)
            app.drag(in_view(144, 108), in_view(0, 0));
        app.type("\n");
    }
    // Shrinking inside a shrunken zoom soon asks for less than one pixel; the size is held at 1 by
    // 1.
    EXPECT_EQ(subwindow().size(), (Size{1, 1}));
    app.beeps.clear();
    app.apply(Command::zoom_tool);
    // There is nothing smaller to zoom to, so the command only beeps. Reframing works on the full
    // view and widens the rectangle to 8 by 8.
    EXPECT_EQ(app.beeps.size(), 1u);
    app.apply(Command::zoom_reframe);
    EXPECT_EQ(subwindow().size(), (Size{8, 8}));

    app.new_scene();
    EXPECT_FALSE(command_is_enabled(Command::zoom_reframe));
}

TEST(ZoomTool, GivesTheViewBackHoweverItIsInterrupted) {
    ZoomApp app;
    app.apply(Command::zoom_tool);
    // Each tool is cut off by the next without Enter or Esc. Repeating it lets anything that is
    // not handed back pile up.
    for (int round = 0; round < 12; ++round) {
        app.command(Command::tool_lights);
        for (const Command tool : {Command::zoom_tool, Command::zoom_full_view, Command::zoom_reframe})
            app.command(tool);
        if (round == 0)
            app.shortcut('U');
        app.command(Command::tool_material);
    }
    EXPECT_EQ(app.pixels_unlike(app.preview()), 0);

    app.command(Command::tool_lights);
    app.command(Command::zoom_tool);
    app.type("\x1b");
    app.hold({.ctrl = true});
    app.click(app.spot_of(room::on_box));
    // The lights tool gets its clicks again after the zoom: Ctrl and a click aim the light at the
    // box.
    EXPECT_NEAR(lights()[0].target.z, room::on_box.z, 1);
}

TEST(ZoomTool, TheVignetteTouchesNoFileOfTheUsers) {
    ZoomApp app({.files = {{"scenes/vignette.tga", "mine"}}});
    // The user's file already has the first name, so the tool has to take the next free one.
    const std::string dump = app.path("scenes/vignette1.tga");
    app.apply(Command::zoom_tool);
    const std::string bytes = read_file(dump);
    // Four bytes of header and four for each pixel: 4 + 192 * 144 * 4 = 110596.
    EXPECT_EQ(bytes.size(), 4u + 192 * 144 * 4);
    // The length is passed because the zero bytes would otherwise end the string early.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x03\0\0\x90", 4));

    preview_size_request(128, 96);
    app.command(Command::recompute_preview);
    // The kept picture still has the old size, so reframing reports that and does not begin.
    app.command(Command::zoom_reframe);
    EXPECT_EQ(app.take_errors(), std::vector{Error::full_view_size_changed});
    EXPECT_FALSE(zoom_reframing());

    app.new_scene();
    app.command(Command::quit);
    ASSERT_TRUE(app.ended());
    EXPECT_FALSE(file_exists(dump));
    EXPECT_EQ(read_file(app.path("scenes/vignette.tga")), "mine");
}

TEST(ZoomTool, AnEnlargedViewZoomsAlikeAndALostVignetteIsReported) {
    ZoomApp app;
    app.click_zoom_box(preview_window());
    ASSERT_EQ(preview_frame().zoom, 2);
    app.apply(Command::zoom_tool);
    // The window is drawn twice as large, but the sub-window still counts picture pixels.
    EXPECT_EQ(subwindow(), (Rect{48, 36, 96, 72}));
    ASSERT_TRUE(file_remove(app.path("scenes/vignette.tga")));
    app.command(Command::zoom_reframe);
    EXPECT_EQ(app.take_errors(), std::vector{Error::file_not_found});
    // Going back to the full view does not depend on the lost file.
    app.apply(Command::zoom_full_view);
    EXPECT_EQ(subwindow(), Rect{});
}

TEST(ZoomTool, KeepsItsPartOfTheViewThroughAChangeOfPreviewSize) {
    ZoomApp app;
    app.apply(Command::zoom_tool);
    app.command(Command::preferences);
    app.click({WindowId::preferences, 10, 100 / 320.0, 1 - 101 / 320.0});
    app.click(WindowId::preferences, 71);
    app.type("\n");
    ASSERT_EQ(win_size(preview_window()), (Size{96, 216}));
    // The width is halved and the height grows by half, and the sub-window follows: 48 / 2 = 24,
    // 36 * 1.5 = 54, 96 / 2 = 48, 72 * 1.5 = 108.
    EXPECT_EQ(subwindow(), (Rect{24, 54, 48, 108}));
    const Picture resized = app.preview();
    app.command(Command::recompute_preview);
    // Recomputing changes nothing, so the resized preview was already traced with the scaled
    // sub-window.
    EXPECT_EQ(app.preview(), resized);

    app.command(Command::zoom_reframe);
    EXPECT_EQ(app.take_errors(), std::vector{Error::full_view_size_changed});
    app.apply(Command::zoom_full_view);
    EXPECT_EQ(subwindow(), Rect{});
    EXPECT_NE(app.preview(), resized);
}

} // namespace
