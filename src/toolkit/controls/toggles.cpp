/*
 * Keeps a list of options and works their check buttons and labels by group and value. A press
 * runs the button's action, which holds its own copy of the entry and calls back unless the quiet
 * flag is set. The other functions collect copies of the matching entries first; the handles in
 * them name the same widgets. Whether an option is on is known only to its button.
 */
#include "toolkit/controls/toggles.h"

#include "foundation/errors.h"
#include "foundation/messages.h"
#include "toolkit/controls/item_controls.h"
#include "toolkit/widgets/mouse.h"

#include <vector>

namespace {

struct ToggleEntry {
    int group = 0, value = 0;
    ToggleCallback callback;
    Widget label, check;

    // TOGGLE_ALL is -1, so that number cannot single out one option.
    bool matches(int wanted_group, int wanted_value) const {
        return group == wanted_group && (wanted_value == TOGGLE_ALL || value == wanted_value);
    }
};

std::vector<ToggleEntry> toggles;
bool quiet = false;

/// Copies, since a callback may add and remove options.
std::vector<ToggleEntry> options(int group, int value) {
    std::vector<ToggleEntry> found;
    for (const ToggleEntry& entry : toggles)
        if (entry.matches(group, value))
            found.push_back(entry);
    return found;
}

// Reads the state from the button, so it must run after the press has taken effect.
void toggle_on_action(const ToggleEntry& entry) {
    if (entry.callback && !toggles_quiet())
        entry.callback(entry.value, widget_is_pressed(entry.check));
}

Widget create_part(WindowId window, int item, WidgetType type, ItemText text) {
    const Widget widget = item >= 0 ? itf_item_control(window, item, type, text) : Widget();
    widget_set_transparent_text(widget, true);
    widget_show(widget, true);
    return widget;
}

} // namespace

bool& toggles_quiet() {
    return quiet;
}

void toggle_init() {
    toggles.clear();
}

void toggle_add(int group, int value, WindowId window, int label_item, int check_item, std::optional<Msg> label,
                ToggleCallback callback) {
    // Entries that have lost both widgets go before the count, so that closed windows do not use
    // up the limit.
    std::erase_if(toggles, [](const ToggleEntry& entry) { return !entry.label && !entry.check; });
    if (toggles.size() == MAX_TOGGLES)
        err_fatal("MAX_TOGGLES too small");

    ToggleEntry entry{group, value, std::move(callback)};
    entry.label = label ? create_part(window, label_item, WidgetType::label, msg_text(*label))
                        : create_part(window, label_item, WidgetType::label, std::nullopt);
    entry.check = create_part(window, check_item, WidgetType::button, std::nullopt);
    // The entry is copied here once its handles are set and before it is moved into the list.
    widget_on_action(entry.check, [entry](Widget) { toggle_on_action(entry); });
    toggles.push_back(std::move(entry));
}

void toggle_group_exclusive(int group) {
    const auto members = options(group, TOGGLE_ALL);
    // Joins every pair in both directions: three options make nine calls. An option added later
    // needs another call.
    for (const ToggleEntry& one : members)
        for (const ToggleEntry& other : members)
            widget_group_add(one.check, other.check);
}

void toggle_set(int group, int value, bool on, ToggleNotify notify) {
    for (const ToggleEntry& entry : options(group, value)) {
        if (!on) {
            widget_release(entry.check);
        } else if (widget_is_pressed(entry.check)) {
            // No press takes place here, so the callback is run directly.
            if (notify == ToggleNotify::always)
                toggle_on_action(entry);
        } else if (notify == ToggleNotify::never) {
            if (widget_is_enabled(entry.check))
                widget_show_pressed(entry.check);
        } else {
            // Here the callback comes through the button's own action.
            widget_trigger(entry.check);
        }
    }
}

void toggle_enable(int group, int value, bool on) {
    for (const ToggleEntry& entry : options(group, value)) {
        widget_enable(entry.check, on);
        widget_enable(entry.label, on);
    }
}

void toggle_remove(int group, int value) {
    for (const ToggleEntry& entry : options(group, value)) {
        widget_destroy(entry.check);
        widget_destroy(entry.label);
    }
    std::erase_if(toggles, [&](const ToggleEntry& entry) { return entry.matches(group, value); });
}
