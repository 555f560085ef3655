/*
 * Owns the record of every live widget and resolves handles to them. Nearly every call goes
 * through widget_pin, which finds the record by binary search and returns a shared pointer, or
 * null once the widget is destroyed. Destroying takes the record out of the list, so all handles
 * read null at once, while code that still holds a pin can finish with valid memory. Setters
 * change the record and then redraw where the look depends on it. The suspension counters and the
 * erase and XOR colours are shared by all windows.
 */
#include "toolkit/widgets/widget.h"

#include "toolkit/widgets/draw.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/record.h"
#include "toolkit/widgets/text/focus.h"
#include "toolkit/widgets/timers.h"
#include "toolkit/window/window.h"

#include <algorithm>
#include <utility>

namespace {

// Must equal the number of WidgetSwitch enumerators, whose values index the suspension counters.
constexpr std::size_t switch_count = 3;

struct Widgets {
    std::vector<WidgetPin> live; ///< oldest first, which is the order of their handles
    // Raised before use and never reset, so the first widget gets 1 and 0 remains the null handle.
    std::uint64_t last_serial = 0;
    // How many WidgetSuspension objects hold each switch off; zero means on.
    std::array<int, switch_count> suspensions{};
    Pixel erase_colour = WIN_BACKGROUND;
    Pixel xor_colour = 0xFFFFFF;
};

Widgets widgets;

int& suspensions(WidgetSwitch which) {
    return widgets.suspensions[static_cast<std::size_t>(which)];
}

// For flags that alter the look. The widget is erased with the flag it was drawn with and drawn
// again with the new one; an unchanged flag costs no drawing.
void set_drawing_flag(Widget widget, bool WidgetRecord::*flag, bool on) {
    const auto record = widget_pin(widget);
    if (!record || (*record).*flag == on)
        return;
    widget_erase(*record);
    (*record).*flag = on;
    widget_draw(widget);
}

/// True when the slot held another colour.
bool set_image_colour(Widget widget, ImageSlot slot, OptionalColour WidgetImage::*effect, OptionalColour colour) {
    const auto record = widget_pin(widget);
    return record && std::exchange(record->image(slot).*effect, colour) != colour;
}

// Serves the slots that take only a widget; those with further arguments are set by their own
// functions.
void set_callback(Widget widget, Callback<Widget> WidgetCallbacks::*slot, WidgetCallback callback) {
    if (const auto record = widget_pin(widget))
        record->on.*slot = std::move(callback);
}

} // namespace

Widget::operator bool() const {
    return widget_pin(*this) != nullptr;
}

WidgetRecord::WidgetRecord(WidgetType type, ToolWindow* window, Rect box) : type(type), window(window), box(box) {
    // The serial is taken at construction, so records must join the live list in the order they
    // are made, or the binary search in widget_pin breaks.
    handle.serial = ++widgets.last_serial;
    press_redraw = is_push();
}

WidgetPin widget_pin(Widget widget) {
    const auto found = std::lower_bound(widgets.live.begin(), widgets.live.end(), widget,
                                        [](const WidgetPin& record, Widget key) { return record->handle < key; });
    // The search stops at the first handle that is not smaller, which may belong to a later
    // widget: with 3, 5 and 8 alive, looking for 4 stops at 5. The comparison turns that into
    // null.
    return found != widgets.live.end() && (*found)->handle == widget ? *found : nullptr;
}

// The window's widgets, newest first, so that the first hit in a search is the newest widget. It
// is a copy holding pins: callers may destroy widgets while they walk it.
std::vector<WidgetPin> widget_ring(const ToolWindow* window) {
    std::vector<WidgetPin> ring;
    std::copy_if(widgets.live.rbegin(), widgets.live.rend(), std::back_inserter(ring),
                 [&](const WidgetPin& record) { return record->window == window; });
    return ring;
}

void widget_init() {
    timers_clear();
    item_cut_buffer().clear();
}

Widget widget_create(WidgetType type, ToolWindow* window, int x, int y, int width, int height) {
    if (!win_is_open(window))
        return {};
    // Appending keeps the list sorted by handle, since the new serial is the highest so far.
    return widgets.live.emplace_back(std::make_shared<WidgetRecord>(type, window, Rect{x, y, width, height}))->handle;
}

// Groups, the hot widget and the focus hold handles, which need no unlinking.
void widget_destroy(Widget widget) {
    const auto record = widget_pin(widget);
    if (!record)
        return;
    // Comes first, while the record still describes what is on the screen.
    widget_erase(*record);
    std::erase(widgets.live, record);
    // For code further up the stack that still holds a pin, such as the one calling this widget's
    // callback: it finds the widget hidden, disabled, released and without callbacks, and so sends
    // nothing more.
    record->visible = record->enabled = record->pressed = false;
    record->group.clear();
    record->on = {};
}

void widget_destroy_window(const ToolWindow* window) {
    // The switch comes back on when the scope ends, after the last widget is gone.
    const WidgetSuspension no_erasing(WidgetSwitch::erase);
    for (const auto& record : widget_ring(window))
        widget_destroy(record->handle);
}

void widget_show(Widget widget, bool on) {
    const auto record = widget_pin(widget);
    if (!record || record->visible == on)
        return;
    // Runs before the flag changes, so widget_erase sees the record in its old state.
    widget_erase(*record);
    record->visible = on;
    widget_draw(widget);
}

void widget_enable(Widget widget, bool on) {
    const auto record = widget_pin(widget);
    if (!record || record->enabled == on)
        return;
    // Set before the focus is dropped and the press released, so that whatever those two call
    // already finds the widget disabled.
    record->enabled = on;
    if (!on && widget == widget_focus())
        item_drop_focus();
    // Noted before the release, which ends the press. With press_redraw on, the release itself
    // redraws, so the drawing below is skipped: a held push button is drawn once, while a held
    // slider without that flag is drawn here.
    const bool released = !on && record->pressed;
    if (released)
        widget_release(widget);
    if (!released || !record->press_redraw)
        widget_draw(widget);
}

bool widget_is_enabled(Widget widget) {
    const auto record = widget_pin(widget);
    return record && record->enabled;
}

bool widget_is_pressed(Widget widget) {
    const auto record = widget_pin(widget);
    return record && record->pressed;
}

Rect widget_box(Widget widget) {
    const auto record = widget_pin(widget);
    return record ? record->box : Rect{};
}

ToolWindow* widget_window(Widget widget) {
    const auto record = widget_pin(widget);
    return record ? record->window : nullptr;
}

// An empty result compares unequal to every WidgetType, so callers can compare without testing for
// null first.
std::optional<WidgetType> widget_type(Widget widget) {
    const auto record = widget_pin(widget);
    return record ? std::optional(record->type) : std::nullopt;
}

void widget_set_background(Widget widget, OptionalColour colour) {
    if (const auto record = widget_pin(widget))
        record->background = colour;
}

void widget_set_frame(Widget widget, const BevelColours& colours) {
    if (const auto record = widget_pin(widget))
        record->frame = colours;
}

void widget_set_image(Widget widget, std::span<const Pixel> pixels, int width, int height, ImageSlot slot) {
    const auto record = widget_pin(widget);
    if (!record)
        return;
    WidgetImage& image = record->image(slot);
    // A zero or negative side counts as no pixels, which empties the slot. The product is taken in
    // std::size_t, so large sizes do not overflow an int.
    const std::size_t count = width > 0 && height > 0 ? std::size_t(width) * height : 0;
    if (count == 0 || pixels.size() < count) {
        // Redraws only if there was a picture to lose; emptying an empty slot does nothing
        // visible.
        if (!std::exchange(image, {}).pixels.empty())
            widget_draw(widget);
        return;
    }
    // Replaces the whole WidgetImage, so key, tint, replacement colours and sharp likeness go with
    // the old picture: set them after this call. The new pixels are copied before the old are
    // freed, so the span may point into this very slot. Surplus pixels are ignored.
    image = {.pixels = {pixels.begin(), pixels.begin() + count}, .width = width, .height = height};
    if (slot != ImageSlot::thumb) {
        widget_draw(widget);
        return;
    }
    // A thumb's size belongs to both axes, and the positions are worked out again before the value
    // is drawn.
    record->x_axis.thumb = width;
    record->y_axis.thumb = height;
    record->thumb_shown = true;
    widget_place_values(*record);
    widget_draw_value(widget);
}

void widget_set_sharp_image(Widget widget, std::span<const Pixel> pixels, int scale, ImageSlot slot) {
    const auto record = widget_pin(widget);
    if (!record)
        return;
    WidgetImage& image = record->image(slot);
    // For a picture of 16 x 16 at scale 2 this is 32 x 32 = 1024 pixels. A scale below 1 makes the
    // count meaningless, but the test of the scale comes first and returns.
    const std::size_t count = std::size_t(image.width) * scale * image.height * scale;
    // The slot must already have its picture, from which the size is taken; the call is ignored
    // otherwise.
    if (scale <= 1 || image.pixels.empty() || pixels.size() < count)
        return;
    image.sharp.assign(pixels.begin(), pixels.begin() + count);
    image.sharp_scale = scale;
    widget_draw(widget);
}

// The likeness is dropped on every call, even if the caller only reads the pixels.
std::span<Pixel> widget_image_pixels(Widget widget, ImageSlot slot) {
    const auto record = widget_pin(widget);
    if (!record)
        return {};
    // What is painted into it has no likeness at the display's pixels.
    record->image(slot).sharp.clear();
    return record->image(slot).pixels;
}

// Whether the colours differ from the old ones plays no part: Redraw::changed with both given
// draws again even for the same pair.
void widget_set_replace_colour(Widget widget, OptionalColour from, OptionalColour to, ImageSlot slot, Redraw redraw) {
    set_image_colour(widget, slot, &WidgetImage::replace_from, from);
    set_image_colour(widget, slot, &WidgetImage::replace_to, to);
    if (redraw == Redraw::always || (redraw == Redraw::changed && from && to))
        widget_draw(widget);
}

void widget_set_replace_colour(Widget widget, OptionalColour to, ImageSlot slot, Redraw redraw) {
    if (const auto record = widget_pin(widget))
        widget_set_replace_colour(widget, record->image(slot).replace_from, to, slot, redraw);
}

void widget_set_key_colour(Widget widget, OptionalColour colour, ImageSlot slot) {
    if (set_image_colour(widget, slot, &WidgetImage::key, colour))
        widget_draw(widget);
}

void widget_set_disabled_tint(Widget widget, OptionalColour colour, ImageSlot slot) {
    // The tint shows only on a disabled widget, so an enabled one is not redrawn; widget_enable
    // draws it when the time comes.
    if (set_image_colour(widget, slot, &WidgetImage::disabled_tint, colour) && !widget_is_enabled(widget))
        widget_draw(widget);
}

void widget_set_modulate(Widget widget, OptionalColour colour, ImageSlot slot) {
    if (set_image_colour(widget, slot, &WidgetImage::modulate, colour))
        widget_draw(widget);
}

void widget_set_exempt_colour(Widget widget, OptionalColour colour, ImageSlot slot) {
    if (set_image_colour(widget, slot, &WidgetImage::exempt, colour))
        widget_draw(widget);
}

void widget_set_press_redraw(Widget widget, bool on) {
    set_drawing_flag(widget, &WidgetRecord::press_redraw, on);
}

void widget_set_sticky(Widget widget, bool on) {
    set_drawing_flag(widget, &WidgetRecord::sticky, on);
}

void widget_set_transparent_text(Widget widget, bool on) {
    set_drawing_flag(widget, &WidgetRecord::text_no_box, on);
}

// Holds for later erasing in all windows; nothing already on the screen changes.
void widget_set_erase_colour(Pixel colour) {
    widgets.erase_colour = colour;
}

Pixel widget_erase_colour() {
    return widgets.erase_colour;
}

void widget_set_xor_colour(Pixel colour) {
    widgets.xor_colour = colour;
}

Pixel widget_xor_colour() {
    return widgets.xor_colour;
}

void widget_on_action(Widget widget, WidgetCallback callback) {
    set_callback(widget, &WidgetCallbacks::action, std::move(callback));
}

void widget_on_item_text(Widget widget, WidgetItemCallback callback) {
    if (const auto record = widget_pin(widget))
        record->on.item_text = std::move(callback);
}

void widget_on_step(Widget widget, WidgetItemCallback callback) {
    if (const auto record = widget_pin(widget))
        record->on.step = std::move(callback);
}

void widget_on_wheel(Widget widget, WidgetWheelCallback callback) {
    if (const auto record = widget_pin(widget))
        record->on.wheel = std::move(callback);
}

void widget_set_tip(Widget widget, std::optional<Msg> tip) {
    if (const auto record = widget_pin(widget))
        record->tip = tip;
}

std::optional<Msg> widget_tip(Widget widget) {
    const auto record = widget_pin(widget);
    return record ? record->tip : std::nullopt;
}

// The ring runs from newest to oldest, so the first match wins where boxes overlap. The enabled
// flag is not consulted.
Widget widget_with_tip_at(const ToolWindow* window, Point point) {
    for (const auto& record : widget_ring(window))
        if (record->visible && record->tip && box_is_hit(record->box, point))
            return record->handle;
    return {};
}

void widget_on_double_click(Widget widget, WidgetCallback callback) {
    set_callback(widget, &WidgetCallbacks::double_click, std::move(callback));
}

void widget_on_click(Widget widget, WidgetCallback callback) {
    set_callback(widget, &WidgetCallbacks::click, std::move(callback));
}

void widget_on_press(Widget widget, WidgetCallback callback) {
    set_callback(widget, &WidgetCallbacks::press, std::move(callback));
}

void widget_on_release(Widget widget, WidgetCallback callback) {
    set_callback(widget, &WidgetCallbacks::release, std::move(callback));
}

void widget_on_postdraw(Widget widget, WidgetCallback callback) {
    set_callback(widget, &WidgetCallbacks::postdraw, std::move(callback));
}

// The caller must hold a pin until this returns, because the action may destroy the widget whose
// record is passed by reference.
void widget_act(const WidgetRecord& widget) {
    if (widget_callbacks_on())
        widget.on.action(widget.handle);
}

// Overwrites all of the target's callbacks, also with empty ones. The tip is not among them and
// has to be set separately.
void widget_copy_callbacks(Widget from, Widget to) {
    const auto source = widget_pin(from), target = widget_pin(to);
    if (source && target)
        target->on = source->on;
}

// Works in one direction only, so three radio buttons that release each other take six calls.
void widget_group_add(Widget widget, Widget member) {
    const auto record = widget_pin(widget);
    if (!record || !member || member == widget)
        return;
    // Destroyed members are cleared out here, as nothing unlinks them when they die. Dropping the
    // member's earlier entry keeps a repeated call from listing it twice.
    std::erase_if(record->group, [&](Widget old) { return !old || old == member; });
    record->group.insert(record->group.begin(), member);
    if (record->is_push())
        record->sticky = true;
    // Two buttons that were already down when they are joined are settled at once: the member
    // comes up.
    if (record->pressed && widget_is_pressed(member))
        widget_release(member);
}

// A count rather than a flag lets scopes overlap: with two suspensions alive, the end of one
// leaves 1 and the switch stays off until the other ends too.
WidgetSuspension::WidgetSuspension(WidgetSwitch which) : which(which) {
    ++suspensions(which);
}

WidgetSuspension::~WidgetSuspension() {
    --suspensions(which);
}

// An action skipped while this is false is not kept for later; code that suspends callbacks must
// do any follow-up work itself.
bool widget_callbacks_on() {
    return suspensions(WidgetSwitch::callbacks) == 0;
}

bool widget_item_text_on() {
    return suspensions(WidgetSwitch::item_text) == 0;
}

bool widget_erase_on() {
    return suspensions(WidgetSwitch::erase) == 0;
}
