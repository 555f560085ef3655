#include "toolkit/dialogs/kit.h"

#include "toolkit/controls/item_controls.h"
#include "toolkit/hooks.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/timers.h"
#include "toolkit/window/events.h"

#include <map>

namespace {

std::map<WindowId, ToolWindow*> active_before;

} // namespace

bool dialog_open_window(WindowId window, ItfCallbacks callbacks, EventCallback on_key) {
    ToolWindow* active = win_active();
    if (!itf_open(window, std::move(callbacks)))
        return false;
    active_before[window] = active;
    itf_on_event(window, std::move(on_key));
    win_to_front(itf_window(window));
    return true;
}

bool dialog_close_window(WindowId window) {
    if (!itf_close(window))
        return false;
    if (!win_active())
        win_activate(active_before[window]);
    return true;
}

void dialog_add_line(WindowId window, int item, std::string_view text) {
    const Widget line = itf_item_control(window, item, WidgetType::list, text);
    widget_set_transparent_text(line, true);
    widget_show(line, true);
}

void dialog_add_button(WindowId window, int item, std::function<void()> on_click) {
    const Widget button = itf_item_control(window, item, WidgetType::picture);
    widget_on_click(button, [action = std::move(on_click)](Widget) { action(); });
    widget_set_transparent_text(button, true);
    widget_show(button, true);
}

void dialog_run_while(const std::function<bool()>& condition) {
    while (condition()) {
        widget_poll_mouse();
        timers_run();
        if (condition())
            evt_wait();
    }
}

bool dialog_key_is_stop(EvtCode key) {
    return !toolkit_hooks().app_key_handler(key) && key == EVT_ESCAPE;
}
