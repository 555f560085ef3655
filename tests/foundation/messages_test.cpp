/*
 * Checks the loading of message catalogues, the lookup of their texts, and the way errors are
 * shown and logged. A catalogue is written to the test folder, loaded by its language number and
 * read back through the text functions; a hook observes or refuses the load. Error reports go to a
 * sink if one is installed and to a log file. Catalogue and hooks belong to the process, so what
 * is already loaded decides whether a bad catalogue is fatal.
 */
#include "foundation/messages.h"

#include "foundation/folders.h"
#include "foundation/hooks.h"
#include "foundation/message_ids.h"
#include "support/foundation/error_capture.h"
#include "support/foundation/test_folder.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// A text without a number takes the next one, so "one # kept" becomes 1, and a # starts a note
// only outside quotes. "NULL" in either case closes a group: messages, help, alerts and errors are
// followed by four empty groups, and the end of the text closes the last one.
const std::string catalogue_text = R"(English
0 "zero" # a "comment"
"one # kept"
2 "%s has %d"
3 "NULL"
0 "help"
"null"
"alert"
"NULL"
"error"
"NULL"
"NULL"
"NULL"
"NULL"
"NULL"
"flat"
"cubic"
)";

class Messages : public testing::Test {
protected:
    ErrorReport load(const std::string& text) {
        write_file("Lumivex2.mes", text);
        return fatal_error_of([] { msg_load(2); });
    }

    TestFolder folder;
};

TEST_F(Messages, TextsAreFoundByGroupAndNumber) {
    // Static, so that the hook can reach it without capturing anything.
    static std::vector<bool> replaced;
    foundation_hooks().on_catalogue_loaded = [](bool value) { replaced.push_back(value); };
    EXPECT_EQ(err_format(Error::file_not_found, "x"), "Cannot find 'x' file!");
    load(catalogue_text);
    load(catalogue_text);
    // The hook learns whether an earlier catalogue was replaced: not at the first load, but at the
    // second.
    EXPECT_THAT(replaced, ElementsAre(false, true));
    EXPECT_EQ(msg_language(), 2);
    EXPECT_EQ(msg_text(Msg{1}), "one # kept");
    // Number 3 merely closed its group, so it yields an empty text just as a negative number does.
    EXPECT_EQ(msg_text(Msg{3}) + msg_text(Msg{-1}), "");
    EXPECT_EQ(msg_format_help(Help{0}) + msg_format_alert(Alert{0}) + err_format(Error{0}), "helpalerterror");
    EXPECT_THAT(msg_group(MessageGroup::mapping_modes), ElementsAre("flat", "cubic"));
    EXPECT_EQ(msg_format(Msg{2}, "wall", 4), "wall has 4");
    // Formatted messages are cut at 255 characters.
    EXPECT_EQ(msg_format(Msg{2}, std::string(300, 'x'), 4), std::string(255, 'x'));
}

TEST_F(Messages, ABadFileIsFatalAtFirstAndLaterShownWhileTheOldCatalogueStays) {
    const std::string sorry = "\nSORRY, cannot find or use 'Lumivex2.mes'!\n";
    EXPECT_EQ(fatal_error_of([] { msg_load(2); }).text, sorry);
    load(catalogue_text);

    // Lets the hook refuse a catalogue that was itself read without fault.
    static bool menus_fail = false;
    foundation_hooks().on_catalogue_loaded = [](bool) {
        if (menus_fail)
            err_fatal("menus");
    };
    // In turn: a number 4 where 1 is due, one group too few, a quote left open, an empty file, and
    // a complete catalogue that the hook then refuses. The last has eight closing marks, just
    // enough for nine groups.
    const std::pair<std::string, std::string> cases[] = {
        {"English\r\n\"a\"\r\n4 \"b\"\r\n", "Bad error message 4,line 3"},
        {catalogue_text.substr(0, catalogue_text.rfind("\"NULL")), sorry},
        {catalogue_text + "\"unclosed\n\"next\"", sorry},
        {"", sorry},
        {"English\n\"a\"\n\"NULL\"\n\"NULL\"\n\"NULL\"\n\"NULL\"\n\"NULL\"\n\"NULL\"\n\"NULL\"\n\"NULL\"\n", "menus"},
    };
    for (const auto& [text, said] : cases) {
        SCOPED_TRACE(said);
        menus_fail = said == "menus";
        ErrorCapture errors;
        write_file("Lumivex2.mes", text);
        EXPECT_FALSE(msg_load(2));
        EXPECT_EQ(errors.text(), said);
        // The old text must also survive the last case, in which the new catalogue was already
        // complete when the hook failed.
        EXPECT_EQ(msg_text(Msg{0}), "zero");
    }
}

TEST_F(Messages, WithoutAWindowTheLogHoldsTheLastText) {
    // The log belongs in the test folder whatever folder is current at the time.
    folder_change("/");
    err_report("a first and longer text");
    // An empty report gets a stock text. It is shorter than the first, so the log must be replaced
    // whole or the tail of the old text would remain.
    err_report("");
    EXPECT_EQ(read_file(folder.path(error_log_name)), "Unknown error !");
}

TEST_F(Messages, WhileTheWindowIsUpErrorsAreDroppedButFatalOnesAreNot) {
    std::vector<std::string> shown;
    // The sink plays the part of an error window and makes trouble while it is up: it changes the
    // folder, reports another error, and at the first call raises a fatal one.
    const ErrorSinkScope sink([&](const ErrorReport& report) {
        shown.push_back(report.text);
        folder_change("/");
        err_report("dropped");
        if (report.text == "first")
            err_raise(Error::file_not_found, "x");
        return true;
    });
    const FatalError fatal(fatal_error_of([] { err_report("first"); }));
    // The folder is put back even though the sink was left by an exception.
    EXPECT_EQ(folder_current(), folder.path());
    err_report_fatal(fatal);
    // After one fatal error has been shown, a second is neither shown nor logged, so a failure
    // during the clean-up cannot hide the cause.
    err_report_fatal(FatalError({std::nullopt, "during the clean-up"}));
    EXPECT_THAT(shown, ElementsAre("first", "Cannot find 'x' file!"));
    EXPECT_EQ(read_file(error_log_name), "Cannot find 'x' file!");
}

} // namespace
