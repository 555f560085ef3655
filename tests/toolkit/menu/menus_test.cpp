/*
 * Feeds menu descriptions to the reader and checks the bar they produce and the commands that
 * choices and keys set off. The fixture writes a text to the test folder, has it read as the menu
 * file of language 0, and hooks on_command so that commands are noted in commands_run instead of
 * being carried out. The bar is compared as lines of text made by shown(), which lets the driver
 * settle first. Several tests load a second text over the sample to see what is replaced, what is
 * kept and what is refused.
 */
#include "toolkit/menu/menus.h"

#include "foundation/errors.h"
#include "foundation/files/config.h"
#include "foundation/message_ids.h"
#include "support/foundation/test_folder.h"
#include "support/toolkit/driver.h"
#include "toolkit/hooks.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// Each entry covers a case. select_key counts characters from one, so 2 marks the t of the second
// entry although the letter before it takes two bytes. The 9 of "New" lies past its end, which
// leaves that entry without a mnemonic and without its shortcut. Keywords come in both cases, and
// a sub-menu is defined before the entry that opens it.
constexpr std::string_view sample = R"(
    menus_type 1  check_mark "x"  menu_pomme "Folks and us"
    sub_menu "More" { "Deep" { function 7 } }
    MENU "File" {  # A comment.
        select_key 1
        "Open" { select_key 1 function 1 short_cut_name "Ctrl+O" short_cut_key "^O" }
        "Été & co" { select_key 2 function 4 short_cut_name "Ctrl+S" short_cut_key "^S" }
        separating_line
        "New" { select_key 9 function 3 short_cut_name "Ctrl+N" short_cut_key "^N" }
        "More" { sub_menu "More" stay_open function 5000 }
    }
    menu "View" { "Shadows" { checkable function 62 } })";

// Stands outside the fixture so that the hook, a lambda without captures, can reach it. The
// fixture empties it before each test.
std::vector<Command> commands_run;

struct Menus : testing::Test {
    TestFolder folder;
    Driver driver;

    Menus() {
        commands_run.clear();
        toolkit_hooks().on_command = [](Command command) { commands_run.push_back(command); };
        load(sample);
    }
    // Clears all the hooks, so none set here is still in place for the next test.
    ~Menus() override { toolkit_hooks() = {}; }

    // Overwrites the menu file and reads it again. A faulty text leaves here as a FatalError.
    void load(std::string_view text) {
        write_file(path_mnu(0), text);
        menu_file_read(0);
    }

    /// A line a menu; greyed entries stand in brackets and checked ones have a star.
    std::vector<std::string> shown() {
        driver.settle();
        std::vector<std::string> lines;
        for (const platform::Menu& menu : platform::shown_menus()) {
            std::string& line = lines.emplace_back(menu.title);
            for (const platform::MenuEntry& entry : menu.entries)
                line += '|' + (entry.enabled ? entry.label : '(' + entry.label + ')') + (entry.checked ? "*" : "");
        }
        return lines;
    }
};

} // namespace

TEST_F(Menus, TheBarShowsTheFile) {
    EXPECT_THAT(shown(),
                ElementsAre("&File|&Open\tCtrl+O|É&té && co\tCtrl+S||New|More", "View|Shadows", "F&olks and us"))
        << "the About entry takes the first letter that no title has taken";
    EXPECT_EQ(menus()[1].id, 258);
    // The result tells whether the menus hold the command: import_shaders is found inside the
    // nested sub-menu, and print is nowhere in the sample. Open is present but not checkable, so
    // the attempt to check it returns false.
    EXPECT_TRUE(command_enable(Command::import_shaders, true)); // In the sub-menu.
    EXPECT_FALSE(command_enable(Command::print, true));
    EXPECT_FALSE(command_check(Command::open, true));
}

TEST_F(Menus, ChoicesAndShortcutsRunOnlyEnabledCommands) {
    driver.choose_menu("Shadows");
    EXPECT_EQ(shown()[1], "View|Shadows"); // The mark is the program's to set.
    driver.shortcut('s');
    // Without Ctrl neither letter is a shortcut, so save appears only once in the expected list.
    driver.type("sS");
    driver.shortcut('n'); // It has no mnemonic.

    commands_enable_all(false);
    driver.shortcut('o');
    driver.command(Command::open);
    // Closing the window asks for quit even though all commands are disabled. The hook only notes
    // it, which is why the desktop is still open at the end.
    driver.close_main_window();
    EXPECT_THAT(commands_run, ElementsAre(Command::toggle_shadows, Command::save, Command::quit));
    EXPECT_TRUE(platform::desktop_is_open());
}

TEST_F(Menus, NamedKeysRunTheirCommandsAndShiftFallsBackToThePlainKey) {
    load(R"(menu "File" {
        "Save" { select_key 1 function 4 short_cut_name "Ctrl+S" short_cut_key "^S" }
        "Save As" { select_key 6 function 5 short_cut_name "Ctrl+Maj+S" short_cut_key "ctrl+SHIFT+s" }
        "Refresh" { select_key 1 function 44 short_cut_name "F5" short_cut_key "F5" }
        "Settings" { select_key 2 function 80 short_cut_key "Shift+F12" }
        "Zoom" { function 40 short_cut_key "F8" }
        "Render" { select_key 1 function 81 short_cut_key "Ctrl+R" } })");
    EXPECT_THAT(shown()[0], testing::StartsWith("File|&Save\tCtrl+S|Save &As\tCtrl+Maj+S|&Refresh\tF5|"));

    driver.shortcut('s');
    driver.hold({.shift = true, .ctrl = true});
    driver.type("S");
    // Ctrl+Shift+R has no entry, so it falls back to Ctrl+R and runs function 81, render_to_file.
    // Ctrl+Shift+S above has its own entry and does not fall back to save.
    driver.type("R"); // Nothing of its own with Shift.
    driver.hold({});
    driver.function_key(5);
    driver.hold({.shift = true});
    driver.function_key(12);
    driver.hold({.ctrl = true});
    driver.function_key(5); // Not the same key.
    driver.hold({});
    driver.function_key(8); // It has no mnemonic.
    // The fallback works one way only: Shift+F12 has an entry, but F12 alone finds nothing.
    driver.function_key(12);
    driver.type("r");
    EXPECT_THAT(commands_run, ElementsAre(Command::save, Command::save_as, Command::render_to_file,
                                          Command::recompute_preview, Command::render_dialog));
}

TEST_F(Menus, StatesSurviveEveryRebuild) {
    commands_enable_all(false);
    command_enable(Command::toggle_shadows, true);
    EXPECT_TRUE(command_check(Command::toggle_shadows, true));

    const int expert = menu_add("Expert", 800);
    // The entry is added after everything was disabled and still comes out greyed, because the
    // state belongs to the command and not to the entry.
    menu_add_item(expert, {.label = "Editor", .command = Command::material_editor});
    // An added menu stays out of the bar until it is toggled, so the count is still the two of the
    // sample and the About menu.
    EXPECT_EQ(shown().size(), 3U);
    EXPECT_TRUE(hidden_menu_toggle(expert));
    EXPECT_THAT(shown(),
                ElementsAre(testing::HasSubstr("|(New)|"), "View|Shadows*", "Expert|(Editor)", "F&olks and us"));

    // The new text has other titles but the same functions, so 62 stays enabled and checked and 3
    // stays greyed. The added menu is gone, and F is free for the About title now that "File" has
    // left the bar.
    load(R"(menu "Vue" { "Ombres" { checkable function 62 } "Nouveau" { function 3 } })");
    EXPECT_THAT(shown(), ElementsAre("Vue|Ombres*|(Nouveau)", "&Folks and us"));
    EXPECT_FALSE(hidden_menu_toggle(expert));
    EXPECT_EQ(menu_shortcut({.character = 'O', .ctrl = true}), Command::none);
}

TEST_F(Menus, AFaultyFileIsFatalAndLeavesTheBarAlone) {
    const std::vector<std::string> before = shown();
    const std::pair<const char*, std::optional<Error>> cases[] = {
        {R"(button "File" { })", Error::menu_unknown_keyword},
        {R"(menu File { })", Error::menu_wrong_quoting},
        {R"(menu "File" { "Open" { "Close" } })", Error::menu_wrong_quoting},
        {R"(menu "File" checkable })", Error::menu_misplaced_keyword},
        {R"(menu "File" { "Open" { separating_line } })", Error::menu_misplaced_keyword},
        {R"(menu "File" { "Open" { function 1 } )", Error::unexpected_end_of_file},
        {R"(menu "File" { "Open" { short_cut_key "Shift+S" } })", Error::menu_bad_short_cut_key},
        {R"(sub_menu "S" { } menu "File" { "A" { sub_menu "S" } "B" { sub_menu "S" } })", std::nullopt},
    };
    for (const auto& faulty : cases)
        EXPECT_THAT([&] { load(faulty.first); },
                    testing::Throws<FatalError>(testing::Field(&FatalError::number, faulty.second)))
            << faulty.first;
    // The key stands on the second line of the text, so the reported line is checked along with
    // the error.
    for (const char* key : {"S", "^", "Ctrl+", "Ctrl+Alt+S", "Ctrl+Ctrl+S", "Ctrl+SS", "F0", "F13", "F05", "F"})
        EXPECT_THAT([&] { load("menu \"File\" {\n \"Open\" { short_cut_key \"" + std::string(key) + "\" } }"); },
                    testing::Throws<FatalError>(
                        testing::AllOf(testing::Field(&FatalError::number, Error::menu_bad_short_cut_key),
                                       testing::Field(&FatalError::line, 2))))
            << key;
    // No file was written for language 7.
    EXPECT_THROW(menu_file_read(7), FatalError);
    // Several of the texts open a valid menu before their fault, so this holds only if nothing
    // reaches the bar until the whole file has been read.
    EXPECT_EQ(shown(), before);
}
