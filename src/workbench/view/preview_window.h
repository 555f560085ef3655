// workbench/view/preview_window.h: the window that shows the preview.
//
// Its client area is the preview frame times the zoom, covered by one picture widget on which the view tools install
// their mouse callbacks. When the preview's size changes the widget is made anew, and its callbacks carry over.
#pragma once

#include "toolkit/widgets/widget.h"
#include "toolkit/window/window.h"

#include <string_view>

/// Null while there is none.
ToolWindow* preview_window();
Widget preview_widget();

/// Works out where the window goes at the frame's present size: at first near the top right corner, later with its
/// right edge where it is.
void preview_window_place();
/// Opens the window at that place, or fits the one that is open to the frame.
void preview_window_create();

/// Places and fits the window, if there is one, to a frame made anew.
void preview_window_follow_frame();

/// Draws the image, or what a tool shows in its place.
void preview_window_paint();
/// A tool that shows something in place of the image sets how it draws that, and null when it stops. The drawing
/// says false when it has nothing to show, and the image is drawn. Returns the drawing that was set before.
using ShownInstead = bool (*)();
ShownInstead preview_window_show_instead(ShownInstead draw);

/// Two ticks at the ends of an unfinished row of the image, which that row's blit will cover.
void row_indicator_draw(int row);

/// Switches between one and two window pixels to a preview pixel.
void preview_zoom_toggle();

/// An empty callback gives the keys back to the application's handler.
void preview_window_set_keys(EventCallback callback);

/// The scene's name, which the title shows with a mark after it while the scene has changes that are not saved.
void preview_window_title(std::string_view name);
/// Puts the mark on or takes it off when that has changed since; the main loop calls it on every turn.
void preview_window_title_follow();
