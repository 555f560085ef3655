/*
 * Turns a round pad into an angle editor, with the state of the current dial in one file-level
 * variable. A drag or an arrow step yields a new angle, which is stored and redrawn before the
 * caller's callback gets it; the redraw ends in the post-draw hook, which paints number and
 * needle. Stored angles count from the top, whereas the pad's direction and the painters' geometry
 * count from the right, so 90 is added or taken away between them.
 */
#include "toolkit/controls/dial.h"

#include "foundation/math/numeric.h"
#include "toolkit/controls/item_controls.h"
#include "toolkit/interface/description.h"
#include "toolkit/widgets/draw.h"
#include "toolkit/widgets/keyboard.h"
#include "toolkit/widgets/value.h"
#include "toolkit/window/events.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double snap_degrees = 15;

// The painters read `enabled`, the colours and the font from here whichever pad they are given, so
// a change shows on borrowed pads too.
struct Dial {
    Widget pad;
    bool enabled = false;
    std::optional<int> angle; ///< from the top; no needle until there is one
    Pixel needle_outline = 0, needle_centre = 0, number_colour = 0;
    const FontMetrics* number_font = nullptr;
};

Dial dial;

void compass_dial_on_draw(Widget pad) {
    compass_dial_draw_value(pad, dial.angle.value_or(0));
    if (dial.angle)
        compass_dial_draw_needle(pad, *dial.angle % 360 + 90, *dial.angle);
}

void compass_dial_on_change(Widget pad, const std::function<void(int)>& on_change) {
    // A pad direction of 45, up and to the right, gives -45 and so wraps to 315; fractions of a
    // degree are dropped.
    const double from_top = compass_dial_angle(pad) - 90;
    const int angle = static_cast<int>(from_top < 0 ? from_top + 360 : from_top);
    compass_dial_set(angle);
    if (on_change)
        on_change(angle);
}

/// An arrow adds a degree or takes one away, Page Up and Page Down ten, and Home and End go to either end of the turn.
void compass_dial_on_step(int steps, const std::function<void(int)>& on_change) {
    const int angle = compass_dial_stepped(dial.angle.value_or(0), steps);
    compass_dial_set(angle);
    if (on_change)
        on_change(angle);
}

/// In window coordinates, where y grows downwards.
Point polar(int length, int degrees) {
    // The sine is negated so that 90 degrees points up: length 10 gives {0, -10}.
    const auto [sine, cosine] = util_sincos_deg(degrees);
    return {static_cast<int>(length * cosine), -static_cast<int>(length * sine)};
}

} // namespace

bool compass_dial(WindowId window, int dial_item, int number_item, std::function<void(int)> on_change) {
    const Widget pad = itf_item_control(window, dial_item, WidgetType::round_pad);
    if (!pad)
        return false;
    // The earlier dial goes only once the new pad exists, so a failure leaves it in place.
    compass_dial_destroy();
    dial.pad = pad;
    dial.enabled = true;
    compass_dial_needle_colours(window, dial_item);
    compass_dial_text_style(window, number_item);
    widget_show_thumb(pad, false);
    widget_set_ranges(pad, -1, 1, -1, 1, Notify::never);
    // This hook copies the callback because the next one moves it away; in the other order it
    // would hold an empty function.
    widget_on_step(pad, [on_change](Widget, int steps) { compass_dial_on_step(steps, on_change); });
    widget_on_action(pad, [on_change = std::move(on_change)](Widget self) { compass_dial_on_change(self, on_change); });
    widget_on_postdraw(pad, compass_dial_on_draw);
    widget_show(pad, true);
    return true;
}

void compass_dial_destroy() {
    widget_destroy(dial.pad);
}

void compass_dial_set(int angle) {
    dial.angle = angle;
    widget_draw(dial.pad);
}

void compass_dial_enable(bool on) {
    dial.enabled = on;
    widget_enable(dial.pad, on);
}

// An item without colours leaves the former ones, while the text style below drops the font, and
// with it the number.
void compass_dial_needle_colours(WindowId window, int item) {
    if (const auto colours = itf_item_colours(window, item)) {
        dial.needle_outline = colours->text;
        dial.needle_centre = colours->background;
    }
}

void compass_dial_text_style(WindowId window, int item) {
    const auto colours = itf_item_colours(window, item);
    dial.number_font = colours ? itf_item_font(window, item) : nullptr;
    dial.number_colour = colours ? colours->text : 0;
}

int compass_dial_stepped(int angle, int steps) {
    constexpr int turn = 360;
    if (std::abs(steps) >= WIDGET_STEPS_TO_END)
        return steps < 0 ? 0 : turn - 1;
    // The remainder keeps the sign in C++, hence the second turn: 5 less 10 gives -5, then 355.
    return ((angle + steps) % turn + turn) % turn;
}

double compass_dial_angle(Widget pad) {
    const double x = widget_x_value(pad), y = widget_y_value(pad);
    double angle = 0;
    // Handled apart because the general formula would give 360, not 0, for a point due right. The
    // exact centre also counts as 0.
    if (y == 0) {
        angle = x < 0 ? 180 : 0;
    } else if (x == 0) {
        angle = y < 0 ? 90 : 270;
    } else {
        const double clockwise = std::atan2(y, x) * degrees_per_radian;
        // Since y grows downwards, atan2 runs clockwise: (1, -1) gives -45 and so 45, (1, 1) gives
        // 45 and so 315.
        angle = clockwise < 0 ? -clockwise : 360 - clockwise;
    }
    // Half a step is added to round to the nearest multiple, and the fold at 360 comes before the
    // floor, so 353 snaps to 0 and not to 360.
    if (evt_key_ctrl())
        angle = std::floor(std::fmod(angle + snap_degrees / 2, 360) / snap_degrees) * snap_degrees;
    return angle;
}

void compass_dial_draw_value(Widget pad, int value) {
    if (!pad || !dial.enabled || !dial.number_font)
        return;
    const Rect box = widget_box(pad);
    const std::string text = std::to_string(value);
    const int width = gfx_text_width(text, dial.number_font), height = dial.number_font->height;
    win_set_port(widget_window(pad));
    gfx_move_to(box.x + box.width / 2 - width / 2, box.y + box.width / 2 + height / 3);
    gfx_set_colour(dial.number_colour);
    gfx_draw_text(text, dial.number_font, width, height, TextAlign::centre, false);
}

void compass_dial_draw_needle(Widget pad, int tip_angle, int base_angle) {
    if (!pad || !dial.enabled)
        return;
    const Rect box = widget_box(pad);
    const int radius = box.width / 2;
    const Point centre = box.origin() + Point{radius, radius};
    const Point half_base = polar(box.width / 10, base_angle);
    // A tip beyond the face would not be wiped out by the next drawing.
    const Point reach = centre + polar(radius, tip_angle);
    // Only the right and bottom need a limit: the centre less the radius is still inside the box.
    const Point tip{std::min(reach.x, box.right() - 1), std::min(reach.y, box.bottom() - 1)};

    win_set_port(widget_window(pad));
    gfx_set_colour(dial.needle_outline);
    gfx_move_to(centre);
    for (const Point corner : {centre + half_base, tip, centre - half_base, centre})
        gfx_line_to(corner.x, corner.y);
    gfx_set_colour(dial.needle_centre);
    // The outline's last corner brought the pen back to the centre, where this line starts.
    gfx_line_to(tip.x, tip.y);
}
