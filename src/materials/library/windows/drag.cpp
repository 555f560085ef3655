#include "materials/library/windows/drag.h"

#include "foundation/folders.h"
#include "foundation/message_ids.h"
#include "imagefiles/preview_codec.h"
#include "materials/library/windows/drop.h"
#include "materials/library/windows/thumbnails.h"
#include "platform/windows.h"
#include "scene/shader/catalogue.h"
#include "scene/shader/shader_files.h"
#include "scene/stage/reorder.h"
#include "toolkit/controls/popup_list.h"
#include "toolkit/dialogs/dialogs.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/window/events.h"
#include "toolkit/window/window.h"

#include <algorithm>
#include <utility>

namespace {

struct {
    std::optional<int> pressed_item; ///< Only while a drag runs.
    std::optional<Rect> frame;
} state;

void frame_move(std::optional<Rect> frame) {
    if (frame == state.frame)
        return;
    for (const auto& outline : {std::exchange(state.frame, frame), frame})
        if (outline)
            platform::toggle_rubber_band(*outline);
}

/// Makes the window under the mouse the active one, if it takes shaders. Serves events, which may end the drag.
std::optional<DropPlace> follow_mouse() {
    ToolWindow* window = win_under_mouse();
    const Point mouse = evt_mouse_main();
    if (!state.pressed_item)
        return std::nullopt;
    frame_move(rect_at(mouse - Point{prw_icon_side / 2, prw_icon_side / 2}, {prw_icon_side, prw_icon_side}));
    if (!win_is_open(window) || !(win_flags(window) & WIN_ACCEPTS_PREVIEWS))
        return DropPlace{};
    win_activate(window);
    return window == win_active() ? DropPlace{window, evt_mouse_in(window)} : DropPlace{};
}

/// Each selected shader moves by the offset, as far as the category's ends allow; the others keep their order.
void move_selection(int offset) {
    std::vector<ShaderItem>& items = catalogue_current_category()->items;
    std::vector<int> selection = browser_selection();
    if (offset > 0)
        std::ranges::reverse(selection);
    // Shaders that pile up at an end must not overtake each other there.
    int low = 0, high = static_cast<int>(items.size()) - 1;
    for (const int from : selection) {
        const int to = std::clamp(from + offset, low, high);
        list_move(std::span(items), from, to);
        if (offset > 0)
            high = to - 1;
        else
            low = to + 1;
    }
    catalogue().modified = true;
    browser_show_items(browser_first_visible());
}

void browser_delete_confirmed(const ShaderCategory& asked_about, const std::vector<int>& selection,
                              DialogAnswer answer) {
    browser_trash_light(false);
    browser_bring_forward();
    if (answer != DialogAnswer::accept || !folder_shaders())
        return;
    ShaderCategory* category = catalogue_current_category();
    if (!category || *category != asked_about)
        return;
    for (const ShaderItem& item : category_take_items(*category, selection))
        shader_files_delete(item.file_name);
    browser_catalogue_changed();
    browser_show_items(0);
}

void drop_in_browser(int pressed_item, Point point) {
    if (browser_trash_at(point)) {
        const auto confirmed =
            std::bind_front(browser_delete_confirmed, *catalogue_current_category(), browser_selection());
        browser_trash_light(message_dialog({.message = Msg::ask_delete_shaders, .on_answer = confirmed}));
    } else if (const auto target = browser_item_at(point); target && *target != pressed_item) {
        move_selection(*target - pressed_item);
    }
}

void browser_drag_release(Widget) {
    widget_set_mouse_hook({});
    const auto place = follow_mouse();
    if (!place)
        return;
    const int pressed_item = *state.pressed_item;
    browser_drag_cancel();
    if (place->window == browser_window())
        drop_in_browser(pressed_item, place->point);
    else
        browser_drop(pressed_item, *place);
}

} // namespace

void browser_drag_start(int item) {
    state.pressed_item = item;
    widget_set_mouse_hook(browser_drag_release);
    list_autoscroll_reset();
}

void browser_drag_motion() {
    const auto place = state.pressed_item ? follow_mouse() : std::nullopt;
    if (!place)
        return;
    const bool in_browser = place->window == browser_window();
    browser_trash_light(in_browser && browser_trash_at(place->point));
    if (in_browser)
        browser_page_button_at(place->point);
    browser_drag_over(*place);
}

void browser_drag_cancel() {
    if (!std::exchange(state.pressed_item, std::nullopt))
        return;
    widget_set_mouse_hook({});
    frame_move(std::nullopt);
    browser_trash_light(false);
    browser_drag_over({});
}
