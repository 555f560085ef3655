/*
 * Keeps the menu bar in one shared object and hands it to the platform only when it has changed.
 * Menus come from a menu file or are added by number; menu_bar_rebuild then collects the shortcuts
 * and marks the change, and menu_bar_present builds the platform's menus, so that several changes
 * cost one update. Whether a command is greyed or checked is kept by command and not in the items,
 * so it applies to all items of that command and outlasts the reading of a new file.
 */
#include "toolkit/menu/menus.h"

#include "foundation/errors.h"
#include "foundation/files/config.h"
#include "foundation/tokenizer.h"
#include "platform/desktop.h"
#include "toolkit/menu/menu_file.h"

#include <algorithm>
#include <bitset>
#include <cctype>
#include <utility>

namespace {

// Menus without an id of their own are numbered upwards from here, on through later files until
// menus_reset.
constexpr int first_assigned_id = 256;

struct ShortcutEntry {
    ShortcutKey key;
    Command command;
};

/// A menu file may hold any number; one outside the range is in no set.
class CommandSet {
public:
    // A command outside the range is never in a set, so it counts as enabled and not checked.
    bool has(Command command) const { return index_of(command) < bits_.size() && bits_[index_of(command)]; }
    void set(Command command, bool in) {
        if (index_of(command) < bits_.size())
            bits_[index_of(command)] = in;
    }
    void set_all(bool in) { in ? bits_.set() : bits_.reset(); }

private:
    // A negative number becomes a very large one, so the single comparison with the size catches
    // both ends of the range.
    static std::size_t index_of(Command command) { return static_cast<std::size_t>(command); }

    std::bitset<command_count> bits_;
};

struct MenuBar {
    std::vector<MenuNode> menus;
    std::string about_text = "Lumivex...";
    std::vector<ShortcutEntry> shortcuts;
    // Holding the greyed commands and not the enabled ones makes an empty set mean that everything
    // is enabled.
    CommandSet greyed, checked;
    int next_id = first_assigned_id;
    // Added menus are numbered from 1; the number 0 marks a menu from the file.
    int built_in_count = 0;
    bool changed = false;
} bar;

// `visible` counts only for added menus; those from the file are always shown.
bool is_shown(const MenuNode& menu) {
    return menu.number == 0 || menu.visible;
}

MenuNode* built_in_menu(int number) {
    const auto found = std::ranges::find(bar.menus, number, &MenuNode::number);
    // The menus from the file share the number 0, so a search for it would find one of them; the
    // test refuses it.
    return number > 0 && found != bar.menus.end() ? &*found : nullptr;
}

// Goes down through sub menus to any depth; an item has one at most, hence the front.
bool has_command(const MenuNode& menu, Command command) {
    const auto in_item = [command](const MenuItem& item) {
        return item.command == command || (!item.sub_menu.empty() && has_command(item.sub_menu.front(), command));
    };
    return menu.command == command || std::ranges::any_of(menu.items, in_item);
}

/// With "&" before the mnemonic, and its own ampersands doubled.
std::string with_mnemonic(std::string_view text, int select_index) {
    std::string marked;
    // "Save & Exit" with index 0 becomes "&Save && Exit". An index of -1 matches no position and
    // marks no letter.
    for (int at = 0; at < std::ssize(text); ++at) {
        if (at == select_index || text[at] == '&')
            marked += '&';
        marked += text[at];
    }
    return marked;
}

/// The About entry of the bar takes the first letter of its text that no title of the bar has taken.
int about_mnemonic(std::string_view text) {
    // The cast is needed because std::tolower is undefined for negative values, which a plain char
    // beyond ASCII may have.
    const auto lower = [](char letter) { return std::tolower(static_cast<unsigned char>(letter)); };
    const auto taken = [&](char letter) {
        return std::ranges::any_of(bar.menus, [&](const MenuNode& menu) {
            return is_shown(menu) && menu.select_index >= 0 && menu.select_index < std::ssize(menu.title) &&
                   lower(menu.title[menu.select_index]) == lower(letter);
        });
    };
    // If a shown title already uses L, "Lumivex..." gets its u. When every letter is taken, -1
    // leaves the text without a mnemonic.
    for (int at = 0; at < std::ssize(text); ++at)
        if (std::isalpha(static_cast<unsigned char>(text[at])) && !taken(text[at]))
            return at;
    return -1;
}

std::vector<platform::MenuEntry> menu_mark_items(const MenuNode& menu) {
    std::vector<platform::MenuEntry> entries;
    for (const MenuItem& item : menu.items) {
        // The same condition on the mnemonic as in menu_bar_rebuild, so the menu does not name a
        // shortcut for an item whose key is not registered.
        const bool names_shortcut = item.select_index >= 0 && !item.short_cut_name.empty();
        entries.push_back(
            {.label = with_mnemonic(item.label, item.select_index) + (names_shortcut ? '\t' + item.short_cut_name : ""),
             .command = static_cast<int>(item.command),
             .enabled = command_is_enabled(item.command),
             .checkable = item.checkable,
             .checked = item.checkable && command_is_checked(item.command)});
    }
    return entries;
}

std::vector<platform::Menu> menu_bar_build() {
    std::vector<platform::Menu> shown;
    for (const MenuNode& menu : bar.menus)
        if (is_shown(menu))
            shown.push_back({with_mnemonic(menu.title, menu.select_index), menu_mark_items(menu)});
    return shown;
}

} // namespace

void menu_file_read(int language) {
    const std::string name = path_mnu(language);
    const TokInput input = tok_open_found(name, TokEof::ok);
    if (!input)
        err_fatal("\nSORRY, cannot find or use '" + name + "'!\n");
    // Read in full before the bar is touched; only the id counter moves on during the reading.
    MenuFile file = menu_file_parse(bar.next_id);
    // This also drops the menus that were added by number. They must be added again after each
    // file, and their numbers restart at 1.
    bar.menus = std::move(file.menus);
    bar.about_text = file.about_text.value_or(bar.about_text);
    bar.built_in_count = 0;
    menu_bar_rebuild();
}

void menu_bar_rebuild() {
    // The list is made anew in the order of the bar, so when two items share a key the first one
    // wins in menu_shortcut. Hidden menus give no keys, and those beyond MENU_SHORTCUTS_MAX are
    // left out.
    bar.shortcuts.clear();
    for (const MenuNode& menu : bar.menus)
        for (const MenuItem& item : menu.items)
            if (is_shown(menu) && item.select_index >= 0 && item.short_cut_key &&
                std::ssize(bar.shortcuts) < MENU_SHORTCUTS_MAX)
                bar.shortcuts.push_back({*item.short_cut_key, item.command});
    bar.changed = true;
}

void menu_bar_present() {
    // Clears the mark as it tests it, so a second call without a change does nothing.
    if (std::exchange(bar.changed, false))
        platform::set_menu_bar(menu_bar_build(), with_mnemonic(bar.about_text, about_mnemonic(bar.about_text)));
}

// The number returned is what the other calls take; it holds until the next file is read or the
// menus are reset.
int menu_add(std::string_view title, int id, std::string_view help, bool checkable) {
    bar.menus.push_back({.title = std::string(title),
                         .id = id,
                         .number = ++bar.built_in_count,
                         .checkable = checkable,
                         .help = std::string(help)});
    return bar.built_in_count;
}

void menu_add_item(int number, MenuItem item) {
    if (MenuNode* menu = built_in_menu(number)) {
        menu->items.push_back(std::move(item));
        menu_bar_rebuild();
    }
}

void menu_show(int number, bool visible) {
    if (MenuNode* menu = built_in_menu(number)) {
        menu->visible = visible;
        menu_bar_rebuild();
    }
}

bool hidden_menu_toggle(int number) {
    const MenuNode* menu = built_in_menu(number);
    // For an unknown number this is false, and menu_show then finds no menu to change.
    const bool visible = menu && !menu->visible;
    menu_show(number, visible);
    return visible;
}

const std::vector<MenuNode>& menus() {
    return bar.menus;
}

bool command_enable(Command command, bool on) {
    // Compared before the set is altered, and joined with |= so that an earlier change still
    // waiting to be presented is not lost.
    bar.changed |= command_is_enabled(command) != on;
    bar.greyed.set(command, !on);
    // Tells whether some menu holds the command, not whether anything changed; the state is stored
    // in either case.
    return command != Command::none &&
           std::ranges::any_of(bar.menus, [command](const MenuNode& menu) { return has_command(menu, command); });
}

void commands_enable_all(bool on) {
    bar.greyed.set_all(!on);
    bar.changed = true;
}

bool command_is_enabled(Command command) {
    return !bar.greyed.has(command);
}

bool command_check(Command command, bool on) {
    bar.changed |= command_is_checked(command) != on;
    bar.checked.set(command, on);
    // The state is already stored, so a checkable item that arrives with a later file shows it
    // too.
    for (const MenuNode& menu : bar.menus)
        for (const MenuItem& item : menu.items)
            if (item.checkable && item.command == command)
                return true;
    return false;
}

bool command_is_checked(Command command) {
    return bar.checked.has(command);
}

Command menu_shortcut(ShortcutKey key) {
    auto found = std::ranges::find(bar.shortcuts, key, &ShortcutEntry::key);
    // Shift is dropped only when the exact key has no entry. With Ctrl+S and Ctrl+Shift+S both
    // registered, each finds its own command; with Ctrl+S alone, Ctrl+Shift+S finds that one.
    if (found == bar.shortcuts.end() && key.shift)
        found = std::ranges::find(bar.shortcuts, ShortcutKey{key.character, key.function, key.ctrl, false},
                                  &ShortcutEntry::key);
    return found != bar.shortcuts.end() ? found->command : Command::none;
}

void menus_reset() {
    bar = {};
}

CommandsSuspended::CommandsSuspended() {
    ++depth_;
    // The states must be copied before everything is greyed, or the destructor would have only
    // disabled commands to restore.
    for (int command = 0; command < command_count; ++command)
        enabled_[command] = command_is_enabled(static_cast<Command>(command));
    commands_enable_all(false);
}

CommandsSuspended::~CommandsSuspended() {
    --depth_;
    // Puts back each command's state as it was at construction, overriding changes made in
    // between. A nested suspension saved everything as disabled and restores just that, so
    // commands come back when the outer one ends.
    for (int command = 0; command < command_count; ++command)
        command_enable(static_cast<Command>(command), enabled_[command]);
}
