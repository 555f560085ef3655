/*
 * Drives the preferences dialog through a simulated application: it opens the dialog by command,
 * clicks its items, then looks at the preview window, the render settings, the menus and the saved
 * settings file. Edits wait until OK or Enter applies them and are dropped by Esc, while a change
 * of language shows at once. Open stays disabled as long as the dialog is up, so its state also
 * tells whether the dialog has closed.
 */
#include "foundation/messages.h"
#include "scene/stage/render_settings.h"
#include "scene/stage/view.h"
#include "support/render/picture.h"
#include "support/shell/app.h"
#include "toolkit/dialogs/dialogs.h"
#include "toolkit/interface/windows.h"
#include "toolkit/menu/menus.h"
#include "workbench/view/preview_window.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

constexpr WindowId window = WindowId::preferences;
constexpr int item_pad = 10, item_one_reflection = 30, item_two_reflections = 32, item_refrac = 40, item_language = 50,
              item_ok = 71;

/// A point of the pad, whose y axis points up.
Spot on_pad(int x, int y) {
    // A Spot takes fractions of the item, counted downwards, so y is turned over: (100, 101)
    // becomes 0.3125 across and 0.684375 down.
    return {window, item_pad, x / 320.0, 1 - y / 320.0};
}

TEST(PreferencesWindow, ThePadResizesThePreviewWhichIsKeptWithTheWindowPositions) {
    App app;
    app.command(Command::preferences);
    EXPECT_FALSE(command_is_enabled(Command::open));
    app.move_window(itf_window(window), {70, 90});
    app.click(on_pad(100, 101));
    app.click(window, item_two_reflections);
    app.click({window, item_refrac, 0.44, 0.4});
    app.click(window, item_ok);
    app.type("\n");
    EXPECT_EQ(win_size(preview_window()), (Size{96, 216}));
    EXPECT_GT(app.colour_at(room::on_box).r, 2 * app.colour_at(room::on_box).b);
    EXPECT_EQ(render_settings().reflex, 2);
    EXPECT_EQ(render_settings().refrac, 3);
    EXPECT_TRUE(command_is_enabled(Command::open));

    app.command(Command::quit);
    // The trailing blank and the line ends are part of the match: without them 90 would also
    // accept 900, and 216 would accept 2160.
    EXPECT_THAT(read_file(app.path("app/resources/Lumivex.prf")),
                AllOf(HasSubstr("-taille 96 216\n"), HasSubstr("-itf 19 70 90 "), HasSubstr("-reflex 2\n")));
}

TEST(PreferencesWindow, NewDepthsShowInTheViewAtOnce) {
    // The box reflects too, so that the mirror shows it with a second reflection on it.
    std::string database = room::database();
    // This must match the text of room::database() to the letter; otherwise find gives npos and
    // replace throws std::out_of_range.
    const std::string box = "e  200 40 30  0 0 0  0 0 0";
    database.replace(database.find(box), box.size(), "e  200 40 30  0 0 0  150 150 150");
    App app({.files = {{"scenes/room.db", database}}});
    const struct {
        int item;
        double across;
        int reflex, refrac;
    } edits[] = {
        {item_two_reflections, 0.5, 2, 6},
        {item_one_reflection, 0.5, 1, 6},
        {item_refrac, 0.01, 1, 0},
    };
    // The rows build on each other in one application: the third expects reflex 1 because the
    // second set it, and the 6 in the first two is the refrac that no row has touched yet.
    for (const auto& [item, across, reflex, refrac] : edits) {
        SCOPED_TRACE(testing::Message() << reflex << " " << refrac);
        const Picture before = app.preview();
        app.command(Command::preferences);
        app.click({window, item, across});
        app.click(window, item_ok);
        ASSERT_EQ(render_settings().reflex, reflex);
        ASSERT_EQ(render_settings().refrac, refrac);
        const Picture shown = app.preview();
        EXPECT_TRUE(pictures_differ(shown, before));
        app.command(Command::recompute_preview);
        EXPECT_TRUE(pictures_agree(shown, app.preview()));
    }
}

TEST(PreferencesWindow, ARestartHasTheSizeAndThePositions) {
    App app({.files = {{"app/resources/Lumivex.prf", "-taille 96 216\n-itf 19 70 90 320 400 0\n"}}});
    EXPECT_EQ(win_size(preview_window()), (Size{96, 216}));
    app.command(Command::preferences);
    EXPECT_EQ(win_position(itf_window(window)), (Point{70, 90}));
}

TEST(PreferencesWindow, ShiftKeepsTheProportions) {
    App app({.scene = ""});
    app.command(Command::preferences);
    app.hold({.shift = true});
    // With shift held the height follows the width and not the 280 that was clicked: 256 * 3 / 4 =
    // 192.
    app.click(on_pad(260, 280));
    app.hold({});
    app.type("\n");
    EXPECT_EQ(win_size(preview_window()), (Size{256, 192}));
}

TEST(PreferencesWindow, APreviewLargerThanThePadStaysUnlessThePadIsUsed) {
    App app({.preview = {384, 328}});
    for (const std::string ending : {"\n", "\x1b"}) {
        app.command(Command::preferences);
        // Both sides of the preview exceed the pad's 320. The click is taken back by cancel_edit
        // before Enter in one pass and by Esc in the other, so neither may change the size.
        app.click(on_pad(100, 100));
        if (ending == "\n")
            app.command(Command::cancel_edit);
        app.type(ending);
        EXPECT_FALSE(dialog_is_open());
        EXPECT_EQ(win_size(preview_window()), (Size{384, 328}));
    }
}

TEST(PreferencesWindow, FrenchShowsAtOnceAndTheEditGoesOn) {
    App app({.scene = ""});
    app.command(Command::preferences);
    app.click(on_pad(100, 101));
    app.press({window, item_language});
    const ToolWindow* popup = win_active();
    // Three quarters down is the middle of the lower of two entries: in a popup 40 high that is
    // 30, within an entry from 20 to 40.
    const Spot second_entry(popup, 20, win_size(popup).height * 3 / 4);
    app.move(second_entry);
    app.release();
    EXPECT_EQ(msg_language(), 1);
    EXPECT_EQ(win_title(itf_window(window)), "Préférences");
    EXPECT_THAT(menus().front().title, HasSubstr("Fichier"));
    EXPECT_FALSE(command_is_enabled(Command::open));

    app.click(window, item_ok);
    EXPECT_EQ(preview_frame().height, 216);
    EXPECT_TRUE(command_is_enabled(Command::shader_browser));
}

} // namespace
