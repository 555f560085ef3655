/*
 * Exercises the shader browser and its categories window by mouse, keys and wheel against a small
 * library written to disk for each test. Actions change the catalogue in memory, and closing the
 * browser writes it out; close_and_reload therefore shows what lasts, and the browser must be
 * opened again before the next step. Holding Ctrl while closing discards the changes, so a test
 * that uses Ctrl has to let go of it first. Deleting goes through a question that only OK
 * confirms.
 */
#include "shell/library/library_app.h"

#include "foundation/message_ids.h"
#include "foundation/messages.h"
#include "foundation/text/format.h"
#include "materials/library/browser.h"
#include "materials/library/windows/thumbnails.h"
#include "platform/window_stack.h"
#include "scene/material/material.h"
#include "toolkit/dialogs/dialogs.h"
#include "toolkit/interface/windows.h"
#include "toolkit/menu/menus.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/text/items.h"
#include "toolkit/widgets/text/list.h"
#include "workbench/view/overlay.h"
#include "workbench/view/preview_window.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

constexpr int item_names = 10, item_add = 80, item_delete = 81;

TEST(Browser, ShowsIconsAndTurnsPagesAndCategories) {
    LibraryApp app;
    EXPECT_EQ(app.pixel_at(app.icon(0)), 0x102030u);
    EXPECT_EQ(app.pixel_at(app.icon(1)), picture_load(source_path("resources/rien.tga"))->at(40, 40));
    EXPECT_EQ(app.pixel_at(app.icon(5)), WIN_BACKGROUND);

    app.key(EVT_DOWN);
    EXPECT_EQ(catalogue().current_category, 1);
    app.click(browser, item_next_page);
    app.key(EVT_RIGHT);
    EXPECT_EQ(browser_first_visible(), page_cells) << "too soon for a second turn";
    // Holding the button down gets past the delay that swallowed the key just before: the view
    // moves on from page_cells to 2 * page_cells.
    app.press({browser, item_next_page});
    app.advance(2000);
    app.release();
    EXPECT_EQ(browser_first_visible(), 2 * page_cells);
    app.click(browser, item_previous_page);
    EXPECT_EQ(browser_first_visible(), page_cells);

    // From category 1 the key goes up to 0 and then round to 2, the last. The pause before each
    // press keeps it from being ignored as too soon.
    for (const int expected : {0, 2}) {
        app.advance(300);
        app.key(EVT_UP);
        EXPECT_EQ(catalogue().current_category, expected);
    }
    app.type("\x1b");
    EXPECT_FALSE(itf_window(browser));
    EXPECT_FALSE(command_is_enabled(Command::new_shader));
}

TEST(Browser, ThePopupChoosesACategory) {
    LibraryApp app;
    app.press({browser, item_category});
    const Rect popup = win_active()->client;
    // Six pixels above the bottom edge lies within the last entry, which is category 2. The popup
    // is the active window only while the button is held, so its box is read before the move.
    app.move(Spot(Point{popup.centre().x, popup.bottom() - 6}));
    app.advance(100);
    app.release();
    EXPECT_EQ(catalogue().current_category, 2);
}

TEST(Browser, AClickOpensTheCategoriesAndTheKeysChoose) {
    LibraryApp app;
    app.click(browser, item_category);
    ASSERT_NE(win_active(), itf_window(browser));
    app.key(EVT_DOWN);
    app.key(EVT_DOWN);
    // The arrow keys only move within the popup; the category changes when Enter is typed.
    EXPECT_EQ(catalogue().current_category, 0);
    app.type("\n");
    EXPECT_EQ(catalogue().current_category, 2);
    EXPECT_EQ(win_active(), itf_window(browser));
}

TEST(Browser, TheWheelScrollsRowsAsAListDoesAndStopsAtTheLastRow) {
    constexpr int count = 200;
    AppSetup setup = library_setup();
    std::string& list = setup.files["app/shaders/-shaders.lst"];
    list += "> Lots Beaucoup\n";
    for (int index = 0; index < count; ++index)
        list += text_format("lot%d.ash %d %d\n", index, index, index);
    LibraryApp app(setup);
    app.choose_category(3);
    const ToolWindow* window = itf_window(browser);
    app.click_zoom_box(window);
    const auto [columns, rows] = std::pair(LibraryApp::grid().columns, LibraryApp::grid().rows);
    const int notch = widget_wheel_rows() * columns;
    ASSERT_GT(rows, widget_wheel_rows()) << "the zoomed window holds more than a notch";
    // The first cell when the last row is at the bottom: rows needed, rounded up, less the rows
    // that show. With 12 columns and 9 rows showing, (200 + 11) / 12 = 17 rows, and (17 - 9) * 12
    // = 96.
    const int last = ((count + columns - 1) / columns - rows) * columns;
    ASSERT_GT(last, 2 * notch);
    // Each step starts where the one before ended, and negative notches go down the list. Five
    // notches overshoot in both directions, so they must stop at last and at 0.
    for (const auto& [notches, first] :
         {std::pair{-1, notch}, {-5, last}, {1, last - notch}, {5, 0}, {-1, notch}, {1, 0}}) {
        app.wheel(app.icon(3), notches);
        EXPECT_EQ(browser_first_visible(), first) << notches;
    }
    app.wheel(app.label(4), -1);
    EXPECT_EQ(browser_first_visible(), notch);

    app.click_zoom_box(window);
    const BrowserGrid shelf = LibraryApp::grid();
    // Back at its old size the window shows fewer rows than a notch covers, so one notch moves by
    // a page and no shader is skipped unseen.
    ASSERT_LT(shelf.rows, widget_wheel_rows());
    app.wheel(app.icon(0), 5);
    app.wheel(app.icon(0), -1);
    EXPECT_EQ(browser_first_visible(), shelf.page_cells()) << "no more than the rows that show";
}

TEST(Browser, WithoutACatalogueItSaysSo) {
    LibraryApp app(AppSetup{});
    EXPECT_THAT(app.take_errors(), ElementsAre(Error::catalogue_not_loaded));
    EXPECT_FALSE(browser_is_open());
}

TEST(Browser, SelectsRenamesAndReordersForGood) {
    LibraryApp app;
    // Choosing 2 a second time takes it out again, which leaves 0 and 4.
    app.select({0, 2, 4, 2});
    EXPECT_THAT(browser_selection(), ElementsAre(0, 4));
    app.select({1, 3});
    // Both selected shaders move by the distance of the drag: B goes from 1 to 2 and D from 3 to
    // 4, with the others closing up around them.
    app.drag(app.icon(1), app.icon(2));
    EXPECT_EQ(shader_names(0), "A C B E D");

    app.select({0, 1});
    app.drag(app.icon(0), app.icon(8));
    EXPECT_EQ(shader_names(0), "B E D A C") << "past the end, and still in their order";

    app.double_click(app.label(0));
    // The double quote comes back as an apostrophe after the reload. Only the name in the current
    // language changes, so the French one is still B-fr.
    app.type("6\" oak\n");
    app.close_and_reload();
    EXPECT_EQ(shader_names(0), "6' oak E D A C");
    EXPECT_EQ(catalogue().categories[0].items[0].names[1], "B-fr");
}

TEST(Browser, ADragThatRestsOnAPageButtonTurnsThePage) {
    LibraryApp app;
    app.key(EVT_DOWN);
    app.press(app.icon(0));
    app.move({browser, item_next_page});
    app.advance(1000);
    app.move(app.icon(1));
    app.release();
    // Index 21 is cell 1 of a page that starts at 20, so the shader landed on the page that was
    // turned to during the drag.
    EXPECT_EQ(catalogue().categories[1].items[21].file_name, "many0.ash");
}

TEST(Browser, TheTrashDeletesFilesOnlyInsideTheLibrary) {
    AppSetup setup = library_setup();
    // These entries join the last category behind Photo: one points outside the library, one has a
    // percent sign that must not be taken for a format, and b.ash is also listed in the first
    // category.
    setup.files["app/shaders/-shaders.lst"] += "../x.ash Out Out\n100%s.ash Percent Percent\nb.ash Kept Kept\n";
    for (const char* name :
         {"../x.ash", "../x0.tga", "photo.cpk", "photo.prw", "photo3.tga", "100%s.ash", "100%s0.tga"})
        setup.files[std::string("app/shaders/") + name] = "x";
    LibraryApp app(setup);
    // Going up from the first category wraps to the last, which holds the added entries.
    app.key(EVT_UP);
    app.select({0, 1, 2});
    app.drag(app.icon(1), {browser, item_trash});
    app.type("\x1b");
    EXPECT_TRUE(app.has_file("photo.ash"));

    app.drag(app.icon(1), {browser, item_trash});
    app.click_ok();
    for (const char* name :
         {"photo.ash", "photo.cpk", "photo.prw", "photo0.tga", "photo1.tga", "100%s.ash", "100%s0.tga"})
        EXPECT_FALSE(app.has_file(name)) << name;
    // The file outside the library stays although its entry was selected, and so does photo3.tga,
    // while photo0.tga and photo1.tga went with their shader. The entry itself does leave the
    // catalogue, where only Kept is left.
    for (const char* name : {"../x.ash", "../x0.tga", "photo3.tga", "b.ash"})
        EXPECT_TRUE(app.has_file(name)) << name;
    app.close_and_reload();
    EXPECT_EQ(shader_names(2), "Kept");
}

/// The lines of the message dialog, joined by blanks; the buttons take the place of lines that it does not need.
std::string question_text() {
    constexpr int item_first_line = 0, item_last_line = 3;
    ToolWindow* dialog = itf_window(WindowId::message_dialog);
    if (!dialog)
        return "no question";
    win_activate(dialog);
    std::string text;
    for (int item = item_first_line; item <= item_last_line; ++item) {
        const Point middle = itf_item_box(WindowId::message_dialog, item).value().centre();
        // Looks up what is really shown at the middle of each line's box. Anything that is not a
        // list, such as a button in place of an unused line, is passed over.
        if (const Widget line = widget_at_except(middle.x, middle.y, {}); widget_type(line) == WidgetType::list)
            text += (text.empty() ? "" : " ") + widget_item_text(line, 0);
    }
    return text;
}

TEST(Browser, TheTrashNamesTheMaterialsOfTheSceneThatUseTheShaders) {
    LibraryApp app;
    app.choose_category(2);
    app.drop_shader(0, room::on_box);
    app.drag(app.icon(0), {browser, item_trash});
    EXPECT_EQ(question_text(), "Delete the selected shaders for good? Materials of the open scene use them, and "
                               "would lose their images: Box.");
    app.type("\x1b");
    EXPECT_TRUE(app.has_file("photo.ash") && app.has_file("photo0.tga"));

    // Every material now uses the shader, spelled in capitals, so the match must ignore case. With
    // five materials the question names three and counts the other 2.
    app.call([] {
        for (Material& material : material_table())
            material.shader_file = "PHOTO.ASH";
    });
    app.drag(app.icon(0), {browser, item_trash});
    EXPECT_THAT(question_text(), testing::EndsWith("images: Floor, Box, Mirror and 2 more."));
    app.type("\x1b");

    app.choose_category(0);
    app.drag(app.icon(0), {browser, item_trash});
    EXPECT_EQ(question_text(), msg_text(Msg::ask_delete_shaders)) << "no material uses a.ash";
    app.type("\x1b");
}

TEST(Browser, TheDraggedIconFollowsThePointerAndAQuickDropOnTheTrashAsksAsASlowOneDoes) {
    LibraryApp app;
    app.choose_category(0);
    // Read before the drag starts, to compare with the middle of the dragged picture afterwards.
    const Pixel icon_colour = app.pixel_at(app.icon(1));
    app.press(app.icon(1));
    const Spot over_view(preview_window(), 40, 40);
    app.move(over_view);
    const auto& dragged = platform::dragged_picture();
    ASSERT_TRUE(dragged);
    EXPECT_EQ(dragged->place().centre(), over_view.point);
    EXPECT_EQ(dragged->place().size(), (Size{80, 80}));
    EXPECT_EQ(dragged->picture.at(40, 40), icon_colour);
    app.move({browser, item_trash});
    EXPECT_EQ(platform::dragged_picture()->place().centre(), Spot(browser, item_trash).point);
    app.release();
    EXPECT_FALSE(platform::dragged_picture());
    app.type("\x1b");

    // Press, move and release all reach the program before it looks at the mouse.
    app.settle_within(0);
    app.press(app.icon(1));
    app.release({browser, item_trash});
    app.settle_within(std::nullopt);
    app.settle();
    EXPECT_TRUE(dialog_is_open());
    EXPECT_FALSE(platform::dragged_picture());
    // Enter keeps the files, as Esc does; only OK deletes them.
    app.type("\n");
    EXPECT_FALSE(dialog_is_open());
    EXPECT_TRUE(app.has_file("b.ash"));
    // The same quick drop once more, this time confirmed with OK, which shows that it asks about
    // the right shader.
    app.press(app.icon(1));
    app.release({browser, item_trash});
    app.settle();
    app.click_ok();
    EXPECT_FALSE(app.has_file("b.ash"));
}

TEST(Browser, CtrlDiscardsChangesAtClosingButNotInTheQuitShortcut) {
    LibraryApp app;
    app.drag(app.icon(0), app.icon(1));
    app.hold({.ctrl = true});
    app.close_and_reload();
    EXPECT_EQ(shader_names(0), "A B C D E");

    // Ctrl is let go before the browser is used again. The shortcut then presses it only as part
    // of quitting, and the new order must reach the file.
    app.hold({});
    app.command(Command::shader_browser);
    app.drag(app.icon(0), app.icon(1));
    app.shortcut('Q');
    ASSERT_TRUE(app.ended());
    const std::string file = read_file(app.path("app/shaders/-shaders.lst"));
    EXPECT_LT(file.find("b.ash"), file.find("a.ash"));
}

TEST(Browser, ComesBackAfterTheOutermostSuspensionWithItsCategories) {
    LibraryApp app;
    app.choose_category(2);
    app.call(browser_suspend);
    // A command given in the middle of the suspension must not bring the browser back; only the
    // matching resume does.
    app.command(Command::recompute_preview);
    EXPECT_FALSE(itf_window(browser) || itf_window(categories));
    EXPECT_FALSE(command_is_enabled(Command::shader_browser));
    app.call(browser_resume);
    EXPECT_TRUE(itf_window(browser) && itf_window(categories));
    EXPECT_EQ(catalogue().current_category, 2);

    app.click(browser, item_categories);
    EXPECT_FALSE(itf_window(categories));
}

TEST(Browser, GrowsByWholeCellsAndZoomsBack) {
    LibraryApp app;
    const Rect before = itf_window(browser)->client;
    app.click_zoom_box(itf_window(browser));
    EXPECT_GT(win_size(itf_window(browser)).height, 600);
    EXPECT_EQ(app.pixel_at(app.icon(0)), 0x102030u);
    app.click_zoom_box(itf_window(browser));
    EXPECT_EQ(itf_window(browser)->client, before);

    const Point corner{before.right() - 4, before.bottom() - 4};
    // The size does not follow the pointer exactly: the height gives up 100 for a drag of 90,
    // while the width stops after 98 of the 400.
    app.drag(Spot(corner), Spot(corner - Point{400, 90}));
    EXPECT_EQ(win_size(itf_window(browser)), (Size{before.width - 98, before.height - 100}));
}

TEST(Browser, AnInterruptedDragOrQuestionLeavesNothingBehind) {
    LibraryApp app;
    app.choose_category(0);
    for (const char key : {'U', 'L'}) {
        app.press(app.icon(0));
        app.move(app.icon(2));
        EXPECT_TRUE(platform::dragged_picture());
        // The shortcut breaks off the drag while the button is still down, so the release that
        // follows must not drop anything and the order stays as it was.
        app.shortcut(key);
        EXPECT_FALSE(platform::dragged_picture());
        app.release();
        ASSERT_TRUE(itf_window(browser) && itf_window(categories));
    }
    EXPECT_EQ(shader_names(0), "A B C D E");

    app.drag(app.icon(0), {browser, item_trash});
    // The category changes under the open question. Enter must delete neither the shader that was
    // dragged nor the first one of the category now current.
    app.call([] { catalogue().current_category = 2; });
    app.type("\n");
    EXPECT_TRUE(app.has_file("a.ash") && app.has_file("photo.ash"));
}

TEST(Categories, EachKindOfChangeSurvivesARestart) {
    LibraryApp app;
    const auto expect_kept = [&](std::string_view names) {
        app.close_and_reload();
        EXPECT_EQ(category_names(), names);
        app.command(Command::shader_browser);
    };
    app.choose_category(0);
    app.click(categories, item_add);
    // The category exists as soon as Add is clicked: Esc only leaves the name field, and New
    // category remains.
    app.type("\x1b");
    expect_kept("Paints Many Pictures New category");

    app.double_click(app.category_row(3));
    app.type("Wood\n");
    expect_kept("Paints Many Pictures Wood");

    app.drag(app.category_row(1), app.category_row(3));
    EXPECT_EQ(category_names(), "Paints Many Pictures Wood") << "the first press only chooses";
    // A row must be current before it can be dragged. The pause separates the two presses on the
    // same row.
    app.advance(1000);
    app.drag(app.category_row(1), app.category_row(3));
    EXPECT_EQ(catalogue().current_category, 3);
    expect_kept("Paints Pictures Wood Many");

    app.click(categories, item_delete);
    EXPECT_EQ(app.beeps.size(), 1u) << "it still holds shaders";
    // Row 2 is Wood, which was added empty and can therefore be deleted.
    app.choose_category(2);
    app.click(categories, item_delete);
    expect_kept("Paints Pictures Many");
}

TEST(Categories, EveryRowDragGivesBackTheDragPairItFound) {
    LibraryApp app;
    app.choose_category(0);
    int erased = 0;
    app.call([&] { drag_overlay() = {.before = [&] { ++erased; }}; });
    // Runs one round more than INDIQ_DEPTH, so that anything left over by each drag would add up
    // beyond that depth. Odd rounds are interrupted before the release and must give back as much
    // as finished ones.
    for (int drag = 0; drag <= INDIQ_DEPTH; ++drag) {
        app.advance(1000);
        app.press(app.category_row(catalogue().current_category));
        app.move(app.category_row(drag % 3));
        if (drag % 2)
            app.shortcut('L'); // Interrupted by another window.
        app.release();
    }
    // The drags may have called the function themselves, so counting restarts here. Exactly one
    // call now means that the pair set at the start is back in place.
    erased = 0;
    app.call(overlay_before_blit);
    EXPECT_EQ(erased, 1);
}

TEST(Categories, TheWindowIsResizedAndALongListScrollsUnderADrag) {
    AppSetup setup = library_setup();
    for (int extra = 0; extra < 10; ++extra)
        setup.files["app/shaders/-shaders.lst"] += "> More Encore\n";
    LibraryApp app(setup);
    app.choose_category(0);
    const Rect before = itf_window(categories)->client;
    const Point corner{before.right() - 4, before.bottom() - 4};
    app.drag(Spot(corner), Spot(corner - Point{30, 400}));
    EXPECT_EQ(win_size(itf_window(categories)), (Size{before.width, 97}));

    // This spot is kept as a place on the screen. Resting near the lower edge scrolls the list to
    // its end, after which the same spot shows the last of the 3 + 10 categories, index 12, and A
    // is dropped there.
    const Spot last_row = app.category_row(1);
    app.press(app.icon(0));
    app.move(last_row);
    app.move(Spot(categories, item_names, 0.5, 0.95));
    app.advance(10'000);
    app.move(last_row);
    app.release();
    EXPECT_EQ(shader_names(12), "A");
}

TEST(Categories, TakeDraggedShadersAndGatherUncataloguedOnes) {
    AppSetup setup = library_setup();
    // Two of these five files are to be gathered: this one, despite its extension in capitals,
    // under the second of its quoted names, and plain.ash under its file name. The empty, cut and
    // older ones are left out.
    setup.files["app/shaders/new.ASH"] = "!# shader\n\"First\" \"Second\"\n";
    setup.files["app/shaders/plain.ash"] = paint_shader({});
    setup.files["app/shaders/empty.ash"] = "";
    setup.files["app/shaders/cut.ash"] = "!";
    setup.files["app/shaders/older.ash"] = "surface";
    LibraryApp app(setup);
    app.choose_category(0);
    app.select({1, 3});
    // A drop on the shaders' own category or below the last row changes nothing, so the same icon
    // can be dragged again. Only the third drop moves B and D, behind Photo.
    app.drag(app.icon(3), app.category_row(0));
    app.drag(app.icon(3), app.category_row(5));
    app.drag(app.icon(3), app.category_row(2));

    app.hold({.ctrl = true});
    app.click(categories, item_add);
    // Ctrl must be up before close_and_reload, or closing would discard the very changes that are
    // checked next.
    app.hold({});
    EXPECT_FALSE(dialog_is_open());
    app.close_and_reload();
    EXPECT_EQ(shader_names(0), "A C E");
    EXPECT_EQ(shader_names(2), "Photo B D");
    EXPECT_EQ(shader_names(3), "Second plain.ash");
}

} // namespace
