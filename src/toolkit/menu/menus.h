// toolkit/menu/menus.h: the menu bar, its shortcuts, and which commands are enabled and checked.
//
// The bar shows the menus of the language's menu file, then the built-in menus that are visible. Whether an item is
// enabled or checked is kept by command and not by item, so it survives every rebuild and every change of language.
// Changes reach the display together, at the next pump step.
#pragma once

#include "foundation/non_copyable.h"
#include "toolkit/command_numbers.h"

#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int MENU_SHORTCUTS_MAX = 64;
inline constexpr int MENU_FUNCTION_KEYS = 12;

/// A key that runs a command wherever the keyboard is: Ctrl with a character, or a function key, either of them with
/// or without Shift.
struct ShortcutKey {
    char character = 0; ///< Typed with Ctrl: a capital, for a letter. 0 for a function key.
    int function = 0;   ///< 1 to `MENU_FUNCTION_KEYS` for F1 and those after it; 0 with a character.
    bool ctrl = false;  ///< Always set with a character.
    bool shift = false;

    friend constexpr bool operator==(const ShortcutKey&, const ShortcutKey&) = default;
};

struct MenuNode;

struct MenuItem {
    std::string label;
    int select_index = -1;      ///< Where the mnemonic stands in the label. Without one there is no shortcut either.
    std::string short_cut_name; ///< Shown beside the label.
    std::optional<ShortcutKey> short_cut_key;
    bool checkable = false;
    bool separator = false;
    Command command = Command::none;
    std::string help;
    std::vector<MenuNode> sub_menu; ///< At most one. It is kept, but the item shows as a plain entry.
};

struct MenuNode {
    std::string title;
    int id = 0;
    int number = 0;       ///< 0 for a menu of the file; built-in menus count from 1.
    bool visible = false; ///< Of a built-in menu.
    int select_index = -1;
    bool checkable = false;
    Command command = Command::none;
    std::string help;
    std::vector<MenuItem> items;
};

/// Replaces all menus, the built-in ones too, by those of the language's menu file. Any fault in it is fatal.
void menu_file_read(int language);

/// Has the bar and the shortcuts built anew from the menus.
void menu_bar_rebuild();

/// Adds a built-in menu, hidden, and returns its number.
int menu_add(std::string_view title, int id, std::string_view help = {}, bool checkable = false);
/// Appends to the built-in menu with that number, if there is one.
void menu_add_item(int number, MenuItem item);
void menu_show(int number, bool visible);
/// Returns whether the built-in menu is visible now.
bool hidden_menu_toggle(int number);

const std::vector<MenuNode>& menus();

/// Commands start enabled. True when a menu or an item has the command.
bool command_enable(Command command, bool on);
void commands_enable_all(bool on);
bool command_is_enabled(Command command);

/// True when a checkable item has the command.
bool command_check(Command command, bool on);
bool command_is_checked(Command command);

/// The command of a key, enabled or not; `Command::none` when it has none. A key held with Shift that has no command of
/// its own has the command that it has without Shift.
Command menu_shortcut(ShortcutKey key);

/// For the pump: shows the changes made since the last call.
void menu_bar_present();

/// Forgets every menu and the state of every command.
void menus_reset();

/// Greys every command, Quit too, for work that serves events while the scene is half read or half written. Afterwards
/// each command is as it was.
class [[nodiscard]] CommandsSuspended : NonCopyable {
public:
    CommandsSuspended();
    ~CommandsSuspended();

    /// Whether one lives. The close box does not ask the menus.
    static bool in_force() { return depth_ > 0; }

private:
    static inline int depth_ = 0;
    std::bitset<command_count> enabled_;
};
