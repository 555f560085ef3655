// toolkit/widgets/record.h: what lies behind a Widget handle. For the widget modules only.
//
// Records are shared: the ring of live widgets holds one reference, and an operation pins another while it works.
// Destroying a widget takes it off the ring and leaves the record inert (hidden, disabled, without callbacks), so an
// operation whose callback destroyed the widget can simply run on: all it does from there comes to nothing.
#pragma once

#include "toolkit/widgets/text/items.h"
#include "toolkit/widgets/widget.h"

#include <array>
#include <memory>
#include <vector>

/// A callback that may be replaced, or lose its owner, while it runs.
template <class... Arguments>
class Callback {
public:
    using Function = std::function<void(Arguments...)>;

    Callback& operator=(Function replacement) {
        function = replacement ? std::make_shared<Function>(std::move(replacement)) : nullptr;
        return *this;
    }
    explicit operator bool() const { return function != nullptr; }
    void operator()(Arguments... arguments) const {
        if (const auto running = function)
            (*running)(arguments...);
    }

private:
    std::shared_ptr<Function> function;
};

struct WidgetImage {
    std::vector<Pixel> pixels; ///< empty for no picture
    int width = 0, height = 0;
    std::vector<Pixel> sharp; ///< The same picture at a scaled display's own pixels, or empty.
    int sharp_scale = 1;
    OptionalColour disabled_tint, modulate, exempt, replace_from, replace_to, key;
};

/// A push button's pictures and caption colours: the look that it does not wear now, of the two it trades.
struct WidgetLook {
    std::array<WidgetImage, 3> images;
    ItemColours caption;
};

struct WidgetAxis {
    double minimum = 0, maximum = 100, value = 0;
    int position = 0; ///< of the value, in pixels from the left or the bottom edge
    int thumb = 0;    ///< the thumb picture's extent along this axis
};

/// The stretch of an axis that the middle of the thumb can reach.
struct AxisTravel {
    int start = 0, length = 0;
};

struct WidgetCallbacks {
    Callback<Widget> action, double_click, click, press, release, postdraw;
    Callback<Widget, int> item_text, step;
    Callback<Widget, Point, int> wheel;
};

struct WidgetRecord {
    WidgetRecord(WidgetType type, ToolWindow* window, Rect box);

    Widget handle;
    WidgetType type;
    ToolWindow* window;
    Rect box;

    bool enabled = false;
    bool visible = false;
    bool pressed = false;
    bool sticky = false;
    bool thumb_shown = false;
    bool press_redraw = false;
    bool text_no_box = false;
    bool snap = false;

    OptionalColour background;
    std::optional<BevelColours> frame;
    std::array<WidgetImage, 3> images;

    WidgetAxis x_axis, y_axis;
    int steps = 0;
    int margin = 0;
    std::optional<Point> marker; ///< where a pad's XOR marker stands on the window

    std::vector<WidgetItem> items;
    int top = 0;       ///< the first visible item of a list
    int selected = -1; ///< the item picked last

    std::optional<Msg> tip;
    std::optional<WidgetLook> other_look;
    bool accented = false;       ///< wears the accented one of its two looks
    bool window_default = false; ///< wears the accent while no other button of its window has the ring
    std::vector<Widget> group;   ///< released when this one is pressed
    WidgetCallbacks on;

    bool is_push() const { return type == WidgetType::button || type == WidgetType::picture; }
    bool is_bar() const { return type == WidgetType::vbar || type == WidgetType::hbar; }
    bool is_pad() const { return type == WidgetType::cross_pad || type == WidgetType::round_pad; }
    bool has_values() const { return is_bar() || is_pad(); }
    bool is_list() const { return type == WidgetType::list; }

    WidgetImage& image(ImageSlot slot) { return images[static_cast<int>(slot) - 1]; }

    AxisTravel travel(const WidgetAxis& axis) const {
        const int extent = &axis == &x_axis ? box.width : box.height;
        return {margin + axis.thumb / 2, extent - axis.thumb - 2 * margin};
    }

    int item_count() const { return static_cast<int>(items.size()); }
    WidgetItem* item(int index) { return index >= 0 && index < item_count() ? &items[index] : nullptr; }
    /// An item's box in the window, after scrolling.
    Rect item_box(const WidgetItem& item) const {
        return rect_moved(item.box, {box.x, box.y - (items[top].box.y - items.front().box.y)});
    }
};

using WidgetPin = std::shared_ptr<WidgetRecord>;

/// Null for a null or dead widget.
WidgetPin widget_pin(Widget widget);
/// The live widgets of a window, newest first. A copy, so callbacks may create and destroy while it is walked.
std::vector<WidgetPin> widget_ring(const ToolWindow* window);

/// Hit tests include both ends of a box.
constexpr bool box_is_hit(const Rect& box, Point point) {
    return point.x >= box.x && point.x <= box.right() && point.y >= box.y && point.y <= box.bottom();
}

/// Calls the action callback unless callbacks are suspended.
void widget_act(const WidgetRecord& widget);
/// Recomputes the pixel positions of both axes. True when one moved.
bool widget_place_values(WidgetRecord& widget);
/// Paints a visible widget over with the erase colour, unless erasing is suspended.
void widget_erase(WidgetRecord& widget);
Pixel widget_erase_colour();
Pixel widget_xor_colour();
/// A picture after its colour effects, which are worked out in gfx_scratch.
std::span<const Pixel> widget_image_effects(const WidgetImage& image, bool enabled);
/// Takes the highlight off every row but the focused one.
void widget_list_unhighlight(WidgetRecord& list);
/// The first item at a point, from the first visible one on; -1 for none.
int widget_list_hit(const WidgetRecord& list, Point point, bool enabled_only);
/// Takes the ring from around the widget as it is erased, when it has the keyboard.
void widget_erase_key_mark(const WidgetRecord& widget);
/// Rings the widget in the accent colour when it has the keyboard, beneath the widgets beside it.
void widget_draw_key_mark(const WidgetRecord& widget);
