#include "toolkit/window/tips.h"

#include "foundation/messages.h"
#include "platform/windows.h"
#include "system/machine.h"
#include "toolkit/dialogs/status_bar.h"
#include "toolkit/widgets/widget.h"
#include "toolkit/window/events.h"
#include "toolkit/window/internal.h"

#include <algorithm>
#include <optional>

namespace {

/// What a tip belongs to: a widget, or a box of a window's title bar.
struct Target {
    platform::WindowHandle window{};
    platform::WindowPart part{};
    Widget widget;
    std::string text;

    bool same(const Target& other) const {
        return window == other.window && part == other.part && widget == other.widget;
    }
};

struct {
    Point pointer{-1, -1};
    std::optional<Target> target; ///< None while the pointer is off the work area.
    std::int64_t resting_since_ms = 0;
    bool shown = false;
    bool put_away = false;
} tips;

struct BoxTip {
    platform::WindowPart part;
    Help tip;
};

/// The boxes that the toolkit draws in every title bar.
constexpr BoxTip box_tips[] = {
    {platform::WindowPart::close_box, Help::tip_close_box},
    {platform::WindowPart::zoom_box, Help::tip_zoom_box},
};

/// Nothing has a tip in a window that lies under a modal one, which nothing there answers.
bool out_of_reach(platform::WindowHandle handle) {
    const ToolWindow* active = win_active();
    return active && active->modal && win_of_handle(handle) != active;
}

std::optional<Target> target_at(Point pointer) {
    const auto [handle, part] = platform::window_part_at(pointer);
    if (out_of_reach(handle))
        return std::nullopt;
    if (const auto box = std::ranges::find(box_tips, part, &BoxTip::part); box != std::end(box_tips))
        return Target{handle, part, {}, msg_format_help(box->tip)};
    ToolWindow* window = part == platform::WindowPart::client ? win_of_handle(handle) : nullptr;
    if (!window)
        return std::nullopt;
    const Widget widget = widget_with_tip_at(window, evt_mouse_in(window));
    const std::optional<Msg> tip = widget_tip(widget);
    return tip ? std::optional(Target{handle, part, widget, msg_text(*tip)}) : std::nullopt;
}

void hide() {
    if (std::exchange(tips.shown, false))
        platform::hide_tip();
}

void show(const Target& target) {
    platform::show_tip(tips.pointer, target.text);
    tips.shown = true;
    msg_buffer() = target.text;
    status_message({.temporary = true});
}

} // namespace

void tips_follow_pointer(Point pointer, bool button_down) {
    if (button_down)
        tips_put_away();
    if (pointer != std::exchange(tips.pointer, pointer)) {
        const std::optional<Target> target = target_at(pointer);
        if (!target || !tips.target || !target->same(*tips.target)) {
            hide();
            tips.target = target;
            tips.resting_since_ms = sys::clock_ms();
            tips.put_away = false;
        }
    }
    // A question may have opened over the target while the pointer rested.
    if (tips.target && out_of_reach(tips.target->window))
        tips_put_away();
    if (tips.target && !tips.shown && !tips.put_away && sys::clock_ms() - tips.resting_since_ms >= TIP_DELAY_MS)
        show(*tips.target);
}

void tips_put_away() {
    hide();
    tips.put_away = true;
}

void tips_pointer_left() {
    hide();
    tips.target.reset();
    tips.put_away = false;
}
