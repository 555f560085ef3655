// The toolkit's own windows, in the shipped layout.
#include "toolkit/dialogs/dialogs.h"

#include "foundation/files/config.h"
#include "foundation/folders.h"
#include "imagefiles/size_index.h"
#include "support/foundation/error_capture.h"
#include "support/foundation/test_folder.h"
#include "support/toolkit/driver.h"
#include "system/machine.h"
#include "toolkit/dialogs/error_window.h"
#include "toolkit/dialogs/index_window.h"
#include "toolkit/dialogs/kit.h"
#include "toolkit/dialogs/progress.h"
#include "toolkit/dialogs/status_bar.h"
#include "toolkit/hooks.h"
#include "toolkit/interface/loader.h"
#include "toolkit/interface/simage.h"
#include "toolkit/interface/windows.h"
#include "toolkit/menu/menus.h"
#include "toolkit/widgets/keyboard.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/text/editing.h"
#include "toolkit/widgets/value.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Loads the shipped texts, menus and layout afresh for each test and sends errors to the error
// window. The tests then open windows through the driver and read back their texts, colours and
// answers.
class OwnWindows : public testing::Test {
protected:
    OwnWindows() {
        // Comes before the reads below, since the shipped layout lies in this folder.
        folder_find_resource(source_path("resources"));
        cfg_read();
        font_set_big("Arial", 17, 0);
        font_set_small("Arial", 14, 0);
        msg_load(0);
        menu_file_read(0);
        itf_load(0);
        folder_program();
        item_caret_enable();
        toolkit_hooks().on_key_unused = [](EvtCode key) { widget_key(key); };
        // Makes err_report open the error window, which the tests of that window rely on.
        error_sink_install(&error_window_sink());
    }

    /// Makes the window the active one.
    static Widget control(WindowId window, int item) {
        // widget_at is given no window, so the one meant has to be active before the lookup. An
        // item without a box makes value() throw, which fails the test.
        win_activate(itf_window(window));
        const Point middle = itf_item_box(window, item).value().centre();
        return widget_at(middle.x, middle.y);
    }

    // Goes through control(), so reading a text makes its window the active one as well.
    static std::string text(WindowId window, int item) { return widget_item_text(control(window, item), 0); }

    TestFolder folder;
    Driver driver;
};

using Dialogs = OwnWindows;

TEST_F(Dialogs, EveryWayOfAnsweringAQuestion) {
    constexpr WindowId window = WindowId::question_dialog;
    std::vector<QuestionAnswer> answers;
    // In the order of the answers expected below: item 25 discards, 23 cancels, 24 saves, Enter
    // saves, and Esc and the close box cancel. Each input must close the dialog, or the next round
    // could not open its own.
    const std::function<void()> inputs[] = {
        [&] { driver.click(window, 25); }, [&] { driver.click(window, 23); },
        [&] { driver.click(window, 24); }, [&] { driver.key(EVT_ENTER); },
        [&] { driver.key(EVT_ESCAPE); },   [&] { driver.click_close_box(itf_window(window)); }};
    for (const auto& input : inputs) {
        ASSERT_TRUE(question_dialog(
            {.message = Msg::ask_save_scene, .on_answer = [&](QuestionAnswer answer) { answers.push_back(answer); }}));
        EXPECT_FALSE(message_dialog({})) << "one at a time";
        input();
    }
    using enum QuestionAnswer;
    EXPECT_THAT(answers, ElementsAre(discard, cancel, save, save, cancel, cancel));
}

/// Where something would be lost, Enter answers Cancel, and then Cancel is the button drawn as the default.
TEST_F(Dialogs, EnterPressesTheButtonThatIsDrawnAsTheDefault) {
    constexpr WindowId window = WindowId::message_dialog;
    constexpr int cancel = 22, ok = 25;
    // Inside the button, clear of its caption.
    const auto face = [&](int item) {
        driver.settle();
        const Rect box = itf_item_box(window, item).value();
        return driver.pixel(itf_window(window), box.x + 6, box.y + box.height / 2);
    };
    std::vector<DialogAnswer> answers;
    const auto ask = [&](DialogAnswer enter) {
        ASSERT_TRUE(message_dialog({.message = Msg::ask_convert_folder,
                                    .enter = enter,
                                    .on_answer = [&](DialogAnswer answer) { answers.push_back(answer); }}));
    };
    ask(DialogAnswer::accept);
    // The two colours are learned from a dialog whose default is known to be OK; the checks below
    // compare with them and need no fixed values.
    const Pixel default_face = face(ok), other_face = face(cancel);
    EXPECT_NE(default_face, other_face);
    driver.key(EVT_ENTER);

    // Starts as true, so that the false at the end can only come from the answer.
    bool confirmed = true;
    // dialog_confirm returns when it is answered. driver.call comes back to the test while it
    // still waits, so the test can look at the dialog and press keys.
    driver.call([&] { confirmed = dialog_confirm(Msg::ask_convert_folder); });
    EXPECT_EQ(face(cancel), default_face);
    EXPECT_EQ(face(ok), other_face);
    // The first Tab rings Cancel, which has the accent already, and the second rings OK.
    driver.type("\t\t");
    EXPECT_EQ(face(ok), default_face) << "the ringed OK wears the accent";
    EXPECT_EQ(face(cancel), other_face);
    driver.key(EVT_BACK_TAB);
    EXPECT_EQ(face(cancel), default_face);
    driver.key(EVT_ENTER);
    EXPECT_FALSE(confirmed);

    ask(DialogAnswer::refuse);
    driver.call(itf_reload);
    EXPECT_EQ(face(cancel), default_face) << "also when the dialog is built again";
    driver.key(EVT_ENTER);
    // dialog_confirm has no part in this list: accept comes from the first dialog and refuse from
    // the one that was reloaded.
    EXPECT_THAT(answers, ElementsAre(DialogAnswer::accept, DialogAnswer::refuse));
}

/// Tab takes the accent with Enter to the push button that it rings, and back to the default when it rings the field.
TEST_F(Dialogs, TheAccentGoesWithTheRingAndEnterPressesTheAccentedButton) {
    // Returns every listed button that has the accent, so a comparison with a single item also
    // fails when two have it or none.
    const auto accented = [&](WindowId window, const std::vector<int>& buttons) {
        driver.settle();
        std::vector<int> items;
        for (const int item : buttons)
            if (widget_accented(control(window, item)))
                items.push_back(item);
        return items;
    };
    // Item numbers hold within one window: 25 is OK in the message dialog and the button that
    // discards in the question.
    constexpr int cancel = 22, ok = 25, go_on = 25, question_cancel = 23, save = 24;
    // The third case has a field, which holds the ring at first. Tab goes to Cancel, then OK, then
    // back to the field, where the accent returns to the default, Cancel. Without a field, as in
    // the first case, the third Tab goes from OK straight to Cancel.
    const struct {
        WindowId window;
        DialogAnswer enter;
        int field_length;
        std::vector<std::vector<int>> accent_after_tabs; ///< before the first Tab, and after each
        int answer;                                      ///< what Enter answers then, by the button's position
    } cases[] = {
        {WindowId::message_dialog, DialogAnswer::refuse, 0, {{cancel}, {cancel}, {ok}, {cancel}}, 0},
        {WindowId::message_dialog, DialogAnswer::accept, 0, {{ok}, {cancel}, {ok}}, 1},
        {WindowId::message_dialog, DialogAnswer::refuse, 8, {{cancel}, {cancel}, {ok}, {cancel}}, 0},
        {WindowId::question_dialog, DialogAnswer::accept, 0, {{save}, {go_on}, {question_cancel}, {save}, {go_on}}, 0},
    };
    for (const auto& [window, enter, field_length, accent_after_tabs, answer] : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(window) << " field " << field_length);
        const bool question = window == WindowId::question_dialog;
        const std::vector<int> buttons = question ? std::vector{go_on, question_cancel, save} : std::vector{cancel, ok};
        std::optional<int> answered;
        // Takes the answers of both dialogs as numbers: 0 is refuse and 1 accept in the message
        // dialog, and 0 is discard in the question.
        const auto heard = [&](auto given) { answered = static_cast<int>(given); };
        ASSERT_TRUE(question ? question_dialog({.message = Msg::ask_save_scene, .on_answer = heard})
                             : message_dialog({.message = Msg::ask_convert_folder,
                                               .field_length = field_length,
                                               .enter = enter,
                                               .on_answer = heard}));
        // Round 0 checks the dialog as it opens, before any Tab, so a list of four entries stands
        // for three Tabs.
        for (std::size_t tabs = 0; tabs < accent_after_tabs.size(); ++tabs) {
            if (tabs > 0)
                driver.type("\t");
            EXPECT_EQ(accented(window, buttons), accent_after_tabs[tabs]) << tabs << " tabs";
        }
        driver.key(EVT_ENTER);
        EXPECT_EQ(answered, answer);
    }
}

TEST_F(Dialogs, AFieldStartsSelectedHoldsItsLengthAndStartsAgainAfterAReload) {
    std::vector<DialogAnswer> answers;
    const MessageDialog rename{
        .preset = "Old", .field_length = 6, .on_answer = [&](DialogAnswer answer) { answers.push_back(answer); }};
    message_dialog(rename);
    // The preset starts selected, so typing replaces Old. A length of 6 holds five letters, which
    // cuts Kitchen to Kitch, and the newline answers as Enter does.
    driver.type("Kitchen\n");
    EXPECT_EQ(dialog_text(), "Kitch");

    message_dialog(rename);
    driver.type("x");
    // The reload builds the field again from the preset, so the x typed before it is gone.
    driver.call(itf_reload);
    EXPECT_EQ(text(WindowId::message_dialog, 12), "Old");
    driver.click_close_box(itf_window(WindowId::message_dialog));
    EXPECT_THAT(answers, ElementsAre(DialogAnswer::accept, DialogAnswer::refuse));
}

TEST_F(Dialogs, TheFieldLiesBelowTheMessageAndAKeyWithoutAnAnswerIsIgnored) {
    message_dialog({.message = Msg::ask_save_scene, .preset = "Here", .field_length = 9, .escape = std::nullopt});
    // The field's item is 11 plus the number of lines above it, so 13 is the one below two lines.
    EXPECT_EQ(widget_box(widget_focus()), itf_item_box(WindowId::message_dialog, 13));
    driver.key(EVT_ESCAPE);
    EXPECT_TRUE(dialog_is_open());
    driver.click(WindowId::message_dialog, 22);
    EXPECT_FALSE(dialog_is_open());
}

TEST_F(Dialogs, AWaitingCallerSleepsUntilItsOwnDialogIsAnswered) {
    bool returned = false;
    // The answer to the first dialog opens a second one. The waiting call must return all the
    // same, with the question still open.
    driver.call(
        [&] { returned = message_dialog({.on_answer = [](DialogAnswer) { question_dialog({}); }, .wait = true}); });
    const auto steps = driver.steps();
    driver.advance(1000);
    // A caller that kept polling through this second would take far more steps than one that
    // sleeps.
    EXPECT_LT(driver.steps() - steps, 200);
    EXPECT_FALSE(returned);
    driver.key(EVT_ENTER);
    EXPECT_TRUE(returned && itf_window(WindowId::question_dialog));
}

TEST_F(Dialogs, FitTheirTextAndFieldWithoutAnEmptyBand) {
    constexpr WindowId window = WindowId::message_dialog;
    constexpr int last_line = 3, ok = 25;
    // The layout for four lines, in which the buttons lie this far below the text.
    const int full_height = itf_size(window)->height;
    const int gap = itf_item_box(window, ok)->y - itf_item_box(window, last_line)->bottom();
    const struct {
        std::optional<Msg> message;
        int field_length, lines;
    } cases[] = {{Msg::ask_delete_layer, 0, 1},
                 {Msg::ask_add_to_scene, 0, 2},
                 {Msg::ask_delete_layer, 8, 1},
                 {Msg::ask_add_to_scene, 8, 2},
                 {std::nullopt, 8, 1}};
    for (const auto& [message, field_length, lines] : cases) {
        ASSERT_TRUE(message_dialog({.message = message, .field_length = field_length}));
        // Text lines are items 0 to 3, so the last of two lines is item 1. With a field, the field
        // is the lowest thing, item 11 + 2 = 13 for two lines.
        const int text_bottom =
            field_length > 0 ? itf_item_box(window, 11 + lines)->bottom() : itf_item_box(window, lines - 1)->bottom();
        const int ok_top = itf_item_box(window, ok)->y;
        EXPECT_EQ(ok_top - text_bottom, gap) << lines << " lines, field " << field_length;
        // The last line's bottom plus the gap is where OK is described. The window loses as much
        // height as OK has moved up: if OK went from 120 to 70, the window would be 50 lower than
        // described.
        EXPECT_EQ(win_size(itf_window(window)).height,
                  full_height - (itf_item_box(window, last_line)->bottom() + gap - ok_top));
        EXPECT_EQ(widget_box(control(window, ok)).y, ok_top) << "the button is where its item now lies";
        driver.key(EVT_ESCAPE);
        EXPECT_EQ(itf_size(window)->height, full_height) << "closed, the window is as described";
    }
}

using ErrorWindow = OwnWindows;

TEST_F(ErrorWindow, WrapsAtWordsAndCutsAWordThatIsTooWide) {
    const std::string wide(60, 'W');
    // The leading blanks are dropped and the newline starts a new line. The 60 letters are cut
    // without losing one, and the last piece still has room for the word after it.
    driver.call([&] { err_report("  Short words\n" + wide + " end"); });
    EXPECT_EQ(text(WindowId::error, 0), "Short words");
    EXPECT_EQ(text(WindowId::error, 1) + text(WindowId::error, 2) + text(WindowId::error, 3), wide + " end");
    const FontMetrics* font = itf_item_font(WindowId::error, 1);
    const int width = itf_item_size(WindowId::error, 1)->width;
    // The piece is the longest that fits: it is within the item's width, and one letter more would
    // exceed it.
    EXPECT_LE(gfx_text_width(text(WindowId::error, 1), font), width);
    EXPECT_GT(gfx_text_width(text(WindowId::error, 1) + 'W', font), width);
}

TEST_F(ErrorWindow, WaitsForTheUserAndHandsTheKeyboardBack) {
    // Gives the error window something to hand the keyboard back to. This window takes Esc as a
    // wish to stop, so the check at the end shows that the Esc meant for the error never reached
    // it.
    const ProgressWindow progress(Msg::reading);
    const std::function<void()> inputs[] = {[&] { driver.click(WindowId::error, 10); }, [&] { driver.key(EVT_ENTER); },
                                            [&] { driver.key(EVT_ESCAPE); },
                                            [&] { driver.click_close_box(itf_window(WindowId::error)); }};
    for (const auto& input : inputs) {
        bool returned = false;
        driver.call([&] { returned = err_window_show("Trouble"); });
        // Twenty seconds is well past the ten after which an unattended window closes, so this one
        // must wait for the user.
        driver.advance(20'000);
        EXPECT_FALSE(returned);
        input();
        EXPECT_TRUE(returned);
        EXPECT_EQ(win_active(), itf_window(WindowId::progress));
    }
    EXPECT_FALSE(progress_cancelled());
}

TEST_F(ErrorWindow, FitsItsTextWithTheBadgeAndKeepsWhatLiesBehindOutOfReach) {
    constexpr WindowId window = WindowId::error;
    constexpr int ok = 10;
    const ItfWindow& described = *itf_find(window);
    // Kept as numbers before a window opens, since the position of OK changes with the text shown.
    const int full_height = described.size.height, full_ok = itf_item_box(window, ok)->y;
    const int badge_bottom = described.images.at(0).position.y + simage_size(described.images.at(0).picture)->height;
    const std::string word(15, 'W'); // Two never share a line.
    std::string text;
    for (int lines = 1; lines <= 6; ++lines) {
        // One more word each round makes one more line, so the text has as many lines as the
        // counter says.
        text += word + ' ';
        driver.call([&] { err_window_show(text); });
        ASSERT_TRUE(itf_window(window));
        const int ok_top = itf_item_box(window, ok)->y;
        constexpr int breath = 8; // The layout full of text does without.
        // With little text the badge may reach lower than the last line, and then the badge sets
        // the height.
        const int text_bottom = std::max(itf_item_box(window, lines - 1)->bottom(), badge_bottom);
        // OK keeps 8 below the content until that would push it past its described place, where it
        // stops.
        EXPECT_EQ(ok_top, std::min(text_bottom + breath, full_ok)) << lines << " lines";
        EXPECT_EQ(win_size(itf_window(window)).height, full_height - (full_ok - ok_top));
        driver.key(EVT_ENTER);
    }

    int closed = 0;
    // Counts its closings: the same click on its close box must do nothing while the error is
    // shown and close it afterwards.
    ToolWindow* behind = win_open({.client = {300, 300, 100, 60}, .close = [&](ToolWindow*) { ++closed; }});
    command_enable(Command::open, true);
    // The windows opened in the loop have beeped too, so the count starts again here.
    driver.beeps.clear();
    driver.call([] { err_window_show("Trouble"); });
    EXPECT_FALSE(command_is_enabled(Command::open)) << "the menus are out of reach";
    driver.click_close_box(behind);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(driver.beeps.size(), 2U) << "one as the window opened, one for the refused click";
    driver.key(EVT_ENTER);
    EXPECT_TRUE(command_is_enabled(Command::open));
    driver.click_close_box(behind);
    EXPECT_EQ(closed, 1);
}

TEST_F(ErrorWindow, ClosesItselfAfterTenSecondsOfABatch) {
    err_window_unattended() = true;
    driver.call([] { err_report("Trouble"); });
    // The two checks lie half a second either side of the limit: open at 9.5 seconds, gone at
    // 10.5.
    driver.advance(9'500);
    EXPECT_TRUE(itf_window(WindowId::error));
    driver.advance(1'000);
    EXPECT_FALSE(itf_window(WindowId::error));
}

TEST_F(ErrorWindow, ShowsAFaultOfTheInterfaceFileThatIsBeingRead) {
    // A whole layout with one more window after it, whose line "wrong:" is the fault. The window
    // itself is still expected to be there in the end.
    write_file(path_itf(5),
               read_file(source_path("resources/" + path_itf(0))) + "begin: x\nwindow: 77\nwrong:\nend:\n");
    driver.call([] { itf_load(5); });
    ASSERT_TRUE(itf_window(WindowId::error));
    // The load is still waiting in the error window. A reload at this point must not lose window
    // 77, which is looked up once Enter has let the load go on.
    itf_reload();
    driver.key(EVT_ENTER);
    EXPECT_TRUE(itf_find(WindowId{77}));
}

using Progress = OwnWindows;

TEST_F(Progress, BarsCountSurviveAReloadAndEscAsksToStop) {
    constexpr WindowId window = WindowId::progress;
    {
        const ProgressWindow progress(Msg::reading, "hall.db");
        progress_add_bar(0, 40, Msg::polygons_read, BarLabel::counted);
        // A bar with a maximum of 0 has nothing to measure against: advanced by 30 below, it shows
        // 1 and not 30.
        progress_add_bar(1, 0, std::nullopt);
        EXPECT_EQ(text(window, 20), "Polygons (40)");
        progress_set_max(0, 100);
        progress_advance(0, 30);
        progress_advance(1, 30);
        { const ProgressWindow inner(Msg::reading_background); }
        driver.call(itf_reload);

        // The inner window has come and gone within this one, and the layout was reloaded; the
        // title, the new maximum and the progress must outlive both.
        EXPECT_EQ(text(window, 0), "Reading hall.db");
        EXPECT_EQ(text(window, 20), "Polygons (100)");
        EXPECT_EQ(widget_main_value(control(window, 10)), 30);
        EXPECT_EQ(widget_main_value(control(window, 11)), 1);
        progress_fill(0);
        EXPECT_EQ(widget_main_value(control(window, 10)), 100);
        // Until this time an Esc counts as taken by the program and does not ask to stop. Setting
        // it to 0 ends that span without waiting for it.
        dialog_keys_taken_until_ms() = sys::clock_ms() + 1000;
        driver.key(EVT_ESCAPE);
        EXPECT_FALSE(progress_cancelled()) << "an Esc that the program took for itself";
        dialog_keys_taken_until_ms() = 0;
        driver.key(EVT_ESCAPE);
        EXPECT_TRUE(progress_cancelled());
    }
    EXPECT_FALSE(progress_is_open());
}

// Uses no fixture, so no layout is loaded and no window can open. A dialog asked to wait must then
// return false at once, as no answer could ever come.
TEST(WithoutADesktop, ProgressAndStatusAreSilentAndDialogsRefuse) {
    const ProgressWindow progress(Msg::reading);
    progress_add_bar(0, 10, Msg::polygons_read);
    progress_advance(0, 5);
    status_alert(Alert::smoothing_at_maximum);
    EXPECT_FALSE(progress_is_open() || message_dialog({.wait = true}) || err_window_show("Trouble"));
}

class StatusBar : public OwnWindows {
protected:
    StatusBar() { status_open_at_start(); }

    // The text travels through the shared message buffer, which has to be filled before
    // status_message reads it.
    static void show(const char* words, StatusOptions options) {
        msg_buffer() = words;
        status_message(options);
    }

    static std::string message() { return text(WindowId::status_bar, 10); }

    // Looks at the item's top left corner, which lies in its background, once drawing has settled.
    Pixel background(int item) {
        driver.settle();
        const Rect box = itf_item_box(WindowId::status_bar, item).value();
        return driver.pixel(itf_window(WindowId::status_bar), box.x, box.y);
    }
};

TEST_F(StatusBar, AnAlertGivesWayToTheTextFromBeforeUnlessAnotherMessageComes) {
    const StyleColours colours = itf_item_colours(WindowId::status_bar, 10).value();
    EXPECT_EQ(message(), cfg_header());
    show("Help", {});
    show("First", status_as_alert);
    // The first alert is cut off after one second. At 3.5 seconds the second still stands, though
    // the first's time, counted from its own start, would be over; at 4.5 it has gone, and the
    // text from before both alerts is back.
    driver.advance(1000);
    show("Second", status_as_alert);
    driver.advance(3500);
    EXPECT_EQ(message(), "Second");
    EXPECT_EQ(background(10), colours.highlighted_background);
    driver.advance(1000);
    EXPECT_EQ(message(), "Help");
    EXPECT_EQ(background(10), colours.background);
    EXPECT_EQ(driver.beeps.size(), 2U);

    // A plain message ends the alert for good, so when the alert's time runs out Help must not
    // return in its place.
    show("Third", status_as_alert);
    show("More help", {});
    driver.advance(5000);
    EXPECT_EQ(message(), "More help");
    // An empty text brings back the header that the bar starts with.
    show("", {});
    EXPECT_EQ(message(), cfg_header());
}

TEST_F(StatusBar, KeepsItsTextAndItsMemoryStateWhileClosed) {
    EXPECT_TRUE(command_is_checked(Command::status_bar));
    show("Shown", {});
    status_close();
    EXPECT_FALSE(status_is_open() || command_is_checked(Command::status_bar));
    // A message sent to the closed bar is not kept, while the memory state set next is shown when
    // the bar opens again.
    show("Unseen", {});
    status_memory_colour(MemoryState::swapping);
    status_open();
    EXPECT_EQ(message(), "Shown");
    EXPECT_THAT(text(WindowId::status_bar, 20), testing::MatchesRegex("[0-9]+\\.0"));
    EXPECT_EQ(background(20), itf_item_colours(WindowId::status_bar, 20)->highlighted_background);

    // Closing cuts an alert short: it comes back as a plain text that stays.
    show("Alert", status_as_alert);
    status_close();
    status_open();
    // Longer than an alert lasts, so a text that were still an alert would have given way by now.
    driver.advance(5000);
    EXPECT_EQ(message(), "Alert");
    EXPECT_EQ(background(10), itf_item_colours(WindowId::status_bar, 10)->background);
}

TEST_F(OwnWindows, TheIndexOfSizesIsRebuiltUnlessEscStopsIt) {
    // The old index has no size for a.tga, which is saved below as 30 by 20, and lists lost.tga,
    // for which no picture is made.
    const std::string names = "a.tga 0 0 0\nlost.tga 5 5 5\n";
    write_file(resource_marker_name, "");
    write_file(img_etoc_file, names);
    folder_find_resource(folder.path());
    ASSERT_TRUE(picture_save(folder.path("a.tga"), Picture(30, 20)));
    const ErrorCapture errors;

    // Keeps the driver from waiting until all is quiet, so that the test can step in while the
    // index is being built.
    driver.settle_within(0);
    driver.call(img_etoc_build);
    // The command is disabled while the build runs, which makes this the moment for Esc. The old
    // index must then be found unchanged.
    ASSERT_TRUE(driver.run_until([] { return !command_is_enabled(Command::status_bar); }));
    driver.key(EVT_ESCAPE);
    driver.settle_within(std::nullopt);
    driver.settle();
    EXPECT_EQ(read_file(folder.path(img_etoc_file)), names);

    driver.call(img_etoc_build);
    EXPECT_THAT(read_file(folder.path(img_etoc_file)),
                testing::MatchesRegex("a.tga +30 +20 +128\nlost.tga +0 +0 +129\n"));
    // The picture that cannot be found is reported but does not stop the build: its line is
    // written with a size of 0 by 0.
    EXPECT_EQ(errors.numbers().back(), Error::image_not_found);
    EXPECT_TRUE(command_is_enabled(Command::status_bar) && win_all().empty());
}

} // namespace
