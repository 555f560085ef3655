// toolkit/menu/menu_file.h: the reader of menu files.
//
//     menu_pomme "About"
//     menu "File" {
//         select_key 1
//         "Save" { select_key 1  function 4  short_cut_name "Ctrl+S"  short_cut_key "^S" }
//         "Save As…" { select_key 6  function 5  short_cut_name "Ctrl+Shift+S"  short_cut_key "Ctrl+Shift+S" }
//         separating_line
//     }
//
// A short cut key is "^" and the key that goes with Ctrl, or the key's name: a letter after "Ctrl+", or F1 to F12,
// each of them after "Shift+" or not. The short cut name is what the menu shows, in the menu's language; an item
// without a mnemonic has no shortcut.
// A "sub_menu" block is written like a "menu" block, before the one item that names it.
#pragma once

#include "toolkit/menu/menus.h"

#include <optional>

struct MenuFile {
    std::vector<MenuNode> menus;
    std::optional<std::string> about_text;
};

/// Reads the tokenizer's input to its end. A menu without an id takes the next one. Any fault is fatal.
MenuFile menu_file_parse(int& next_id);
