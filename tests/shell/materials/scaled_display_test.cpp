// The program on a display set to 200 %: the view is shaded and shown at the display's own pixels.
#include "imagefiles/thumbnails.h"
#include "materials/colour/colour_picker.h"
#include "materials_app.h"
#include "platform/testing.h"
#include "render/flags.h"
#include "scene/material/current.h"
#include "scene/material/textures.h"
#include "scene/stage/camera.h"
#include "scene/stage/render_settings.h"
#include "shell/rendering/job.h"
#include "shell/rendering/render_window.h"
#include "toolkit/interface/definitions.h"
#include "toolkit/interface/windows.h"
#include "toolkit/window/drawing.h"
#include "workbench/view/markers.h"
#include "workbench/view/preview_window.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// Window sizes, item boxes and mouse positions are in points, while surfaces and pictures are in
// pixels. At this scale a point covers 2 x 2 pixels, so a number multiplied by it below is in
// pixels and a bare one is mostly in points.
constexpr int doubled = 2;

/// Qt reads the scale when the desktop opens, which each App does in a process of its own.
AppSetup on_display_scaled(int scale, AppSetup setup = {}) {
    setup.files["scenes/room.opt"] = room::options() + "-picker_mode 0\n";
    // The last argument replaces a value inherited from the environment, so the scale of the
    // machine that runs the tests cannot change the results. The lambda copies the scale because
    // it runs after this function has returned.
    setup.before_start = [scale] { setenv("QT_SCALE_FACTOR", std::to_string(scale).c_str(), 1); };
    return setup;
}

// The rectangle is in points, but the picture that comes back has the display's pixels: 192 x 144
// points give 384 x 288 pixels. That is why it can be compared directly with the picture that was
// shaded.
Picture view_on_screen() {
    const Size units = preview_frame().window_size();
    return App::on_screen(preview_window(), rect_at({}, units));
}

TEST(ScaledDisplay, TheViewShowsEveryPixelThatItShadesAndAColourEditAtOnce) {
    MaterialsApp app(on_display_scaled(doubled));
    // Everything below is worked out from this scale, so the test stops here if the setting did
    // not reach the desktop.
    ASSERT_EQ(preview_frame().scale, doubled);
    EXPECT_EQ(preview_frame().width, 192 * doubled);
    EXPECT_EQ(win_size(preview_window()), (Size{192, 144})) << "the window keeps its place on the screen";
    EXPECT_EQ(platform::desktop_picture().width, 1280 * doubled);
    // Equality pixel by pixel rules out a view shaded at 192 x 144 and then enlarged, which the
    // sizes above would not show.
    EXPECT_EQ(view_on_screen(), app.preview());

    app.click(app.spot_of(room::on_box));
    ASSERT_EQ(material_current(), room::box) << "the mouse finds the preview's pixels";
    const RgbColour before = app.colour_at(room::on_box);
    // The index goes up before it is used, so the three numbers go into the items
    // picker_item_fields + 1, + 2 and + 3.
    for (int field = picker_item_fields; const char* number : {"100", "0", "0"})
        app.fill_field(WindowId::material_simple, ++field, number);
    EXPECT_NE(app.colour_at(room::on_box), before);
    EXPECT_EQ(app.colour_at(room::on_box).g, 0);
    EXPECT_EQ(view_on_screen(), app.preview());
    EXPECT_TRUE(app.preview_is_fresh());

    app.command(Command::copy_view);
    const platform::Surface copy = platform::clipboard_picture();
    EXPECT_EQ(copy.width, preview_frame().width) << "the copy has every pixel too";
    EXPECT_TRUE(std::ranges::equal(copy.pixels, app.preview().pixels));
}

TEST(ScaledDisplay, ViewersShowAPictureAtItsOwnPixels) {
    App app(on_display_scaled(doubled));
    // The odd width is deliberate: 41 pixels are 20.5 points, rounded up to 21, which leaves one
    // column of pixels over. The single pixel of another colour in the corner would betray a
    // picture that is shifted or turned over, which plain red would hide.
    Picture card(41, 30, 0xFF0000);
    card.at(0, 0) = 0x123456;
    ASSERT_TRUE(picture_save(app.path("card.bmp"), card));
    // At 200 % this picture needs 2000 points, more than the 1280 of the desktop, so it cannot be
    // shown one to one.
    ASSERT_TRUE(picture_save(app.path("wide.tga"), Picture(4000, 400, 0x0000FF)));
    for (const char* name : {"card.bmp", "wide.tga"}) {
        app.answer_file_dialog(app.path(name));
        app.command(Command::image_viewer);
    }
    const std::vector<ToolWindow*> windows = win_all();
    // The titles give the size in the picture's own pixels, whatever the scale, and the whole
    // title has to match.
    const auto viewer = [&](std::string_view title) {
        return *std::ranges::find_if(windows, [&](const ToolWindow* window) { return win_title(window) == title; });
    };
    const ToolWindow* small = viewer("card.bmp : 41 x 30");
    EXPECT_EQ(win_size(small), (Size{21, 15}));
    const platform::Surface& shown = win_surface(small);
    // A row of the surface has 42 pixels, 21 points of two, so it is cut to the card's 41 before
    // the comparison.
    for (int y = 0; y < card.height; ++y)
        ASSERT_TRUE(std::ranges::equal(std::span(shown.row(y), card.width), card.row(y))) << "row " << y;
    EXPECT_EQ(shown.at(card.width, 0), WIN_BACKGROUND) << "the odd column left over";

    const ToolWindow* wide = viewer("wide.tga : 4000 x 400");
    EXPECT_EQ(win_size(wide).width, win_main_right() - 50) << "reduced to fit as on any display";
    EXPECT_EQ(win_pixel_size(wide).width, (win_main_right() - 50) * doubled);
    // The last pixel of the top row is still blue, so the reduced picture fills the window to its
    // right edge and leaves no strip of background.
    EXPECT_EQ(win_surface(wide).at(win_pixel_size(wide).width - 1, 0), 0x0000FFu);
}

TEST(ScaledDisplay, TheMouseReachesEveryPixelOfTheViewWhereTheDesktopTellsItSoFinely) {
    MaterialsApp app(on_display_scaled(doubled));
    ToolWindow* view = preview_window();
    const Point corner = win_position(view), at = corner + Point{50, 40};
    // The fine position is in pixels of the desktop, the result in pixels of the view. The point
    // 50, 40 covers the pixels 100 to 101 across and 80 to 81 down, and the fine position chooses
    // among these four. Without one, or with one that belongs to a neighbouring point, the first
    // of them, 100, 80, is expected.
    const struct {
        std::optional<Point> fine;
        Point in_view;
    } cases[] = {
        {Point{at.x * doubled + 1, at.y * doubled + 1}, {101, 81}},
        {Point{at.x * doubled, at.y * doubled + 1}, {100, 81}},
        {std::nullopt, {100, 80}},
        {Point{at.x * doubled + 2, at.y * doubled}, {100, 80}}, // Not in the same point: left aside.
    };
    for (const auto& [fine, in_view] : cases) {
        platform::inject_event({.kind = platform::EventKind::mouse_move, .position = at, .fine_position = fine});
        app.settle();
        EXPECT_EQ(evt_mouse_in(view), in_view) << in_view.x << ", " << in_view.y;
    }
    ToolWindow* list = itf_window(WindowId::materials_list);
    // The fine position sent here lies 21, 21 pixels inside the list. This window works in points,
    // so the odd pixel is dropped and 10, 10 remains.
    const Point on_list = win_position(list) + Point{10, 10};
    platform::inject_event({.kind = platform::EventKind::mouse_move,
                            .position = on_list,
                            .fine_position = Point{on_list.x * doubled + 1, on_list.y * doubled + 1}});
    app.settle();
    EXPECT_EQ(evt_mouse_in(list), (Point{10, 10})) << "a window at the interface's pixels";
}

/// Whether the window's surface holds the picture, one to one, with its corner there.
testing::AssertionResult holds(const ToolWindow* window, const Picture& picture, Point corner) {
    // The corner is in pixels of the surface, not in points. A picture that would reach past the
    // right or lower edge fails before its rows are read.
    const platform::Surface& surface = win_surface(window);
    if (corner.x + picture.width > surface.width || corner.y + picture.height > surface.height)
        return testing::AssertionFailure() << "the window has " << surface.width << " x " << surface.height;
    for (int y = 0; y < picture.height; ++y)
        if (!std::ranges::equal(std::span(surface.row(corner.y + y) + corner.x, picture.width), picture.row(y)))
            return testing::AssertionFailure() << "row " << y << " differs";
    return testing::AssertionSuccess();
}

TEST(ScaledDisplay, TheRenderWindowShowsThePictureAtItsOwnPixels) {
    App app(on_display_scaled(doubled));
    render_settings().width = 101;
    render_settings().height = 75;
    app.command(Command::render_to_file);
    ASSERT_TRUE(job_window());
    // A file that is missing or cannot be read becomes an empty picture, which the size check on
    // the next line then reports.
    const Picture file = picture_load(app.path("scenes/" + render_settings().output)).value_or(Picture());
    ASSERT_EQ(file.size(), (Size{101, 75}));
    // Both sides round up to whole points: 101 pixels become 51 and 75 become 38. The strip above
    // the picture is already measured in points.
    EXPECT_EQ(win_size(job_window()), (Size{51, RenderWindow::strip_height + 38}));
    EXPECT_TRUE(holds(job_window(), file, {0, RenderWindow::strip_height * doubled}));
    // With a strip of h points, its pixel rows run from 0 to 2h - 1. A line one point thick at its
    // foot therefore fills the rows 2h - 1 and 2h - 2, and both have to be black.
    const auto strip_line = [&](int y) { return win_surface(job_window()).at(50, y); };
    EXPECT_EQ(strip_line(RenderWindow::strip_height * doubled - 1), 0x000000u) << "the strip's line is as thick";
    EXPECT_EQ(strip_line(RenderWindow::strip_height * doubled - 2), 0x000000u);
    // The finished picture stays up until Esc. The second render must not start while the first
    // job still counts as running, hence the assertion.
    app.type("\x1b");
    ASSERT_FALSE(render_flags().job_running);

    render_settings().width = 4000;
    render_settings().height = 400;
    app.command(Command::render_to_file);
    ASSERT_TRUE(job_window());
    EXPECT_EQ(win_size(job_window()).width, win_main_right() - 70) << "reduced to fit as on any display";
    EXPECT_EQ(win_pixel_size(job_window()).width, (win_main_right() - 70) * doubled);
    app.type("\x1b");
}

TEST(ScaledDisplay, MovieAndSlideShowShowPicturesAtTheirOwnPixels) {
    App app(on_display_scaled(doubled));
    std::filesystem::create_directories(app.path("film"));
    Picture card(41, 30, 0xFF0000);
    card.at(0, 0) = 0x123456;
    ASSERT_TRUE(picture_save(app.path("film/card.bmp"), card));

    // No file of that name exists: what counts is its folder, which holds the card and nothing
    // else.
    app.answer_file_dialog(app.path("film/any"));
    app.command(Command::play_movie);
    EXPECT_EQ(win_size(win_active()), (Size{21, 15}));
    EXPECT_TRUE(holds(win_active(), card, {}));
    app.type("\x1b");

    app.answer_file_dialog(app.path("film/any"));
    app.command(Command::slide_show);
    // The slide show takes the whole main area and centres the card in it. The size is taken in
    // pixels, so the division rounds to a pixel and not to a point: in a room 2560 pixels wide the
    // card would start at (2560 - 41) / 2 = 1259.
    const Size room = win_pixel_size(win_active());
    EXPECT_EQ(room, (Size{win_main_right() * doubled, win_main_bottom() * doubled}));
    EXPECT_TRUE(holds(win_active(), card, {(room.width - card.width) / 2, (room.height - card.height) / 2}));
    // The caption reads as large as on a plain display.
    const platform::Surface bare = win_surface(win_active());
    app.type("v");
    // The range starts inside out, so the first row that differs sets both ends. If no row
    // differs, bottom - top stays negative and the check of the height fails.
    int top = room.height, bottom = 0;
    for (int y = 0; y < room.height; ++y) {
        if (!std::equal(bare.row(y), bare.row(y) + room.width, win_surface(win_active()).row(y))) {
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
    }
    EXPECT_GE(top, 20 * doubled);
    // The rows that differ are those that the caption touches, which may be fewer than the full
    // height of its line. More rows than the font has points proves that the text was enlarged:
    // for a font 16 high, 17 to 32 rows pass.
    EXPECT_GT(bottom - top, itf_font_metrics(0)->height);
    EXPECT_LE(bottom - top, itf_font_metrics(0)->height * doubled);
    app.type("\x1b");
}

TEST(ScaledDisplay, ALayersThumbnailShowsTheImageAtTheDisplaysPixels) {
    MaterialsApp app(on_display_scaled(doubled));
    app.click(app.spot_of(room::on_box));
    app.command(Command::material_editor);
    // A ramp that a thumbnail at the interface's pixels shows in steps of two of the display's.
    Picture ramp(400, 300);
    for (int y = 0; y < ramp.height; ++y)
        for (int x = 0; x < ramp.width; ++x)
            ramp.at(x, y) = make_pixel(x * 255 / 399, 64, y * 255 / 299);
    ASSERT_TRUE(picture_save(app.path("ramp.tga"), ramp));
    app.answer_file_dialog(app.path("ramp.tga"));
    app.click(WindowId::material_editor, 1);
    app.type("\n");
    ASSERT_TRUE(material_cur_tex());

    ToolWindow* editor = itf_window(WindowId::material_editor);
    const Rect box = *itf_item_box(WindowId::material_editor, 200);
    const ThumbEntry* sharp = tex_thumbnail_sharp(*material_cur_tex(), box.width, box.height, doubled);
    ASSERT_TRUE(sharp);
    Picture expected = sharp->picture;
    // Clears the top byte, so that the comparison with the screen is about the three bytes of
    // colour.
    for (Pixel& pixel : expected.pixels)
        pixel &= 0xFFFFFF;
    EXPECT_EQ(App::on_screen(editor, box), expected);
    // Guards the test itself: the pixels 80, 80 and 81, 81 belong to the same point, 40, 40. Were
    // they equal, a thumbnail drawn by points could pass as a sharp one.
    EXPECT_NE(expected.at(2 * 40, 2 * 40), expected.at(2 * 40 + 1, 2 * 40 + 1)) << "the ramp rises within a point";

    // What is drawn over it shows, and it comes back when that goes.
    const Point over = box.origin() + Point{40, 40};
    // Inverts one point of the editor, in the interface's coordinates. The copy mode is put back
    // before the program runs on, or its own drawing would be combined with what is there.
    const auto xor_point = [&] {
        win_set_port(editor);
        gfx_set_mode(GFX_XOR);
        gfx_set_colour(0xFFFFFF);
        gfx_move_to(over);
        gfx_fill_rect(1, 1);
        gfx_set_mode(GFX_COPY);
        app.settle();
    };
    xor_point();
    // The editor's surface has one pixel a point, so it is read at the point itself. On the screen
    // that point covers the pixels 80 to 81 each way from the box's corner, and 82 belongs to the
    // next one, which must stay sharp.
    const Pixel inverted = win_surface(editor).at(over.x, over.y);
    const Picture marked = App::on_screen(editor, box);
    for (const auto& [x, y] : {std::pair(80, 80), {81, 80}, {80, 81}, {81, 81}})
        EXPECT_EQ(marked.at(x, y), inverted) << x << ", " << y;
    EXPECT_EQ(marked.at(82, 80), expected.at(82, 80));
    // The same exclusive-or a second time gives back the first value, so the surface is as it was
    // and the sharp thumbnail has to return.
    xor_point();
    EXPECT_EQ(App::on_screen(editor, box), expected);

    app.click(WindowId::material_editor, 2);
    app.click_ok();
    ASSERT_FALSE(material_cur_tex());
    const Picture bare = App::on_screen(editor, box);
    EXPECT_TRUE(std::ranges::all_of(bare.pixels, [&](Pixel pixel) { return pixel == bare.pixels.front(); }))
        << "the thumbnail goes with its layer";
}

/// Whatever the display, the same gestures frame the same part of the scene, and marks have the same size on it.
class AnyDisplay : public testing::TestWithParam<int> {};

TEST_P(AnyDisplay, ZoomsAndMarksAlike) {
    const int scale = GetParam();
    App app(on_display_scaled(scale));
    ASSERT_EQ(preview_frame().scale, scale);
    // Reads the live camera at each call and gives an empty rectangle while no subwindow is on, so
    // a zoom that did nothing fails the comparison.
    const auto subwindow = [] {
        const Camera& live = camera();
        return live.subwindow_on ? Rect{live.subwindow_x, live.subwindow_y, live.subwindow_w, live.subwindow_h}
                                 : Rect{};
    };
    app.command(Command::zoom_tool);
    app.type("\n");
    // Enter takes the middle half of the view: 96 x 72 of 192 x 144, starting at (192 - 96) / 2 =
    // 48 and (144 - 72) / 2 = 36.
    EXPECT_EQ(subwindow(), (Rect{48, 36, 96, 72}));
    app.command(Command::zoom_tool);
    app.click({preview_window(), 96, 72});
    // The second zoom halves the size again, to 48 x 36, round the point clicked: 96 - 24 = 72 and
    // 72 - 18 = 54.
    EXPECT_EQ(subwindow(), (Rect{72, 54, 48, 36}));

    const platform::Surface clean = win_surface(preview_window());
    // The marker takes pixels of the view, unlike the click above, so the same place in the scene
    // has to be multiplied by the scale.
    const Point at{100 * scale, 70 * scale};
    marker_start(MarkerStyle::plus);
    marker_move(at);
    const platform::Surface marked = win_surface(preview_window());
    marker_stop();
    // The greatest distance, across or down, from the marker to a pixel that it changed. It comes
    // to 5 points, which is 5 pixels on a plain display and 10 at 200 %.
    int reach = 0;
    for (int y = 0; y < clean.height; ++y)
        for (int x = 0; x < clean.width; ++x)
            if (marked.row(y)[x] != clean.row(y)[x])
                reach = std::max({reach, std::abs(x - at.x), std::abs(y - at.y)});
    EXPECT_EQ(reach, 5 * scale);

    app.command(Command::quit);
    // The size is saved in points. Were it saved in pixels, the doubled display would write 384
    // 288 here.
    EXPECT_THAT(read_file(app.path("app/resources/Lumivex.prf")), testing::HasSubstr("-taille 192 144\n"));
}

INSTANTIATE_TEST_SUITE_P(ScaledDisplay, AnyDisplay, testing::Values(1, doubled));

} // namespace
