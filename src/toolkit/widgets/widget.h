// toolkit/widgets/widget.h: the controls of palettes and dialogs: their life, their look and their callbacks.
//
// A Widget is a handle, as cheap to copy as an int; the toolkit owns the record behind it. A widget dies through
// widget_destroy or with its window, and handles are never reused, so every copy then reads as null. Operations on
// a null widget do nothing and getters answer with a neutral value. A callback may therefore destroy its own
// widget, close its window or replace itself: it runs to its end, and nothing more is sent to the dead widget.
//
//     Widget ok = itf_item_control(window, item_ok, WidgetType::picture);
//     widget_on_click(ok, [](Widget) { palette_accept(); });
//     widget_show(ok, true);
#pragma once

#include "foundation/colour.h"
#include "foundation/message_ids.h"
#include "foundation/non_copyable.h"
#include "system/geometry.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

struct ToolWindow;

class Widget {
public:
    constexpr Widget() = default;

    /// True while the widget lives.
    explicit operator bool() const;
    /// Compares identities, which outlast the widgets: to ask whether a widget is there, test it as a bool.
    friend constexpr auto operator<=>(Widget, Widget) = default;

private:
    friend struct WidgetRecord;
    std::uint64_t serial = 0;
};

/// The numbers are those that shader files store.
enum class WidgetType : std::uint8_t {
    button = 1,     ///< acts on the press and stays down until it is pressed again or released by the program
    picture = 4,    ///< down while the mouse holds it, during which its action repeats; the usual push button
    vbar = 10,      ///< slider, gauge or scroll bar on the y axis, growing upwards
    hbar = 11,      ///< the same on the x axis, growing to the right
    cross_pad = 20, ///< two values; y grows upwards
    round_pad = 21, ///< two values measured from the centre; y grows downwards
    list = 31,      ///< text items that can be picked, scrolled and, when editable, typed in
    label = 40,     ///< pictures and captions; has a press callback but no action
};

enum class ImageSlot : std::uint8_t {
    pressed = 1, ///< the pressed face, or the fill of a bar
    normal = 2,  ///< the normal face, or the background of a bar or pad
    thumb = 3,   ///< the thumb of a bar
};

/// When a setter calls the widget's callback.
enum class Notify : std::uint8_t { changed = 1, always = 2, never = 3 };
/// When a setter redraws.
enum class Redraw : std::uint8_t { changed = 1, always = 2, never = 3 };

/// A colour that may be left out.
using OptionalColour = std::optional<Pixel>;

/// The three one-pixel rings around a box. A ring's side without a colour is not drawn.
struct BevelColours {
    OptionalColour top_outer, top_middle, top_inner;          ///< the top and left edges
    OptionalColour bottom_inner, bottom_middle, bottom_outer; ///< the bottom and right edges
};

using WidgetCallback = std::function<void(Widget)>;
using WidgetItemCallback = std::function<void(Widget, int item)>;
/// `at` is in the client area of the widget's window; notches are turned away from the user, negative towards.
using WidgetWheelCallback = std::function<void(Widget, Point at, int notches)>;

/// Start-up: no timers, an empty cut buffer.
void widget_init();

/// A new widget is disabled and hidden; both its axes run from 0 to 100. Null without a window.
Widget widget_create(WidgetType type, ToolWindow* window, int x, int y, int width, int height);
/// Erases the widget, takes it out of every group and ends its life.
void widget_destroy(Widget widget);
/// Destroys the widgets of a window without erasing them. win_close does this.
void widget_destroy_window(const ToolWindow* window);

void widget_show(Widget widget, bool on);
/// Disabling a pressed widget releases it; its release callback receives a null widget.
void widget_enable(Widget widget, bool on);

bool widget_is_enabled(Widget widget);
bool widget_is_pressed(Widget widget);
/// In its window's client area. Hit tests reach one pixel further to the right and below.
Rect widget_box(Widget widget);
ToolWindow* widget_window(Widget widget);
std::optional<WidgetType> widget_type(Widget widget);

/// Fills the box before the face is drawn. Does not redraw.
void widget_set_background(Widget widget, OptionalColour colour);
/// The frame takes the three pixels around the box. Does not redraw.
void widget_set_frame(Widget widget, const BevelColours& colours);

/// Copies a picture (top row first) into a slot, forgets the slot's colour effects and redraws. Fewer than
/// width x height pixels empty the slot. Giving a thumb shows it.
void widget_set_image(Widget widget, std::span<const Pixel> pixels, int width, int height, ImageSlot slot);
/// Gives the slot's picture its likeness at a scaled display's own pixels, `scale` x `scale` of them to each of its
/// own, which the screen shows while the picture is drawn without colour effects; redraws. A new picture forgets it.
void widget_set_sharp_image(Widget widget, std::span<const Pixel> pixels, int scale, ImageSlot slot);
/// The widget's own copy of a picture, to paint into before a widget_draw. Do not keep the span.
std::span<Pixel> widget_image_pixels(Widget widget, ImageSlot slot);

/// Pixels of colour `from` are drawn as `to`. Redraw::changed redraws when both colours are set.
void widget_set_replace_colour(Widget widget, OptionalColour from, OptionalColour to, ImageSlot slot, Redraw redraw);
/// The same, keeping the `from` colour that the widget's look marks: this is how a swatch is recoloured.
void widget_set_replace_colour(Widget widget, OptionalColour to, ImageSlot slot, Redraw redraw);
/// Pixels of this colour are left out of a thumb.
void widget_set_key_colour(Widget widget, OptionalColour colour, ImageSlot slot);
/// While the widget is disabled its picture fades four fifths of the way to this colour.
void widget_set_disabled_tint(Widget widget, OptionalColour colour, ImageSlot slot);
/// Multiplies the picture by this colour, a channel of 128 standing for one.
void widget_set_modulate(Widget widget, OptionalColour colour, ImageSlot slot);
/// Pixels of this colour are neither tinted nor modulated.
void widget_set_exempt_colour(Widget widget, OptionalColour colour, ImageSlot slot);

/// Redrawn on every press and release, and released when the mouse goes up. Buttons and pictures start so.
void widget_set_press_redraw(Widget widget, bool on);
/// A sticky button stays down when it is pressed again, as a radio button does.
void widget_set_sticky(Widget widget, bool on);
/// Text items are drawn without their background box.
void widget_set_transparent_text(Widget widget, bool on);

/// The colour left behind by hidden and destroyed widgets: the background of their window.
void widget_set_erase_colour(Pixel colour);
/// The colour that the markers of pads are XORed with.
void widget_set_xor_colour(Pixel colour);

/// A button was pressed, a picture is being held, a value moved or a list item is being picked.
void widget_on_action(Widget widget, WidgetCallback callback);
/// The text of an item was edited.
void widget_on_item_text(Widget widget, WidgetItemCallback callback);
void widget_on_double_click(Widget widget, WidgetCallback callback);
/// The mouse went down and up again on the widget. Never sent to a button, which acts on the press.
void widget_on_click(Widget widget, WidgetCallback callback);
/// Once, at the start of a press, before the action.
void widget_on_press(Widget widget, WidgetCallback callback);
/// Receives the widget when the mouse is still over it, else a null widget.
void widget_on_release(Widget widget, WidgetCallback callback);
/// After every full drawing; the widget's window is the port.
void widget_on_postdraw(Widget widget, WidgetCallback callback);
/// The wheel was turned over the widget, whether or not its window is active. The newest widget under the pointer
/// that has this callback receives it; none does while the button is held, nor in a window that lies under a dialog.
void widget_on_wheel(Widget widget, WidgetWheelCallback callback);
/// The arrows, Page Up, Page Down, Home and End, as counts of arrow steps (keyboard.h), go to the callback in place
/// of moving the slider's or pad's values: for a control whose values mean something else, such as a dial's angle.
void widget_on_step(Widget widget, WidgetItemCallback callback);
/// A control that shows only a picture is named by a tip (toolkit/window/tips.h), which a disabled one keeps.
void widget_set_tip(Widget widget, std::optional<Msg> tip);
std::optional<Msg> widget_tip(Widget widget);
/// The newest visible widget with a tip at a point of the window's client area; null for none.
Widget widget_with_tip_at(const ToolWindow* window, Point point);

/// Gives a widget all the callbacks of the one that it replaces.
void widget_copy_callbacks(Widget from, Widget to);

/// From now on pressing `widget` releases `member`, and a button is sticky. A radio group needs every pair both ways.
void widget_group_add(Widget widget, Widget member);

/// The toolkit's switches. Each is on unless a WidgetSuspension holds it off.
enum class WidgetSwitch : std::uint8_t {
    callbacks, ///< action and double-click callbacks: off around changes that the program makes itself
    item_text, ///< item_text callbacks
    erase,     ///< the erasing of hidden and destroyed widgets
};

/// Holds a switch off for a scope. Suspensions nest.
class [[nodiscard]] WidgetSuspension : NonCopyable {
public:
    explicit WidgetSuspension(WidgetSwitch which);
    ~WidgetSuspension();

private:
    WidgetSwitch which;
};

bool widget_callbacks_on();
bool widget_item_text_on();
bool widget_erase_on();
