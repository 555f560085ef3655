// platform/qt/look.h: how the main window and the frames of the tool windows look.
//
// Light and flat, with one accent colour that marks what has the keyboard or lies under the pointer.
#pragma once

#include "system/geometry.h"

#include <cstdint>

class QApplication;
class QPainter;

namespace platform {

/// Marks what has the keyboard: the title bar of the active window, and what is selected.
inline constexpr std::uint32_t accent_colour = 0x2F6FB5;

/// Gives the menus and the desktop's dialogs our font and colours.
void apply_look(QApplication& application);

/// Paints an area of the work area: background, windows, rubber bands and the tip. A box under the pointer is lit.
void paint_work_area(QPainter& painter, const Rect& area, const Rect& lit_box);

} // namespace platform
