/*
 * Runs the real main loop under a driver and checks what reaches the preview window: shading,
 * drawing, the prepass, opening a scene, zooming and overlays. The fixture builds a small scene
 * and leaves main_loop running; tests then change shared flags or materials, let the driver
 * advance, and read pixels back. Shading fills the displayed rows and drawing copies them to the
 * window, so the two can be held up separately. The last tests use the overlay stacks without the
 * loop.
 */
#include "materials/library/preview_recompute.h"
#include "render/flags.h"
#include "render/hooks.h"
#include "render/preview/frame_buffers.h"
#include "render/preview/hit_records.h"
#include "render/preview/prepass.h"
#include "render/preview/reshade.h"
#include "render/preview/shade_slice.h"
#include "render/shade/background.h"
#include "scene/files/option_reader.h"
#include "scene/stage/render_settings.h"
#include "scene/stage/view.h"
#include "shell/app/flags.h"
#include "shell/app/main_loop.h"
#include "support/foundation/error_capture.h"
#include "support/foundation/test_folder.h"
#include "support/render/scene_builder.h"
#include "support/toolkit/driver.h"
#include "toolkit/dialogs/progress.h"
#include "toolkit/widgets/timers.h"
#include "toolkit/window/drawing.h"
#include "toolkit/window/window.h"
#include "workbench/view/overlay.h"
#include "workbench/view/preview_window.h"

#include <gmock/gmock.h>

namespace {

// Pixels hold red, green and blue from the high byte down: 0xC8 is 200, so green equals the
// background "-bg 0 200 0" used below.
constexpr Pixel red = 0xC80000, green = 0x00C800, sky = to_pixel(SceneBuilder::sky);

/// The real main loop, on a scene whose upper half is sky and whose lower half glows red.
class MainLoop : public testing::Test {
protected:
    MainLoop() {
        render_flags() = {};
        app_flags() = {};
        preview_frame() = {};
        preview_size_request(192, 144);
        // The view's window shows what the renderer finishes, as the shell's wiring has it.
        render_hooks().on_rows_shown = view_show_rows;
        render_hooks().on_frame_resized = preview_window_follow_frame;
        scene.quad(scene.material({.glow = to_rgb(red)}),
                   {{{-900, -900, 0}, {900, -900, 0}, {900, 0, 0}, {-900, 0, 0}}});
        // The buffers and the window must exist before the loop runs. The call comes back while
        // main_loop is still going, and the title "Ended" is set only when the loop returns.
        driver.call([] {
            frame_buffers_create(win_display_scale());
            preview_window_place();
            preview_window_create();
            main_loop();
            preview_window_title("Ended");
        });
    }
    // Hooks and overlays are global, and some overlays capture locals of a test, so they must not
    // stay behind.
    ~MainLoop() override {
        render_hooks() = {};
        overlay() = drag_overlay() = {};
    }

    // Changing the material alone repaints nothing: the pixels that depend on material 0 have to
    // be marked for the loop to shade them again.
    static void paint_lower_half(Pixel colour) {
        material_at(0).tree = leaf_tree({.glow = to_rgb(colour)});
        reshade_add_bitmap(dependency_bitmap(0));
    }

    Pixel top() const { return driver.pixel(preview_window(), 0, 0); }
    Pixel bottom() const {
        const Size size = win_size(preview_window());
        return driver.pixel(preview_window(), size.width - 1, size.height - 1);
    }

    /// Starts to shade a large preview, and returns with that work under way.
    void get_busy() {
        preview_size_request(1024, 1024);
        // Nothing of the view is dimmed as lying outside a rendered picture.
        render_settings().width = render_settings().height = 1024;
        prepass_run(win_display_scale());
        // The bit is that of the first pixel in row 1000. Once it is clear the walk has passed
        // that row, and the check below makes sure that work remains.
        ASSERT_TRUE(driver.run_until([] { return !work_sets().reshade_bitmap.test(1000 * 1024); }));
        ASSERT_TRUE(work_sets().reshade_pending);
    }

    TestFolder folder;
    SceneBuilder scene;
    Driver driver;
};

TEST_F(MainLoop, ShowsThePictureUprightAndThenSleeps) {
    EXPECT_EQ(top(), sky);
    EXPECT_EQ(bottom(), red);
    const auto steps = driver.steps();
    driver.advance(1000);
    // A loop that kept polling would take many more steps in this time.
    EXPECT_LT(driver.steps() - steps, 200);

    app_flags().quit_requested = true;
    driver.advance(100);
    EXPECT_EQ(win_title(preview_window()), "Ended");
}

TEST_F(MainLoop, HoldingStopsTheShadingAndSuspendingOnlyTheDrawing) {
    app_flags().main_loop_hold = render_flags().view_blit_suspended = true;
    paint_lower_half(green);
    driver.advance(100);
    // Row 0 of the displayed picture is the bottom one, so it lies in the red half.
    EXPECT_EQ(displayed_row(0)[0], red);

    app_flags().main_loop_hold = false;
    driver.advance(100);
    // The shading has gone through, but the window keeps its old red until view_blit_rows is
    // called directly, which draws despite the suspension.
    EXPECT_EQ(displayed_row(0)[0], green);
    EXPECT_EQ(bottom(), red);
    view_blit_rows();
    EXPECT_EQ(bottom(), green);
}

TEST_F(MainLoop, PixelsMarkedBehindTheWalkGetAnotherPass) {
    get_busy();
    background_settings() = {.bg_bottom = to_rgb(green), .bg_top = to_rgb(green)};
    // Marks all the sky, including pixels that the walk has already passed, so one pass over the
    // picture is not enough.
    reshade_add_bitmap(&background_bitmap());
    driver.settle();
    EXPECT_EQ(top(), green);
    EXPECT_EQ(bottom(), red);
}

TEST_F(MainLoop, ThePreviewMayShrinkInTheMiddleOfTheWalk) {
    get_busy();
    preview_size_request(64, 32);
    driver.call([] { preview_recompute(ToolAfter::dropped); });
    EXPECT_EQ(win_size(preview_window()), (Size{64, 32}));
    EXPECT_EQ(top(), sky);
    EXPECT_EQ(bottom(), red);
}

TEST_F(MainLoop, AStoppedPrepassLeavesTheRestAsBackground) {
    driver.call([] {
        // A one-shot timer without delay fires during the prepass and cancels it. The lower half
        // then shows sky, although the quad lies there.
        timer_add([] { progress_cancelled() = true; }, 0, TimerKind::one_shot);
        prepass_run(win_display_scale());
    });
    EXPECT_EQ(hit_record_count(), 0);
    EXPECT_EQ(bottom(), sky);
}

TEST_F(MainLoop, OpensTheRequestedScene) {
    write_file("start.opt", "-bg 0 200 0 -taille 96 64");
    opt_push("start.opt");
    app_flags().scene_open_request = true;
    driver.advance(100);
    EXPECT_EQ(win_size(preview_window()), (Size{96, 64}));
    EXPECT_EQ(top(), green);
    EXPECT_FALSE(app_flags().scene_open_request);
}

TEST_F(MainLoop, ZoomingKeepsTheRightEdgeAndTheToolsCallbacks) {
    EXPECT_EQ(win_position(preview_window()), (Point{win_main_right() - 192 - 20, 50}));
    std::string input;
    widget_on_press(preview_widget(), [&](Widget) { input += '*'; });
    preview_window_set_keys([&](ToolWindow*, EvtCode code) { input += static_cast<char>(code); });
    driver.move_window(preview_window(), {400, 100});

    driver.click_zoom_box(preview_window());
    // Doubling 192 by 144 moves the left edge from 400 to 208, so the right edge stays at 592.
    EXPECT_EQ(preview_window()->client, (Rect{400 - 192, 100, 384, 288}));
    // The point lies beyond the old size, so it reaches the callback only if the widget grew with
    // the window.
    driver.click(Spot(preview_window(), 380, 280));
    driver.type("k");
    EXPECT_EQ(input, "*k");
    EXPECT_EQ(driver.pixel(preview_window(), 383, 143), sky);
    EXPECT_EQ(driver.pixel(preview_window(), 383, 144), red);
}

TEST_F(MainLoop, AMarkInExclusiveOrSurvivesReshading) {
    const auto invert_mark = [] {
        win_set_port(preview_window());
        gfx_set_mode(GFX_XOR);
        gfx_set_colour(0xFFFFFF);
        gfx_move_to(190, 0);
        gfx_fill_rect(2, 144);
    };
    invert_mark();
    // The same inversion serves before and after drawing: the first removes the mark from the old
    // pixels, the second puts it on the new ones. The mark therefore has to be on screen already,
    // as the call above sees to.
    overlay() = {invert_mark, invert_mark};
    paint_lower_half(green);
    driver.advance(100);
    EXPECT_EQ(bottom(), green ^ 0xFFFFFF);

    std::string order;
    // Saves the current overlay pair, which indiq_pop brings back. The drag pair is not part of
    // that, so the second drawing adds only "bd" to "abcd".
    indiq_push();
    overlay() = {[&] { order += "a"; }, [&] { order += "c"; }};
    drag_overlay() = {[&] { order += "b"; }, [&] { order += "d"; }};
    view_blit_rows();
    indiq_pop();
    view_blit_image_row(0);
    EXPECT_EQ(order, "abcdbd");
}

TEST(OverlayStack, ADragOwnerGivesBackThePairItFoundUnlessTheStacksWereEmptied) {
    drag_overlay() = {.before = [] {}};
    {
        const DragOverlayScope drag({});
        EXPECT_FALSE(drag_overlay().before);
    }
    EXPECT_TRUE(drag_overlay().before);
    {
        const DragOverlayScope drag({.after = [] {}});
        // Emptying the stacks makes the scope leave its own pair in place when it ends, instead of
        // restoring the one it found.
        indiq_reset();
    }
    EXPECT_TRUE(drag_overlay().after);
}

TEST(OverlayStack, EitherEndIsFatal) {
    for (int depth = 0; depth < INDIQ_DEPTH; ++depth)
        indiq_push();
    EXPECT_EQ(fatal_error_of(indiq_push).text, "indiq push overflow\n");
    // The drag stack is separate: it is still empty while the other one is full.
    EXPECT_EQ(fatal_error_of(indiq_pop_drag).text, "indiq pop drag overflow\n");
    indiq_reset();
    EXPECT_EQ(fatal_error_of(indiq_pop).text, "indiq pop overflow\n");
}

} // namespace
