/*
 * Turns the words of a menu file into menus in one forward pass. menu_file_parse reads the
 * statements, menu_block_read a block with its settings, and item_read one item between its
 * braces. Whether a word was quoted decides what it is: quoted words are texts, the others
 * keywords or numbers. Sub menu blocks wait in the Reader until an item names them, which is why
 * they must come first. A fault ends the reading, so the caller gets no half-read MenuFile.
 */
#include "toolkit/menu/menu_file.h"

#include "foundation/errors.h"
#include "foundation/message_ids.h"
#include "foundation/text/strings.h"
#include "foundation/tokenizer.h"
#include "platform/text.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::size_t longest_file_name = 31;
/// "Ctrl+Maj+S", and a little more for other languages.
constexpr std::size_t longest_short_cut_name = 16;

enum class Keyword {
    close,
    open,
    menus_type,
    about,
    menu,
    checkable,
    help,
    separator,
    select_key,
    function,
    sub_menu,
    stay_open,
    short_cut_name,
    short_cut_key,
    check_mark,
    id,
};

/// Matched by prefix, so "menu" stands after the two that begin with it.
constexpr KeywordEntry<Keyword> keywords[] = {
    {Keyword::close, "}"},
    {Keyword::open, "{"},
    {Keyword::menus_type, "menus_type"},
    {Keyword::about, "menu_pomme"},
    {Keyword::menu, "menu"},
    {Keyword::checkable, "checkable"},
    {Keyword::help, "help"},
    {Keyword::separator, "separating_line"},
    {Keyword::select_key, "select_key"},
    {Keyword::function, "function"},
    {Keyword::sub_menu, "sub_menu"},
    {Keyword::stay_open, "stay_open"},
    {Keyword::short_cut_name, "short_cut_name"},
    {Keyword::short_cut_key, "short_cut_key"},
    {Keyword::check_mark, "check_mark"},
    {Keyword::id, "id"},
};

std::string file_name() {
    return util_str_copy(tok_name(), longest_file_name);
}

// The full file name goes with the position and the cut one into the message. As this does not
// return, callers may use a value right after testing it.
[[noreturn]] void fail(Error error, const std::string& word) {
    err_raise_at(tok_name(), tok_line(), error, file_name(), word, tok_line());
}

/// For the word that was read last.
Keyword menu_keyword(const std::string& word) {
    // The tokenizer knows this of its last word only, so no other word may be read in between. A
    // quoted "help" is a text and is refused here.
    if (tok_was_quoted())
        fail(Error::menu_wrong_quoting, word);
    const std::optional<Keyword> keyword = util_keyword_find(word, keywords);
    if (!keyword)
        fail(Error::menu_unknown_keyword, word);
    return *keyword;
}

std::string read_text() {
    std::string text = tok_read_word();
    if (!tok_was_quoted())
        fail(Error::menu_wrong_quoting, text);
    return text;
}

void read_opening_brace() {
    const std::string word = tok_read_word();
    if (menu_keyword(word) != Keyword::open)
        fail(Error::menu_misplaced_keyword, word);
}

/// The file counts characters from 1; the index counts bytes from 0. A number outside the text is ignored.
void read_mnemonic(std::string_view text, int& index) {
    int number = tok_read_int();
    // Each step goes on by a whole character and counts the number down. If the first character
    // takes two bytes, the number 2 gives index 2. Zero or less never enters the loop and leaves
    // the index as it was.
    for (std::size_t at = 0; at < text.size() && number > 0; at += platform::character_length(text.substr(at)))
        if (--number == 0)
            index = static_cast<int>(at);
}

/// A key name such as "F5", "Shift+F5", "Ctrl+S" or "Ctrl+Shift+S", in any case. A letter needs Ctrl, which is what
/// keeps it from typing into a field.
std::optional<ShortcutKey> named_key(std::string_view name) {
    ShortcutKey key;
    // Takes one modifier off the front at each turn: "Ctrl+Shift+S" becomes "Shift+S", then "S". A
    // plus at the very end separates nothing and stays in the name, which the tests below then
    // refuse.
    for (std::size_t plus = name.find('+'); plus != name.npos && plus + 1 < name.size(); plus = name.find('+')) {
        const std::string_view modifier = name.substr(0, plus);
        bool* held = util_str_iequal(modifier, "Ctrl")    ? &key.ctrl
                     : util_str_iequal(modifier, "Shift") ? &key.shift
                                                          : nullptr;
        // The exchange sets the modifier and tells whether it was set before, so "Ctrl+Ctrl+S" is
        // refused as well as an unknown modifier.
        if (!held || std::exchange(*held, true))
            return std::nullopt;
        name.remove_prefix(plus + 1);
    }
    const char first = char_upper(name.empty() ? '\0' : name.front());
    // "ctrl+s" gives the character 'S' with Ctrl; "S" and "Shift+S" go on to the function key test
    // and fail there.
    if (name.size() == 1 && first >= 'A' && first <= 'Z' && key.ctrl) {
        key.character = first;
        return key;
    }
    const std::string_view digits = name.substr(std::min<std::size_t>(1, name.size()));
    // One or two digits without a leading zero: "F05" and "F123" are refused. The conversion below
    // therefore always has a number that fits, and "F99" is left to the range test.
    const bool number = first == 'F' && !digits.empty() && digits.size() <= 2 && digits.front() != '0' &&
                        std::ranges::all_of(digits, char_is_digit);
    key.function = number ? *util_str_to_int(digits) : 0;
    return key.function >= 1 && key.function <= MENU_FUNCTION_KEYS ? std::optional(key) : std::nullopt;
}

/// Menu files have always written Ctrl and a key as "^S", of which two characters count.
ShortcutKey read_short_cut_key(const std::string& text) {
    // A lone "^" is too short for this form and is refused by named_key.
    if (text.size() >= 2 && text.front() == '^')
        return {.character = text[1], .ctrl = true};
    const std::optional<ShortcutKey> key = named_key(text);
    if (!key)
        fail(Error::menu_bad_short_cut_key, text);
    return *key;
}

// What one reading carries from block to block.
struct Reader {
    // The caller's own counter, so the numbering goes on from one file to the next.
    int& next_id;
    // Blocks that have been read but that no item has named yet. Those left at the end of the file
    // are dropped.
    std::vector<MenuNode> unused_sub_menus;

    MenuNode take_sub_menu(const std::string& title);
    MenuItem item_read(std::string label);
    MenuNode menu_block_read();
};

MenuNode Reader::take_sub_menu(const std::string& title) {
    const auto found = std::ranges::find(unused_sub_menus, title, &MenuNode::title);
    if (found == unused_sub_menus.end())
        err_fatal("Sub menu '" + title + "' not found on file '" + file_name() + "',line " +
                  std::to_string(tok_line()) + ".\n");
    // Moved out and erased, so a block serves one item, and a second item that names it fails. Of
    // two blocks with the same title, the one read first is taken first.
    MenuNode menu = std::move(*found);
    unused_sub_menus.erase(found);
    return menu;
}

// Reads up to and including the closing brace. The label was read before the opening brace, so a
// `select_key` inside can be counted in it at once.
MenuItem Reader::item_read(std::string label) {
    MenuItem item{.label = std::move(label)};
    read_opening_brace();
    for (;;) {
        const std::string word = tok_read_word();
        switch (menu_keyword(word)) {
        case Keyword::close: return item;
        case Keyword::checkable: item.checkable = true; break;
        case Keyword::help: item.help = read_text(); break;
        case Keyword::select_key: read_mnemonic(item.label, item.select_index); break;
        case Keyword::function: item.command = static_cast<Command>(tok_read_int()); break;
        // Accepted without effect, so that a file that holds it can still be read.
        case Keyword::stay_open: break;
        case Keyword::short_cut_name: item.short_cut_name = util_str_copy(read_text(), longest_short_cut_name); break;
        case Keyword::short_cut_key:
            // An empty text means no shortcut; read_short_cut_key would treat it as a fault.
            if (const std::string key = read_text(); !key.empty())
                item.short_cut_key = read_short_cut_key(key);
            break;
        case Keyword::sub_menu:
            // A further `sub_menu` in the same item replaces the first, so the vector holds one
            // menu at most.
            item.sub_menu.clear();
            item.sub_menu.push_back(take_sub_menu(read_text()));
            break;
        default: fail(Error::menu_misplaced_keyword, word);
        }
    }
}

MenuNode Reader::menu_block_read() {
    MenuNode menu{.title = read_text()};
    read_opening_brace();
    // Looks at the next character without taking it, so the brace is still there to be read after
    // the loop.
    while (tok_peek() != '}') {
        const std::string word = tok_read_word();
        // A quoted word is the label of a new item; an unquoted one is a setting of the menu
        // itself.
        if (tok_was_quoted()) {
            menu.items.push_back(item_read(word));
            continue;
        }
        switch (menu_keyword(word)) {
        case Keyword::separator: menu.items.push_back({.separator = true}); break;
        case Keyword::checkable: menu.checkable = true; break;
        case Keyword::help: menu.help = read_text(); break;
        case Keyword::select_key: read_mnemonic(menu.title, menu.select_index); break;
        case Keyword::function: menu.command = static_cast<Command>(tok_read_int()); break;
        case Keyword::id: menu.id = tok_read_int(); break;
        default: fail(Error::menu_misplaced_keyword, word);
        }
    }
    tok_getc(); // As a character and not as a word, so that the last brace of a file needs no line end after it.
    // Also replaces a zero or negative id from the file. Sub menus draw on the same counter as
    // menus.
    if (menu.id < 1)
        menu.id = next_id++;
    return menu;
}

/// The input may end between two statements, but not inside one.
bool statement_follows() {
    // The end is allowed only for this look ahead. Left on, it would also let a file stop in the
    // middle of a block.
    tok_eof_ok() = true;
    const bool follows = tok_peek() != tok_end;
    tok_eof_ok() = false;
    return follows;
}

} // namespace

MenuFile menu_file_parse(int& next_id) {
    Reader reader{next_id};
    MenuFile file;
    while (statement_follows()) {
        const std::string word = tok_read_word();
        switch (menu_keyword(word)) {
        case Keyword::menu: file.menus.push_back(reader.menu_block_read()); break;
        case Keyword::sub_menu: reader.unused_sub_menus.push_back(reader.menu_block_read()); break;
        case Keyword::about: file.about_text = read_text(); break;
        // The argument is unused but must be read, or it would be taken for the next statement.
        // The same holds for `check_mark`.
        case Keyword::menus_type: tok_read_int(); break;
        case Keyword::check_mark: read_text(); break;
        default: fail(Error::menu_misplaced_keyword, word);
        }
    }
    return file;
}
