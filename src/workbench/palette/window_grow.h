// workbench/palette/window_grow.h: the rubber band that follows a drag of a window's grow corner.
//
// It only finds the new size. Some windows then resize in place and others are built anew, so that is left to them:
//
//     void on_grow(ToolWindow* window) {
//         if (const auto size = window_grow_height(window, 97, 500)) { itf_set_size(id, *size); close(); open(); }
//     }
#pragma once

#include "system/geometry.h"

#include <functional>
#include <optional>

struct ToolWindow;

/// For a grow callback: returns when the button is released. `allowed` turns the client size that the mouse asks for
/// into one that the window can have. Nothing when the size is the old one, or the window has closed meanwhile.
std::optional<Size> window_grow(ToolWindow* window, const std::function<Size(Size wanted)>& allowed);

/// The same for a window that keeps its width.
std::optional<Size> window_grow_height(ToolWindow* window, int lowest, int highest);
