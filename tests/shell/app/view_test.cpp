/*
 * Tests the view through simulated clicks, keys and time, and reads the result from pixels. There
 * are two sources: app.preview() is the stored picture, and the window's surface is what is on
 * screen, with zoom, marks, smoothing and dimming on top. Many checks compare the two, to show
 * that an effect of the screen stays out of the stored picture. Time moves through app.advance(),
 * so the delays in the tests are exact. The last part rebuilds the expected dimming pixel by pixel
 * and compares whole windows with it.
 */
#include "foundation/message_ids.h"
#include "platform/testing.h"
#include "scene/material/accessors.h"
#include "scene/material/current.h"
#include "scene/modified.h"
#include "scene/stage/render_settings.h"
#include "scene/stage/view.h"
#include "support/shell/app.h"
#include "system/machine.h"
#include "toolkit/dialogs/kit.h"
#include "toolkit/menu/menus.h"
#include "workbench/palette/palettes.h"
#include "workbench/view/markers.h"
#include "workbench/view/overlay.h"
#include "workbench/view/preview_window.h"
#include "workbench/view/tools.h"

#include <algorithm>

namespace {

// A quarter of the colour and three quarters of a level of 200: 0 becomes 150, and 255 becomes 855
// / 4 = 213, rounded down.
RgbColour washed(RgbColour colour) {
    return {(colour.r + 600) / 4, (colour.g + 600) / 4, (colour.b + 600) / 4};
}

// A title that is not in the table counts as not shown, the same as a menu that is hidden.
bool menu_shows(std::string_view title) {
    const auto menu = std::ranges::find(menus(), title, &MenuNode::title);
    return menu != menus().end() && menu->visible;
}

TEST(Picking, HoldingWashesOutTheRestAndReleasingSelects) {
    App app;
    const RgbColour box = app.colour_at(room::on_box), floor = app.colour_at(room::on_floor),
                    mirrored_box = app.colour_at(room::on_mirror);
    // The button stays down while time passes. At 200 ms nothing has changed yet, at 300 ms the
    // rest is washed out, so the delay ends between the two.
    app.press(app.spot_of(room::on_box));
    app.advance(200);
    EXPECT_EQ(app.colour_at(room::on_floor), floor);
    app.advance(100);
    EXPECT_EQ(app.colour_at(room::on_floor), washed(floor));
    EXPECT_EQ(app.colour_at(room::on_box), box);
    // The mirror shows the box at this point, and the pixel keeps its colour like the box itself.
    EXPECT_EQ(app.colour_at(room::on_mirror), mirrored_box);

    app.release();
    EXPECT_EQ(material_current(), room::box);
    EXPECT_EQ(app.colour_at(room::on_floor), floor);
    EXPECT_TRUE(command_is_checked(command_of_material(room::box)));
    // Selecting a material is not a change to the scene.
    EXPECT_FALSE(scene_modified());
}

TEST(Picking, LeavingTheViewSelectsNothing) {
    App app;
    const RgbColour floor = app.colour_at(room::on_floor);
    app.press(app.spot_of(room::on_box));
    app.advance(300);
    // A negative x lies outside the window. The release there has to undo the wash as well as
    // leave the selection alone.
    app.move({preview_window(), -40, 20});
    app.release();
    EXPECT_EQ(material_current(), room::floor);
    EXPECT_EQ(app.colour_at(room::on_floor), floor);
}

TEST(Picking, ShiftLooksIntoMirrorsAndAltThroughGlass) {
    // Stands for the background in the table, as no material has a negative number.
    constexpr int background = -1;
    const struct {
        Vec3 point;
        platform::Modifiers held;
        int picked;
    } cases[] = {
        {room::on_mirror, {}, room::mirror},
        {room::on_mirror, {.shift = true}, room::box},
        {room::high_on_mirror, {.shift = true}, background},
        {room::on_glass, {}, room::glass},
        {room::on_glass, {.alt = true}, room::panel},
        {room::on_box, {.alt = true}, room::panel}, // Nothing shows through it: the selection stays.
        {room::in_sky, {}, background},
    };
    App app;
    // The cases run on one App and in this order. The click on the box with Alt expects the panel
    // because the case before it selected the panel. Each case sets its own modifiers, and an
    // empty set releases those of the last.
    for (const auto& [point, held, picked] : cases) {
        app.hold(held);
        app.click(app.spot_of(point));
        EXPECT_EQ(tool_current() == ViewTool::background ? background : material_current(), picked);
    }
}

TEST(Editing, CancelRestoresTheMaterialAndItsPixels) {
    App app;
    const Picture before = app.preview();
    app.click(app.spot_of(room::on_box));
    app.call([] { material_diffuse_set({0, 255, 0}); });
    // The mirror shows the box, so its pixel has to turn green with it: the re-shade reaches
    // reflections of the edited material too.
    EXPECT_GT(app.colour_at(room::on_mirror).g, app.colour_at(room::on_mirror).r);
    app.shortcut('Z');
    // Compares the whole picture, so reflections and shadows have to come back along with the box.
    EXPECT_EQ(app.preview().pixels, before.pixels);
}

TEST(Switches, ReshadeOnlyTheCurrentMaterialUntilTheViewIsRefreshed) {
    App app;
    const Picture all_on = app.preview();
    app.command(Command::toggle_shadows);
    EXPECT_FALSE(command_is_checked(Command::toggle_shadows));
    // The switch has changed state, yet the picture stays as it was.
    EXPECT_EQ(app.preview().pixels, all_on.pixels);
    app.command(Command::toggle_raytracing);
    app.command(Command::recompute_preview);
    const RgbColour dull = app.colour_at(room::on_mirror);
    // After a recompute without ray tracing the mirror no longer shows the red of the box.
    EXPECT_EQ(dull.r, dull.g);

    app.click(app.spot_of(room::on_mirror));
    // The mirror is now the current material, so switching ray tracing back on brings the
    // reflection back without a recompute.
    app.command(Command::toggle_raytracing);
    EXPECT_GT(app.colour_at(room::on_mirror).r, app.colour_at(room::on_mirror).g);
    EXPECT_FALSE(scene_modified());
}

TEST(TypedCommands, ShowTheBuiltInMenusWhichSurviveAReload) {
    App app;
    app.click(app.spot_of(room::on_floor));
    // Typed commands go to the active window, so the view has to be active before the first key.
    win_activate(preview_window());
    for (const std::string word : {"Expert", "Pixel", "Show", "Traducteurs", "Shaders"}) {
        app.type("((" + word + ")");
        EXPECT_TRUE(menu_shows(word)) << word;
    }
    // Shortened words in another case than the titles, two commands in a row without a pause. The
    // checks come after the reload that the shortcut brings.
    app.type("((PIX)((ex)");
    app.shortcut('L');
    EXPECT_FALSE(menu_shows("Pixel"));
    EXPECT_TRUE(menu_shows("Expert"));
    app.choose_menu("material editor");
    EXPECT_EQ(palette_state(), PaletteId::material_editor);
}

TEST(TypedCommands, MustBeTypedInOneGo) {
    App app;
    win_activate(preview_window());
    app.type("(");
    // A pause after the first bracket breaks the command, so what follows is read as an incomplete
    // one.
    app.advance(1000);
    app.type("(advanced)");
    app.type("((adv");
    // Once inside the word the limit is longer, and 4.1 seconds is past it. Neither attempt may
    // have switched the mode.
    app.advance(4100);
    app.type("anced)");
    EXPECT_FALSE(advanced_mode());
    app.type("((advanced)");
    EXPECT_TRUE(advanced_mode());
}

// An Esc that a progress or render window receives stops the work unless it is part of a typed command.
TEST(TypedCommands, TakeEveryKeyUntilTheyEnd) {
    App app;
    win_activate(preview_window());
    // Keys are held back for a command up to a point in time, and this asks whether that point
    // still lies ahead. It reads the clock again at each call, so it follows app.advance().
    const auto taken = [] { return sys::clock_ms() <= dialog_keys_taken_until_ms(); };
    // One bracket is not yet a command; the second one makes it so.
    app.type("(");
    EXPECT_FALSE(taken());
    app.type("(adv");
    EXPECT_TRUE(taken());
    app.advance(4100);
    EXPECT_FALSE(taken());
    // The closing bracket ends the hold at once, without waiting for the time limit.
    app.type("((advanced)");
    EXPECT_FALSE(taken());
}

// The configuration changes only when Ctrl, Shift and Alt are all held two seconds after the command, and none before.
TEST(TypedCommands, LockWaitsForTheThreeModifiers) {
    App app;
    win_activate(preview_window());
    app.type("((lock)");
    // Half a second beyond the wait, with no modifier down: the lock has been dropped without an
    // error.
    app.advance(2500);
    EXPECT_TRUE(app.take_errors().empty());

    // There is no plain configuration to take, so a lock that goes ahead reports a failed write.
    app.type("((lock)");
    // Pressed after the command has been typed, as modifiers that are down earlier would stop it.
    app.hold({.shift = true, .ctrl = true, .alt = true});
    app.move(app.spot_of(room::on_floor));
    app.advance(2500);
    app.hold({});
    EXPECT_EQ(app.take_errors(), std::vector{Error::write_failed});
}

TEST(Keys, SmoothingChangesOnlyTheScreen) {
    App app;
    const Picture stored = app.preview();
    // The pixels on screen, copied so that they can be compared after the key.
    const auto shown = win_surface(preview_window()).pixels;
    win_activate(preview_window());
    app.shortcut('A');
    EXPECT_NE(win_surface(preview_window()).pixels, shown);
    EXPECT_EQ(app.preview().pixels, stored.pixels);
}

TEST(Markers, BlinkSurviveBlitsAndLeaveNoTrace) {
    App app;
    const auto clean = win_surface(preview_window()).pixels;
    marker_start(MarkerStyle::star);
    marker_move({30, 30});
    marker_select(MarkerPoint::second);
    // Far outside on both axes, so the point is brought back to the edge: -20 becomes 0 and 5000
    // becomes 144. The lower limit is the height of the view itself, not its last row, 143.
    marker_move({-20, 5000});
    EXPECT_EQ(marker_point(MarkerPoint::second), (Point{0, 144}));
    const auto marked = win_surface(preview_window()).pixels;
    EXPECT_NE(marked, clean);

    // Long enough for the blink to reach its hidden phase, in which the window has to match the
    // unmarked picture exactly.
    app.advance(600);
    EXPECT_EQ(win_surface(preview_window()).pixels, clean);
    // A blit redraws the image rows, and the marks have to be visible again afterwards.
    view_blit_rows();
    EXPECT_EQ(win_surface(preview_window()).pixels, marked);
    marker_stop();
    EXPECT_EQ(win_surface(preview_window()).pixels, clean);
}

TEST(Markers, StayOnTheirPixelsThroughTheZoomBox) {
    App app;
    marker_start(MarkerStyle::star);
    marker_move({95, 87});
    app.click_zoom_box(preview_window());
    // The zoom box doubles the view, so the point is doubled too: 95 becomes 190 and 87 becomes
    // 174. It stays on the same pixel of the image.
    EXPECT_EQ(marker_point(MarkerPoint::first), (Point{190, 174}));
    // A copy, so removing the marks on the next line does not change it.
    const platform::Surface marked = win_surface(preview_window());
    marker_stop();
    const platform::Surface clean = win_surface(preview_window());
    // Counts the pixels that differ with and without the mark: those within 10 of the point, where
    // some are expected, and those further off, where there may be none.
    int near = 0, astray = 0;
    for (int y = 0; y < clean.height; ++y)
        for (int x = 0; x < clean.width; ++x)
            if (marked.row(y)[x] != clean.row(y)[x])
                ++(std::abs(x - 190) <= 10 && std::abs(y - 174) <= 10 ? near : astray);
    EXPECT_GT(near, 0);
    EXPECT_EQ(astray, 0);

    // The way back: a point set in the doubled view is halved when the zoom ends.
    marker_start(MarkerStyle::plus);
    marker_move({190, 174});
    app.click_zoom_box(preview_window());
    EXPECT_EQ(marker_point(MarkerPoint::first), (Point{95, 87}));
    marker_stop();
}

/// A window's pixels against the image: the rectangle that shows the image as it is, and the pixels that are neither
/// that nor, around it, the image dimmed.
struct Dimming {
    Rect kept;
    int stray = 0;

    // Compares both members, so an expected value written with a rectangle alone also demands that
    // there are no stray pixels.
    friend bool operator==(const Dimming&, const Dimming&) = default;
};

/// Outside the picture a channel keeps 7/16 of its level over a floor of 16.
Pixel dimmed(Pixel pixel) {
    // The product comes before the division, which rounds down: 0 becomes 16, and 255 becomes 16 +
    // 1785 / 16 = 16 + 111 = 127.
    const auto dim = [](int level) { return 16 + level * 7 / 16; };
    return make_pixel(dim(pixel_red(pixel)), dim(pixel_green(pixel)), dim(pixel_blue(pixel)));
}

// Works in two passes: the first finds the smallest rectangle around the pixels that equal the
// image, the second counts those that fit neither inside nor outside it. A colour whose channels
// are all 27 or 28 dims to itself, so the rectangle is exact only while none lies in the dimmed
// part.
Dimming dimming(const App& app, const platform::Surface& shown) {
    const Picture image = app.preview();
    const int zoom = preview_frame().zoom;
    // Dividing by the zoom maps a screen pixel to its image pixel. The mask drops the top byte, so
    // only the colour is compared.
    const auto kept = [&](int x, int y) { return image.at(x / zoom, y / zoom) & 0xFFFFFF; };
    // The bounds start the wrong way round, so the first match sets all four. Right and bottom lie
    // one past the last match, which makes the differences below a width and a height.
    int left = shown.width, top = shown.height, right = 0, bottom = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
            if ((shown.at(x, y) & 0xFFFFFF) == kept(x, y)) {
                left = std::min(left, x), right = std::max(right, x + 1);
                top = std::min(top, y), bottom = std::max(bottom, y + 1);
            }
    Dimming result{{left, top, right - left, bottom - top}};
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            const Pixel pixel = shown.at(x, y) & 0xFFFFFF;
            // A mismatch adds one, as true converts to 1.
            result.stray += pixel != (result.kept.contains({x, y}) ? kept(x, y) : dimmed(kept(x, y)));
        }
    return result;
}

Dimming dimming(const App& app) {
    return dimming(app, win_surface(preview_window()));
}

// Sets the size through the render dialog. OK is needed for it to take effect.
void set_render_size(App& app, std::string_view width, std::string_view height) {
    constexpr int item_width = 30, item_height = 40, item_ok = 130;
    app.command(Command::render_dialog);
    app.fill_field(WindowId::render_dialog, item_width, width);
    app.fill_field(WindowId::render_dialog, item_height, height);
    app.click(WindowId::render_dialog, item_ok);
}

TEST(FrameOutline, DimsWhatARenderOfOtherProportionsLeavesOutAndStaysOutOfTheImage) {
    App app;
    const Dimming whole{{0, 0, 192, 144}};
    EXPECT_EQ(dimming(app), whole) << "the room renders in the view's proportions";
    set_render_size(app, "192", "108");
    // The frame has the full width and 108 of the 144 rows, centred: (144 - 108) / 2 = 18 rows are
    // dimmed above and below.
    EXPECT_EQ(dimming(app), (Dimming{{0, 18, 192, 108}}));
    app.command(Command::copy_view);
    // The clipboard gets the stored image, without the dimming that the window shows.
    EXPECT_EQ(dimming(app, platform::clipboard_picture()), whole) << "the copy of the view";

    app.click(app.spot_of(room::on_box));
    app.call([] { material_diffuse_set({0, 255, 0}); });
    EXPECT_EQ(dimming(app), (Dimming{{0, 18, 192, 108}})) << "through a re-shade";
    marker_start(MarkerStyle::plus);
    // Row 6 lies in the upper dimmed band, which ends at row 18, so the mark changes dimmed
    // pixels.
    marker_move({95, 6});
    app.click_zoom_box(preview_window());
    EXPECT_GT(dimming(app).stray, 0) << "the mark over the dimmed part";
    marker_stop();
    // With the mark gone no stray pixel remains, and the rectangle is the earlier one doubled: 18
    // becomes 36 and 108 becomes 216.
    EXPECT_EQ(dimming(app), (Dimming{{0, 36, 384, 216}})) << "under a tool's marks, with the zoom box";
    app.click_zoom_box(preview_window());

    set_render_size(app, "108", "192");
    // In these proportions a frame 108 wide is 192 high, more than the view's 144, so the kept
    // part takes the full height and starts at (192 - 108) / 2 = 42.
    EXPECT_EQ(dimming(app), (Dimming{{42, 0, 108, 144}}));
    for (const bool zoomed : {false, true}) {
        if (zoomed)
            app.click_zoom_box(preview_window());
        // Taken after the zoom has changed, so the second pass compares the zoomed window with
        // itself.
        const Dimming before = dimming(app);
        // Row by row, unlike a blit of the whole view: each row has to bring its own dimmed ends
        // back, or stray pixels would show.
        for (int row = 0; row < preview_frame().height; ++row)
            view_blit_image_row(row);
        EXPECT_EQ(dimming(app), before) << "through blits of single rows, zoomed " << zoomed;
    }
    app.click_zoom_box(preview_window());
    // 960 by 720 is 4 to 3, as is 192 by 144, so nothing is dimmed although the render is five
    // times as large.
    set_render_size(app, "960", "720");
    EXPECT_EQ(dimming(app), whole);
}

} // namespace
