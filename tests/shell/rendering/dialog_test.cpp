/*
 * Drives the render dialog with clicks, keys and commands sent to an App, then checks what the
 * items show and what reaches the render settings or an option file. The helpers find an item by
 * its number and read the widget at its middle. Edits stay in the dialog until OK or Enter accepts
 * them, so several tests compare render_settings() before and after that moment. The
 * JobFileSettings fixture opens the same dialog on a separate option file, whose values must not
 * mix with those of the scene.
 */
#include "rendering.h"

#include "foundation/messages.h"
#include "scene/modified.h"
#include "support/foundation/faults.h"
#include "toolkit/interface/windows.h"
#include "toolkit/widgets/keyboard.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/text/editing.h"
#include "toolkit/widgets/text/items.h"
#include "workbench/view/preview_window.h"

namespace {

constexpr WindowId dialog = WindowId::render_dialog;
constexpr int name = 10, preset = 20, width = 30, height = 40, antialias = 50, format = 60, lock = 70, shadows = 100,
              alpha = 110, cancel = 120, ok = 130;

// Picks a pop-up entry in one drag: press on the item, move to the row with the button held,
// release there.
void choose(App& app, int item, int entry) {
    app.click(dialog, name); // Activates the dialog.
    app.press(Spot(dialog, item));
    // The press must have opened a pop-up that took over as the active window, or the move and
    // release below would choose nothing.
    ASSERT_NE(win_active(), itf_window(dialog));
    app.move(popup_row(entry));
    app.release();
}

// Subtracting the window's position turns the spot on the item into coordinates relative to the
// dialog, which widget_at is given here.
std::string shown(int item) {
    const Point middle = Spot(dialog, item).point - win_position(itf_window(dialog));
    return widget_item_text(widget_at(middle.x, middle.y), 0);
}

Widget control_on(int item) {
    const Point middle = Spot(dialog, item).point - win_position(itf_window(dialog));
    return widget_at(middle.x, middle.y);
}

/// Whether the control or field on the item has the keyboard.
bool has_keyboard(int item) {
    const Widget widget = control_on(item);
    return widget && (widget == widget_key_control() || widget == widget_focus());
}

TEST(RenderDialog, TabReachesEveryControlInReadingOrderAndComesBack) {
    App app;
    app.command(Command::render_dialog);
    constexpr int reflection = 80, transparency = 90;
    const std::vector<int> order = {name,      format,     alpha,        preset,  width,  height, lock,
                                    antialias, reflection, transparency, shadows, cancel, ok};
    ASSERT_TRUE(has_keyboard(name)) << "the dialog opens with the keyboard in its first field";
    // The modulo closes the circle: with 13 items, step 13 looks at order[0], so the last Tab must
    // return from OK to the name field.
    for (std::size_t step = 1; step <= order.size(); ++step) {
        app.type("\t");
        const int reached = order[step % order.size()];
        EXPECT_TRUE(has_keyboard(reached)) << step;
        // Enter presses the ringed Cancel, and OK again once the ring has left it.
        EXPECT_EQ(widget_accented(control_on(cancel)), reached == cancel) << step;
        // OK carries the accent for every stop except Cancel, so Enter in a text field accepts the
        // dialog.
        EXPECT_EQ(widget_accented(control_on(ok)), reached != cancel) << step;
    }
    // The decrement happens in the condition, so the body sees 12 down to 0: the first back-tab
    // from the name field must land on OK.
    for (std::size_t step = order.size(); step-- > 0;) {
        app.key(EVT_BACK_TAB);
        EXPECT_TRUE(has_keyboard(order[step])) << step;
    }

    // Space turns the shadows off, and Enter on the focused OK accepts.
    while (!has_keyboard(shadows))
        app.type("\t");
    // The space acts on the focused shadows box, the two tabs pass Cancel and stop on OK, and the
    // newline presses it.
    app.type(" \t\t\n");
    EXPECT_FALSE(itf_window(dialog));
    EXPECT_FALSE(render_settings().render_shadows);
}

TEST(RenderDialog, SetsUpTheNextRender) {
    App app;
    render_settings().output = "";
    app.command(Command::render_dialog);
    EXPECT_EQ(shown(name), "image.tga");
    app.fill_field(dialog, width, "800");
    app.fill_field(dialog, height, "600");
    app.click(dialog, lock);
    // The lock was set at 800 by 600, so 1001 gives 1001 * 600 / 800 = 750.75, and the height
    // drops the fraction to show 750.
    app.fill_field(dialog, width, "1001");
    EXPECT_EQ(shown(height), "750");
    choose(app, format, 3);
    EXPECT_EQ(shown(name), "image.bmp");
    app.click(dialog, shadows);
    EXPECT_EQ(render_settings().width, 96) << "nothing changes before OK";
    app.click(dialog, ok);
    EXPECT_FALSE(itf_window(dialog));
    EXPECT_TRUE(scene_modified());
    EXPECT_FALSE(render_settings().render_shadows);

    // Two renders under one name: the second finds image.bmp taken and writes image#2.bmp, which
    // sorts first because '#' comes before '.'.
    render(app);
    render(app);
    EXPECT_THAT(pictures_in(app.path("scenes")), ElementsAre("image#2.bmp", "image.bmp"));
    EXPECT_EQ(rendered(app, "image.bmp").size(), (Size{1001, 750}));
}

TEST(RenderDialog, TakesNoNameThatTheSceneCouldNotBeSavedWith) {
    App app;
    app.command(Command::render_dialog);
    // The closing newline accepts the dialog. The option file puts the name between double quotes,
    // so a double quote inside it would end the name early; it is stored as a single one.
    app.fill_field(dialog, name, "6\" wall\n");
    EXPECT_EQ(render_settings().output, "6' wall");
    app.command(Command::save);
    EXPECT_THAT(app.take_errors(), testing::IsEmpty());
    EXPECT_FALSE(scene_modified());
    EXPECT_THAT(read_file(app.path("scenes/room.opt")), testing::HasSubstr("-output \"6' wall\"\n"));
}

TEST(RenderDialog, RefusesSizesOutOfRangeAndFollowsPresets) {
    App app;
    app.command(Command::render_dialog);
    choose(app, preset, 4);
    EXPECT_EQ(shown(width) + 'x' + shown(height), "1920x1080");
    // The preset left 1920 by 1080 in the fields, so a height of 720 pulls the width to 720 * 1920
    // / 1080 = 1280.
    app.fill_field(dialog, height, "720");
    EXPECT_THAT(shown(preset), testing::StartsWith("1280")) << "a preset locks its proportions";
    // 0 and 32001 lie just outside the accepted range at either end. A refused value stays in its
    // field as typed, and the dialog stays open for correcting it.
    for (const auto& [item, text] : {std::pair{height, "99999"}, {width, "0"}, {width, "32001"}}) {
        SCOPED_TRACE(text);
        app.fill_field(dialog, item, text);
        EXPECT_EQ(shown(item), text);
        app.type("\n");
        ASSERT_EQ(app.errors.size(), 1U);
        EXPECT_THAT(app.errors.front().text, testing::HasSubstr("from 1 to 32000 pixels"));
        EXPECT_THAT(app.take_errors(), ElementsAre(Error::picture_size_out_of_range));
        EXPECT_TRUE(itf_window(dialog));
        // Puts back a valid 1280 by 720, so the next case has one wrong field and reports one
        // error.
        app.fill_field(dialog, item, item == width ? "1280" : "720");
    }
    // The upper limit itself is accepted, and the locked height follows as 32000 * 720 / 1280 =
    // 18000.
    app.fill_field(dialog, width, "32000");
    EXPECT_EQ(shown(height), "18000");
    app.type("\n");
    EXPECT_EQ((Size{render_settings().width, render_settings().height}), (Size{32000, 18000}));

    // The entry is not the level: entries 1 and 2 both store level 1, and entry 4 stores 3.
    for (const auto& [entry, level] : {std::pair{1, 1}, {2, 1}, {4, 3}, {0, 0}}) {
        app.command(Command::render_dialog);
        choose(app, antialias, entry);
        app.type("\n");
        EXPECT_EQ(render_settings().antialias, level);
    }
}

// Fills the width field to its five digits and types a sixth, which must be dropped with one beep
// and a message in the status bar. The word is checked separately because the expected message
// comes from the program's own table and would match itself in any language.
void a_full_field_says_so_and_ctrl_a_selects_its_text(int language, std::string_view word) {
    {
        App app({.language = language});
        app.command(Command::render_dialog);
        const platform::Surface view = win_surface(preview_window());
        app.click(dialog, width);
        // Ctrl+A has to select the old width, since the digits typed next replace it instead of
        // being added to it.
        app.shortcut('A');
        EXPECT_TRUE(win_surface(preview_window()) == view) << "Ctrl+A smoothed the view";
        app.type("30256");
        EXPECT_EQ(shown(width), "30256");
        EXPECT_TRUE(app.beeps.empty());
        app.type("7");
        EXPECT_EQ(shown(width), "30256");
        EXPECT_EQ(app.beeps.size(), 1u);

        const std::string full = msg_format_alert(Alert::field_full);
        EXPECT_THAT(full, testing::HasSubstr(word));
        // widget_at is given no window, so the status bar is activated before its item is looked
        // up.
        win_activate(itf_window(WindowId::status_bar));
        const Point message = itf_item_box(WindowId::status_bar, 10).value().centre();
        EXPECT_EQ(widget_item_text(widget_at(message.x, message.y), 0), full);
    }
}

TEST(RenderDialog, AFullFieldSaysSoAndCtrlASelectsItsText) {
    a_full_field_says_so_and_ctrl_a_selects_its_text(0, "full");
}

TEST(RenderDialog, AFullFieldSaysSoAndCtrlASelectsItsTextInFrench) {
    a_full_field_says_so_and_ctrl_a_selects_its_text(1, "plein");
}

TEST(RenderDialog, CancelUndoesTheLastEditAndLeavingDropsAll) {
    App app;
    const RenderSettings before = render_settings();
    app.command(Command::render_dialog);
    choose(app, format, 3);
    app.command(Command::cancel_edit);
    EXPECT_EQ(shown(name), "room.tga");
    // A second cancel_edit takes back the first, so the name returns to the .bmp that the format
    // choice had given it.
    app.command(Command::cancel_edit);
    EXPECT_EQ(shown(name), "room.bmp");

    const std::function<void()> ways_out[] = {[&] { app.click(dialog, cancel); }, [&] { app.type(escape); },
                                              [&] { app.click_close_box(itf_window(dialog)); },
                                              [&] { app.command(Command::tool_background); }};
    // Whichever way the dialog is left, by button, Esc, close box or another command, the alpha
    // click must not reach the settings or mark the scene as modified.
    for (const auto& leave : ways_out) {
        app.command(Command::render_dialog);
        app.click(dialog, alpha);
        leave();
        EXPECT_FALSE(itf_window(dialog));
        EXPECT_EQ(render_settings(), before);
    }
    EXPECT_FALSE(scene_modified());
}

// The members depend on their order: app is built from job, path asks app for its folder, and
// scene_settings records what the app started with.
class JobFileSettings : public testing::Test {
protected:
    // The answer is queued before the command, because the command itself opens the file dialog
    // that uses it up.
    void edit_job_file() {
        app.answer_file_dialog(path);
        app.command(Command::render_settings_file);
    }

    const std::string job = "-dbfile \"hall.db\"\n-output \"hall.tga\"\n-resolution 300 200\n";
    App app{{.files = {{"jobs/hall.opt", job}}}};
    const std::string path = app.path("jobs/hall.opt");
    const RenderSettings scene_settings = render_settings();
};

TEST_F(JobFileSettings, GoToTheFileAndNeverToTheScene) {
    app.command(Command::render_dialog);
    app.fill_field(dialog, height, "11");
    // The height of 11 typed for the scene must not leak into the job file's dialog, which shows
    // the file's own 200. Asking a second time finds that dialog already open.
    edit_job_file();
    edit_job_file();
    EXPECT_EQ(shown(height), "200");
    app.fill_field(dialog, width, "640");
    app.shortcut('L');
    app.shortcut('U');
    // Saving the scene while the job file is being edited must write the scene's 96 by 72, not the
    // 640 by 200 in the dialog.
    app.command(Command::save);
    app.click(dialog, ok);

    EXPECT_THAT(read_file(path), testing::ContainsRegex("-resolution +640 +200"));
    EXPECT_THAT(read_file(path), testing::HasSubstr("hall.db"));
    EXPECT_THAT(read_file(app.path("scenes/room.opt")), testing::ContainsRegex("-resolution +96 +72"));
    EXPECT_EQ(render_settings(), scene_settings);
}

TEST_F(JobFileSettings, StayAsTheyWereAfterCancelOrAFailedWrite) {
    edit_job_file();
    app.fill_field(dialog, width, "640");
    app.click(dialog, cancel);
    app.command(Command::render_dialog);
    // Opened for the scene again, the dialog shows the scene's width, neither the job file's 300
    // nor the dropped 640.
    EXPECT_EQ(shown(width), "96");
    app.click(dialog, ok);

    edit_job_file();
    const FileFault fault(FileOperation::write);
    app.click(dialog, ok);
    EXPECT_THAT(app.take_errors(), ElementsAre(Error::option_file_not_saved));
    // The failed write must leave the old file byte for byte, so the new text may not be written
    // straight over it.
    EXPECT_EQ(read_file(path), job);
    EXPECT_EQ(render_settings(), scene_settings);
}

} // namespace
