// materials/library/making/preview_square.h: the tool with which an icon is cut from the view.
//
// A square of twice the icon's side lies over the preview, in which the current material stands out. It is moved by its
// border, or from inside with Ctrl; Enter or a press inside takes it, Esc or a press outside gives up. The tool borrows
// the preview's mouse and keys from whoever has them, and gives them back.
#pragma once

#include "imagefiles/picture.h"

/// `on_commit` receives the icon after the tool has ended. Nothing while it runs, or when the preview is too small.
bool preview_square_begin(void (*on_commit)(const Picture& icon));
/// Nothing when the tool is not running.
void preview_square_end();
