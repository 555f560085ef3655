/*
 * Carries a drag of the selected shaders from the press to the release. The start stores the
 * pressed item, makes its icon and sets a mouse hook for the release; each poll then moves the
 * icon and passes the place under the mouse to browser_drag_over. The release ends the drag first
 * and acts afterwards: inside the browser it reorders, or asks about deletion over the trash, and
 * elsewhere browser_drop takes over. state.pressed_item tells whether a drag runs, and it is
 * tested again after calls that may serve events.
 */
#include "materials/library/windows/drag.h"

#include "foundation/folders.h"
#include "foundation/message_ids.h"
#include "foundation/messages.h"
#include "foundation/text/strings.h"
#include "imagefiles/preview_codec.h"
#include "materials/library/windows/drop.h"
#include "materials/library/windows/thumbnails.h"
#include "platform/windows.h"
#include "scene/material/material.h"
#include "scene/shader/catalogue.h"
#include "scene/shader/shader_files.h"
#include "scene/stage/reorder.h"
#include "toolkit/controls/popup_list.h"
#include "toolkit/dialogs/dialogs.h"
#include "toolkit/interface/description.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/window/events.h"
#include "toolkit/window/window.h"

#include <algorithm>
#include <utility>

namespace {

struct {
    std::optional<int> pressed_item;       ///< Only while a drag runs.
    std::optional<platform::Surface> icon; ///< Until it is shown under the pointer.
} state;

/// The pressed shader's icon, centred on the mouse.
void icon_follow(Point mouse) {
    const Point corner = mouse - Point{prw_icon_side / 2, prw_icon_side / 2};
    // The exchange empties the icon, so that the first call shows the picture and later ones just
    // move it.
    if (state.icon)
        platform::dragged_picture_show(*std::exchange(state.icon, std::nullopt), corner);
    else
        platform::dragged_picture_move(corner);
}

// Nullopt means that the item lies outside the current category. An icon that cannot be loaded
// still gives a surface, in the background colour.
std::optional<platform::Surface> icon_of(int item) {
    const ShaderCategory* category = catalogue_current_category();
    if (!category || item < 0 || item >= std::ssize(category->items))
        return std::nullopt;
    const auto icon = browser_icon(folder_get(FolderKind::shaders).path, category->items[item].file_name);
    platform::Surface surface({prw_icon_side, prw_icon_side},
                              itf_background(WindowId::shader_browser).value_or(WIN_BACKGROUND));
    // Copies no more than both pictures hold, so a smaller icon leaves background at the right and
    // below, and a larger one is cut off. The mask keeps the lower 24 bits of each pixel.
    if (icon)
        for (int y = 0; y < std::min(icon->height, surface.height); ++y)
            for (int x = 0; x < std::min(icon->width, surface.width); ++x)
                surface.row(y)[x] = icon->at(x, y) & 0xFFFFFF;
    return surface;
}

/// Makes the window under the mouse the active one, if it takes shaders. Serves events, which may end the drag.
std::optional<DropPlace> follow_mouse() {
    ToolWindow* window = win_under_mouse();
    const Point mouse = evt_mouse_main();
    // Tested after the calls above, because they may have ended the drag. Callers must tell the
    // two empty results apart: nullopt means that no drag runs any more, a DropPlace without a
    // window that it runs over something that takes no shaders.
    if (!state.pressed_item)
        return std::nullopt;
    icon_follow(mouse);
    if (!win_is_open(window) || !(win_flags(window) & WIN_ACCEPTS_PREVIEWS))
        return DropPlace{};
    win_activate(window);
    // Activation may not succeed, so the window counts as a place only if it really is the active
    // one now.
    return window == win_active() ? DropPlace{window, evt_mouse_in(window)} : DropPlace{};
}

/// Each selected shader moves by the offset, as far as the category's ends allow; the others keep their order.
void move_selection(int offset) {
    std::vector<ShaderItem>& items = catalogue_current_category()->items;
    // In ascending order, as it comes from a set. For a move towards the end it is reversed, so
    // that each shader moves before those in front of it and the indices still to be handled stay
    // right.
    std::vector<int> selection = browser_selection();
    if (offset > 0)
        std::ranges::reverse(selection);
    // Shaders that pile up at an end must not overtake each other there.
    int low = 0, high = static_cast<int>(items.size()) - 1;
    // Items 1 and 2 moved by -2: item 1 is held at 0 and `low` becomes 1, so item 2 goes to 1 and
    // stays behind it.
    for (const int from : selection) {
        const int to = std::clamp(from + offset, low, high);
        list_move(std::span(items), from, to);
        if (offset > 0)
            high = to - 1;
        else
            low = to + 1;
    }
    catalogue().modified = true;
    // Draws the same page again and clears the selection, whose indices no longer fit the new
    // order.
    browser_show_items(browser_first_visible());
}

// The category and the selection are copies from the time of the question. The lamp goes out and
// the browser comes forward whatever the answer is.
void browser_delete_confirmed(const ShaderCategory& asked_about, const std::vector<int>& selection,
                              DialogAnswer answer) {
    browser_trash_light(false);
    browser_bring_forward();
    if (answer != DialogAnswer::accept || !folder_shaders())
        return;
    ShaderCategory* category = catalogue_current_category();
    // The selection consists of indices, which mean the same shaders only as long as the category
    // equals the copy.
    if (!category || *category != asked_about)
        return;
    // The entries leave the catalogue first, and their files are then deleted by the names in the
    // entries taken out.
    for (const ShaderItem& item : category_take_items(*category, selection))
        shader_files_delete(item.file_name);
    browser_catalogue_changed();
    browser_show_items(0);
}

/// The materials of the open scene that take one of the shaders, as the question names them: empty for none.
std::string materials_using(const ShaderCategory& category, const std::vector<int>& selection) {
    constexpr std::size_t names_shown = 3;
    const auto uses_one = [&](const Material& material) {
        return std::ranges::any_of(selection, [&](int index) {
            return index < std::ssize(category.items) &&
                   util_str_iequal(material.shader_file, category.items[index].file_name);
        });
    };
    std::vector<std::string> names;
    for (const Material& material : material_table())
        if (uses_one(material))
            names.push_back(!material.name.empty()
                                ? material.name
                                : text_format("%s %d", msg_text(Msg::material_stem), names.size() + 1));
    std::string shown;
    for (std::size_t index = 0; index < std::min(names.size(), names_shown); ++index)
        shown += (index > 0 ? ", " : "") + names[index];
    // With five names, the first three are shown and 2 is passed as the number of the others.
    if (names.size() > names_shown)
        return msg_format(Msg::names_and_more, shown, static_cast<int>(names.size() - names_shown));
    return shown;
}

void drop_in_browser(int pressed_item, Point point) {
    if (browser_trash_at(point)) {
        const ShaderCategory& category = *catalogue_current_category();
        const std::vector<int> selection = browser_selection();
        std::string users = materials_using(category, selection);
        // Binds copies, because the answer comes later, when the reference to the category may no
        // longer hold.
        const auto confirmed = std::bind_front(browser_delete_confirmed, category, selection);
        // Chosen before `users` is moved into the dialog, after which its content can't be relied
        // on.
        const Msg question = users.empty() ? Msg::ask_delete_shaders : Msg::ask_delete_used_shaders;
        // The files go for good, so Enter keeps them: it may have been meant for a window behind.
        browser_trash_light(message_dialog({.message = question,
                                            .message_argument = std::move(users),
                                            .enter = DialogAnswer::refuse,
                                            .on_answer = confirmed}));
    } else if (const auto target = browser_item_at(point); target && *target != pressed_item) {
        // The whole selection moves by the distance of the pressed shader: item 3 dropped on item
        // 7 gives +4. A drop on the pressed item itself changes nothing.
        move_selection(*target - pressed_item);
    }
}

void browser_drag_release(Widget) {
    widget_set_mouse_hook({});
    const auto place = follow_mouse();
    if (!place)
        return;
    // Copied before browser_drag_cancel resets it. The drag is over before the drop is carried
    // out, so a dialog or a redraw caused by the drop meets no running drag.
    const int pressed_item = *state.pressed_item;
    browser_drag_cancel();
    if (place->window == browser_window())
        drop_in_browser(pressed_item, place->point);
    else
        browser_drop(pressed_item, *place);
}

} // namespace

// The item is an index into the category, not a cell, so it stays right when pages turn during the
// drag. The icon is made here but shown at the first poll.
void browser_drag_start(int item) {
    state.pressed_item = item;
    state.icon = icon_of(item);
    widget_set_mouse_hook(browser_drag_release);
    list_autoscroll_reset();
}

void browser_drag_motion() {
    // After a cancelled drag the icon may still be held and polled; nothing happens then, and no
    // window is activated.
    const auto place = state.pressed_item ? follow_mouse() : std::nullopt;
    if (!place)
        return;
    const bool in_browser = place->window == browser_window();
    browser_trash_light(in_browser && browser_trash_at(place->point));
    // Resting on a page button turns pages, which lets the selection be dragged to a place on
    // another page.
    if (in_browser)
        browser_page_button_at(place->point);
    browser_drag_over(*place);
}

void browser_drag_cancel() {
    // Does nothing unless a drag runs, so callers such as browser_show_items need not ask first.
    // The item is cleared before the rest, so a nested call returns here.
    if (!std::exchange(state.pressed_item, std::nullopt))
        return;
    widget_set_mouse_hook({});
    state.icon.reset();
    platform::dragged_picture_hide();
    browser_trash_light(false);
    // An empty place has no target, which puts out the highlights of material and category.
    browser_drag_over({});
}
