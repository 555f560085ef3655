/*
 * Shows a row of coloured buttons, one for each leaf that fits, and makes the pressed one's leaf
 * the selected node. medit_tree_build may be called again at any time: it creates buttons anew
 * only for another window or another count, and otherwise repaints those that are there. A button
 * knows its leaf by position alone, so both the painting and the click collect the leaves afresh.
 */
#include "materials/editing/tree_view.h"

#include "scene/material/current.h"
#include "toolkit/controls/item_controls.h"
#include "toolkit/interface/windows.h"
#include "toolkit/widgets/mouse.h"
#include "workbench/palette/palettes.h"

#include <algorithm>

namespace {

constexpr int item_area = 8000, item_button_look = 8001;
constexpr int leaf_buttons_max = 10;

struct {
    WindowId host = WindowId::none;
    std::vector<Widget> buttons; ///< In the order of the leaves.
} state;

// Empty when there is no material or when the remembered leaf lies beyond the buttons shown, as a
// tree may have more leaves than fit.
Widget selected_button() {
    const Material* material = material_cur_record();
    const bool shown = material && material->leaf_sel >= 0 && material->leaf_sel < std::ssize(state.buttons);
    return shown ? state.buttons[material->leaf_sel] : Widget();
}

void paint(Widget button, RgbColour colour) {
    // The first change is not drawn, so that the button is redrawn once, with both images in the
    // new colour.
    widget_set_replace_colour(button, to_pixel(colour), ImageSlot::normal, Redraw::never);
    widget_set_replace_colour(button, to_pixel(colour), ImageSlot::pressed, Redraw::always);
}

void medit_tree_click(int leaf) {
    Material* material = material_cur_record();
    const std::vector<LeafNode*> leaves = medit_tree_collect(LayerKinds::user).leaves;
    if (leaf >= std::ssize(leaves) || leaf == material->leaf_sel)
        return;
    material->leaf_sel = leaf;
    material_node_select(leaves[leaf]);
    palette_follow_node(true);
}

/// Centred in the area: one gap between two buttons, and two at each end.
void create_buttons(const Rect& area, Size size, int count) {
    // Count minus one gaps between the buttons and four at the ends make count + 3. Four buttons
    // of 30 in an area of 200 leave 80, so the gap is 11, the first button starts at 22, and the
    // remainder falls to the right.
    const int gap = (area.width - size.width * count) / (count + 3);
    const int top = area.y + std::max(0, (area.height - size.height) / 2);
    for (int leaf = 0; leaf < count; ++leaf) {
        const int left = area.x + 2 * gap + leaf * (size.width + gap);
        const Widget button =
            widget_create(WidgetType::button, itf_window(state.host), left, top, size.width, size.height);
        widget_enable(button, true);
        itf_item_apply_images(state.host, item_button_look, button);
        widget_set_sticky(button, true);
        widget_on_action(button, [leaf](Widget) { medit_tree_click(leaf); });
        // Membership is entered on both sides, so that a press of either button releases the
        // other.
        for (const Widget other : state.buttons) {
            widget_group_add(button, other);
            widget_group_add(other, button);
        }
        state.buttons.push_back(button);
    }
}

} // namespace

void medit_tree_build(WindowId host) {
    const auto area = itf_item_box(host, item_area);
    const auto size = itf_widget_size(itf_item_widget(host, item_button_look));
    if (!area || !size || size->width <= 0)
        return;
    const std::vector<LeafNode*> leaves = medit_tree_collect(LayerKinds::user).leaves;
    // An area narrower than one button gives 0, and no buttons are made.
    const int fitting = std::clamp(area->width / size->width, 0, leaf_buttons_max);
    const int count = std::min(static_cast<int>(leaves.size()), fitting);
    if (host != state.host || count != std::ssize(state.buttons)) {
        // Comes before the host changes, because the old buttons are erased in the background
        // colour of their own window.
        medit_tree_close();
        state.host = host;
        create_buttons(*area, *size, count);
    }
    for (int leaf = 0; leaf < count; ++leaf) {
        paint(state.buttons[leaf], leaves[leaf]->block.diffuse);
        widget_show(state.buttons[leaf], true);
    }

    // A press that is under way stays with its own widget.
    const Widget hot = widget_hot();
    widget_set_pressed(selected_button());
    widget_set_hot(hot);
}

void medit_tree_close() {
    // Set before the buttons go, so that their places are filled with the window's background.
    widget_set_erase_colour(itf_background(state.host).value_or(WIN_BACKGROUND));
    for (const Widget button : state.buttons)
        widget_destroy(button);
    state.buttons.clear();
}

void medit_tree_leaf_colour(RgbColour colour) {
    paint(selected_button(), colour);
}
