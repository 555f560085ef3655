// toolkit/interface/description.h: the descriptions of the interface's windows, and what palettes ask of them.
//
// A description exists whether or not its window is open, and lasts until the interface file is read again, which any
// pumping of events may cause: keep ids, not pointers. Asking about a window or item that is not described gives
// nothing, and changing one does nothing and returns false.
//
// Boxes are stored as written and resolved against the window's current size. A position of -1 centres, -2 touches
// the far edge and each step below that moves one pixel away from it. A size of -1 is the natural one (of the look,
// else of the window; of a text, its own), -2 is the window's and each step below that is one pixel less.
#pragma once

#include "foundation/message_ids.h"
#include "system/geometry.h"
#include "toolkit/interface/definitions.h"
#include "toolkit/window/window.h"
#include "toolkit/window_ids.h"

#include <functional>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ItfFrame {
    Rect box;
    int cadre = itf_none;
};

struct ItfImage {
    Point position;
    SimageRef picture;
};

struct ItfText {
    std::optional<Msg> message;
    Rect box;
    int style = itf_none;
};

/// The place and the look of a control.
struct ItfItem {
    int id = 0;
    int look = itf_none;
    Rect box;
    std::optional<Msg> message;
    int style = itf_none, cadre = itf_none;
    std::string text;
};

using ReopenCallback = std::function<void(WindowId)>;

struct ItfWindow {
    WindowId id{};
    WindowType type = WIN_TYPE_CAPTION;
    Point position;
    Size size, base_size; ///< Now, and as read from the file.
    std::optional<Msg> title;
    int flags = 0; ///< For the palettes' own use.
    bool resizeable = false, closeable = false, zoomable = false, modal = false;
    Pixel background = 0; ///< For controls to blend with; never painted.
    std::vector<ItfFrame> frames;
    std::vector<ItfImage> images;
    std::vector<ItfText> texts;
    std::vector<ItfItem> items; ///< Of two with the same id, the later counts.

    ToolWindow* window = nullptr; ///< Null while closed.
    WindowCallback close_me;
    ReopenCallback reopen;
};

/// Every description, the most recently read or opened first.
std::list<ItfWindow>& itf_descriptions();
ItfWindow* itf_find(WindowId id);
/// An empty description at the head of the list.
ItfWindow& itf_window_new();
ItfItem& itf_item_new(ItfWindow& description);

/// A window holds at most 9 frames, 9 pictures and 19 texts; more are dropped.
void itf_frame_append(ItfWindow& description, int cadre, Rect box);
void itf_image_append(ItfWindow& description, SimageRef picture, Point position);
void itf_text_append(ItfWindow& description, std::optional<Msg> message, Rect box, int style);

bool itf_add_frame(WindowId id, int cadre, Rect box);
bool itf_add_text(WindowId id, Msg message, Rect box, int style);

/// Replaces a negative width or height of the window by the extent of its pictures, or by 100.
void itf_fit_size(WindowId id);
/// Resolves a box. A size of -1 becomes the natural one.
Rect itf_resolve(const ItfWindow& description, Rect box, Size natural);

std::optional<Pixel> itf_background(WindowId id);
/// The setters count from the next opening: they do not move an open window.
std::optional<Size> itf_size(WindowId id);
bool itf_set_size(WindowId id, Size size);
std::optional<Point> itf_position(WindowId id);
bool itf_set_position(WindowId id, Point position);
bool itf_flag_test(WindowId id, int bits);
bool itf_flag_set(WindowId id, int bits, bool on);

/// The item as it is stored; null when there is none.
const ItfItem* itf_item(WindowId id, int item);
/// Resolved.
std::optional<Rect> itf_item_box(WindowId id, int item);
std::optional<Point> itf_item_position(WindowId id, int item);
std::optional<Size> itf_item_size(WindowId id, int item);
bool itf_item_move(WindowId id, int item, Point position);

/// The index of the item's look, text style or frame style; `itf_none` without one, or without the item.
int itf_item_widget(WindowId id, int item);
int itf_item_style(WindowId id, int item);
int itf_item_cadre(WindowId id, int item);
std::optional<Msg> itf_item_message(WindowId id, int item);

/// Of the item's text style.
std::optional<StyleColours> itf_item_colours(WindowId id, int item);
const FontMetrics* itf_item_font(WindowId id, int item);
std::optional<TextAlign> itf_item_align(WindowId id, int item);
/// The fill of the item's frame style.
std::optional<Pixel> itf_item_cadre_colour(WindowId id, int item);

/// An item made at run time. Names that are empty or undefined give none.
struct ItemDefinition {
    std::string_view look;
    Rect box;
    std::optional<Msg> message;
    std::string_view style, cadre, text;
};

/// Changes the item with that id, or adds it.
bool itf_item_define(WindowId id, int item, const ItemDefinition& definition);
