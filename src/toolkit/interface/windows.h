// toolkit/interface/windows.h: opening, painting and closing the windows that the interface file describes.
//
// A new interface file or language closes every window through its `close_me` and opens it again through its
// `reopen`, also from inside one of the window's own callbacks.
//
//     itf_open(WindowId::lights, {.close_me = close, .close = cancel, .reopen = [](WindowId) { lights_open(); }});
#pragma once

#include "toolkit/interface/description.h"

/// The standard paint callback: the description's pictures, texts and frames, then the window's widgets.
void itf_std_paint(ToolWindow* window);
/// The standard move callback: the description remembers the place.
void itf_std_move(ToolWindow* window, int x, int y);

struct ItfCallbacks {
    WindowCallback paint = itf_std_paint;
    WindowCallback close_me; ///< Closes the window on the program's behalf. Without it `itf_close` does.
    WindowCallback close;    ///< The close box, when the description is closeable.
    WindowCallback grow;     ///< The grow corner, when it is resizeable.
    WindowCallback zoom;     ///< The zoom box, when it is zoomable.
    MoveCallback move = itf_std_move;
    ReopenCallback reopen;
};

/// False when the window is not described, is open already or cannot be made.
bool itf_open(WindowId id, ItfCallbacks callbacks);
/// Its widgets die with it. False when it was not open.
bool itf_close(WindowId id);

/// Null while it is closed.
ToolWindow* itf_window(WindowId id);
/// In the order in which they were opened.
std::vector<WindowId> itf_open_windows();
/// False when the window is not open.
bool itf_on_event(WindowId id, EventCallback callback);

/// Has an open window closed by its `close_me`. False when it is not described.
bool itf_request_close(WindowId id);
bool itf_set_reopen(WindowId id, ReopenCallback reopen);
/// Calls the `reopen` of a closed window. False when it is open or not described.
bool itf_reopen(WindowId id);
/// Closes and reopens every open window, the oldest first, so that they show the texts of a new language.
void itf_reopen_all();

/// Draws the pictures, texts and frames of an open window, which becomes the port.
bool itf_paint(const ItfWindow& description);
bool itf_paint_id(WindowId id);
