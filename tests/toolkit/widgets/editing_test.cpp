/*
 * Drives editable list items with keys, mouse and clipboard and compares the text, caret and
 * selection that result. The tests make a one-row field, send it a script in which single
 * characters stand for keys, and read the state back through shown() as one string. Changed text
 * reaches the log through the item's callback, so heard() tells what the program was told as well
 * as what is on display. Other tests cover the order of focus, the blinking caret and callbacks
 * that alter or destroy their own widget.
 */
#include "fixture.h"

namespace {

class TextField : public WidgetTest {
protected:
    // Makes a one-row editable list, selects its item and puts the caret at the start, so that
    // every script begins from the same place. The initial text is set without notice and before
    // the callback is attached. The callback overwrites the log instead of adding to it, so
    // heard() gives only the latest text.
    Widget field(std::string_view text, ItemOptions options = {}) {
        options.editable = true;
        const Widget list = make_list({10, 10, 200, row_height}, 1, options);
        widget_set_item_text(list, 0, text, Notify::never);
        widget_on_item_text(list, [this](Widget self, int index) { log = widget_item_text(self, index); });
        widget_select_item(list, 0);
        item_caret_move_to(0, false);
        return list;
    }

    /// The arrows "<" and ">", with Shift "[" and "]"; Home "^" and End "$", with Shift "{" and "}"; Delete "~";
    /// Ctrl+A "@". Anything else is typed.
    void keys(std::string_view script) {
        for (const char key : script) {
            // Shift is set anew for each character, so it never carries over from a selecting key
            // to the next one.
            driver.hold({.shift = std::string_view("[]{}").find(key) != std::string_view::npos});
            if (key == '@') {
                driver.shortcut('A');
                continue;
            }
            // The position in this string is the index into codes, so the two must keep the same
            // order and length. A character that is not found gives npos, which is larger than any
            // index, and is sent as itself.
            const std::size_t special = std::string_view("<>[]$~^{}").find(key);
            constexpr EvtCode codes[] = {EVT_LEFT,   EVT_RIGHT, EVT_LEFT, EVT_RIGHT, EVT_END,
                                         EVT_DELETE, EVT_HOME,  EVT_HOME, EVT_END};
            driver.key(special < std::size(codes) ? codes[special] : key);
        }
        driver.hold({});
    }

    /// The focused text with "|" for the caret, or with its selection in brackets.
    static std::string shown() {
        // Needs a focused item; there is no check for null.
        const WidgetItem& item = *item_focused();
        std::string text = item.text;
        if (!item.has_selection())
            return text.insert(item.caret, "|");
        // The end bracket goes in first, because inserting the start bracket would shift the end
        // by one.
        return text.insert(item.selection_end, "]").insert(item.selection_start, "[");
    }
};

TEST_F(TextField, KeysEditTheText) {
    struct Case {
        const char *before, *script, *after;
        ItemOptions options;
    };
    // Left or Right collapses a selection to that side without a further step. Backspace removes a
    // whole UTF-8 character, but only one byte of a malformed sequence. A max_length of 5 leaves
    // room for four bytes. A numeric field turns a comma into a point and drops letters and a late
    // minus; a second point typed after "1.23" leaves "1.", to which the 4 is added.
    for (const Case& test : {Case{"", "Hall\b<<e", "He|al"},
                             {"window", "]]]", "[win]dow"},
                             {"window", "]]]<", "|window"},
                             {"window", "$[[[]>", "window|"},
                             {"window", ">]]x", "wx|dow"},
                             {"window", "]]$", "window|"},
                             {"window", "\b~$~>", "indow|"},
                             {"window", "$^x", "x|window"},
                             {"window", ">>>{", "[win]dow"},
                             {"window", ">>>}", "win[dow]"},
                             {"window", "$<{", "[windo]w"},
                             {"window", ">}{", "[w]indow"},
                             {"window", ">>@", "[window]"},
                             {"window", "@x", "x|"},
                             {"", "@x", "x|"},
                             {"window", ">>>\v", "win|"},
                             {"B\xC3\xA9ton", ">>\b", "B|ton"},
                             {"B\xC3\xA9ton", ">]", "B[\xC3\xA9]ton"},
                             {"\xE0\x80\x80", "$\b", "\xE0\x80|"},
                             {"", "abcdef", "abcd|", {.max_length = 5}},
                             {"", "-1a2,5-", "-12.5|", {.numeric = true}},
                             {".99", ">12", ".12|99", {.numeric = true}},
                             {"1.23", "$.4", "1.4|", {.numeric = true}}}) {
        const Widget list = field(test.before, test.options);
        keys(test.script);
        EXPECT_EQ(shown(), test.after) << test.script;
        widget_destroy(list);
    }
    // The two beeps are for the e and f that exceeded the maximum length; characters refused by
    // the numeric fields are silent.
    EXPECT_EQ(driver.beeps.size(), 2u);
    // With every field destroyed nothing has the focus, so the key is not taken.
    EXPECT_FALSE(widget_key('a'));
}

TEST_F(TextField, CutAndPasteNotifyAndARefusedPasteChangesNothing) {
    field("abcde", {.max_length = 7});
    EXPECT_FALSE(item_cut());
    keys("]]]");
    EXPECT_TRUE(item_cut());
    EXPECT_EQ(heard(), "de");
    keys(">");
    EXPECT_TRUE(item_paste());
    EXPECT_EQ(heard(), "dabce");
    keys("]");
    // The maximum of 7 leaves room for six characters. Replacing the selected e with "abc" would
    // make seven, so the paste is refused with a beep and the selection stays.
    EXPECT_FALSE(item_paste());
    EXPECT_EQ(shown(), "dabc[e]");
    EXPECT_EQ(driver.beeps.size(), 1u);

    field("1", {.numeric = true});
    // The clipboard still holds "abc", which is no number.
    EXPECT_FALSE(item_paste());
    EXPECT_EQ(heard(), "");
}

TEST_F(TextField, TheMousePlacesTheCaretAndSelects) {
    field("window sill");
    // The spot at the right edge of the given text, measured in the item's own font; the field
    // starts at 10, and 18 lies within its row.
    const auto after = [&](const char* text) { return at(10 + gfx_text_width(text, item_focused()->style.font), 18); };
    driver.click(after("win"));
    EXPECT_EQ(shown(), "win|dow sill");
    driver.drag(after("window"), after("w"));
    EXPECT_EQ(shown(), "w[indow] sill");
    // Just inside the character after the text given.
    for (const auto& [clicked, word] : {std::pair{"window s", "window [sill]"},
                                        {"wi", "[window] sill"},
                                        {"windo", "[window] sill"},
                                        {"window", "window[ ]sill"},
                                        {"window sill", "window [sill]"}}) {
        // Time passes between the rounds so that clicks of one round are not counted together with
        // those of the last.
        driver.advance(1000);
        driver.double_click(Spot(after(clicked).point + Point{1, 0}));
        EXPECT_EQ(shown(), word) << clicked;
    }
    driver.advance(1000);
    driver.triple_click(after("win"));
    EXPECT_EQ(shown(), "[window sill]");
    driver.type("x");
    EXPECT_EQ(heard(), "x");
}

TEST_F(TextField, TabVisitsTheEnabledFieldsInTheOrderOfTheirMaking) {
    const Widget first = make_list({10, 10, 100, 48}, 3, {.editable = true});
    make_list({10, 70, 100, 48}, 3);
    const Widget disabled = make_list({10, 130, 100, 16}, 1, {.editable = true});
    const Widget last = make_list({10, 160, 100, 16}, 1, {.editable = true});
    widget_enable(disabled, false);
    widget_enable_item(first, 1, false);
    widget_set_item_text(last, 0, "old", Notify::never);
    driver.click(at(20, 15));
    widget_on_action(first, note("action"));

    // Row 1 of the first list, the list that is not editable and the disabled one are all passed
    // over. Enter moves on like Tab and does not run the action, and Down and Up wrap round at the
    // ends.
    for (const auto& [key, list, index] : {std::tuple{EVT_TAB, first, 2},
                                           {EVT_ENTER, last, 0},
                                           {EVT_DOWN, first, 0},
                                           {EVT_UP, last, 0},
                                           {EVT_UP, first, 2},
                                           {EVT_TAB, last, 0}}) {
        driver.key(key);
        EXPECT_TRUE(widget_focus() == list && widget_focus_index() == index) << key;
    }
    EXPECT_EQ(shown(), "[old]");
    EXPECT_EQ(heard(), "");

    // Disabling the list that has the focus is enough to stop it from taking typed text.
    widget_enable(last, false);
    driver.type("new");
    EXPECT_EQ(widget_item_text(last, 0), "old");
}

TEST_F(TextField, TheCaretBlinksWithoutHarmingTheText) {
    field("WWW");
    keys(">");
    const auto lit = win_surface(window);
    driver.advance(600);
    EXPECT_FALSE(win_surface(window) == lit);
    // The caret is out after 600 and back after 1150. Comparing the whole surface shows that the
    // letters beneath it are restored exactly.
    driver.advance(550);
    EXPECT_TRUE(win_surface(window) == lit);
}

TEST_F(TextField, ItsCallbackMayRewriteOrDestroyIt) {
    const Widget list = field("a long text");
    widget_on_item_text(list, [](Widget self, int index) { widget_set_item_text(self, index, "ab", Notify::never); });
    // The x is typed at the end of eleven characters, which puts the caret at 12. The callback
    // then leaves two, so the caret has to be pulled back to 2.
    keys("$x");
    EXPECT_EQ(shown(), "ab|");
    widget_on_item_text(list, [](Widget self, int) { widget_destroy(self); });
    // The x destroys the list from within its own callback, and the y then arrives with nothing in
    // focus.
    keys("xy");
    EXPECT_EQ(item_focused(), nullptr);
}

} // namespace
