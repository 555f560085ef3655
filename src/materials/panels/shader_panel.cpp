/*
 * Opens a shader's panel as a palette window and takes it down again. Opening first writes the
 * shader's size into the interface's window description, then creates the window, its controls,
 * the colour picker and the layers band, and finally fills the controls from the material's tree.
 * The document and window on show are kept in one shared state, which the building steps read, so
 * it is set before they run. Closing clears the document there first.
 */
#include "materials/panels/shader_panel.h"

#include "materials/colour/colour_picker.h"
#include "materials/layers/layers_button.h"
#include "materials/panels/node_controls.h"
#include "materials/panels/propagation.h"
#include "scene/material/current.h"
#include "scene/shader/custom_picker.h"
#include "workbench/menus/command_sets.h"
#include "workbench/palette/palette_window.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int picker_item_count = 50;
/// In pixels; far more than any screen, and little enough to allocate.
constexpr int largest_panel = 4096;
/// Room for the colour picker and the layers band, which older shaders did not plan for.
constexpr int narrowest_older_panel = 320;

struct {
    ShaderDoc* shader_panel_doc = nullptr;
    WindowId window = WindowId::none;
} state;

// Ids from 0 up to, but not including, shader_panel_default name a numbered window; any id outside
// that range, other than the default itself, gives none.
WindowId window_of(const ShaderDoc& doc) {
    if (doc.panel_id == shader_panel_default)
        return WindowId::default_shader_panel;
    return doc.panel_id >= 0 && doc.panel_id < shader_panel_default ? shader_panel_window(doc.panel_id)
                                                                    : WindowId::none;
}

Size size_of(const ShaderDoc& doc) {
    return {std::clamp(doc.window.w, 1, largest_panel), std::clamp(doc.window.h, 1, largest_panel)};
}

// The sign test comes first and the width is subtracted, not added, so huge numbers from a shader
// cannot overflow. On a panel 300 wide, a control 50 wide fits at x = 250 but not at 251.
bool lies_on_panel(const ShaderDoc& doc, const ShaderRect& rect) {
    const Size size = size_of(doc);
    return std::min({rect.x, rect.y, rect.w, rect.h}) >= 0 && rect.x <= size.width - rect.w &&
           rect.y <= size.height - rect.h;
}

/// Descriptions outlast their windows, so this also undoes what the shader before has left there.
void describe_window(WindowId window, const ShaderDoc& doc) {
    ItfWindow* description = itf_find(window);
    if (!description)
        return;
    const Size size = size_of(doc);
    if (doc.panel_id == shader_panel_default) {
        description->base_size = size;
        description->position = {doc.window.x, doc.window.y};
        description->images.clear();
        if (doc.background)
            itf_image_append(*description, doc.background, {});
    } else if (description->images.empty()) { // No picture of the interface's own settles its size.
        description->base_size = {std::max(size.width, narrowest_older_panel), size.height};
    }
    layers_button_layout(window);
}

// Needs a current material, whose custom picker it reads. The shift is worked out once, before the
// loop, because the area it is measured from is itself among the items moved.
void open_colour_picker(ShaderDoc& doc) {
    const Point shift =
        Point{doc.picker.x, doc.picker.y} - itf_item_position(state.window, picker_item_area).value_or(Point{});
    for (int item = picker_item_area; item < picker_item_area + picker_item_count; ++item)
        if (const auto position = itf_item_position(state.window, item))
            itf_item_move(state.window, item, *position + shift);

    const std::shared_ptr<CustomPicker>& custom = material_cur_record()->picker;
    colour_picker_host(state.window);
    colour_picker_use_custom(custom != nullptr);
    custom_picker_select(custom);
    // The callback holds a reference to the document, so it must be cleared before the document
    // goes; shader_panel_close does that.
    colour_picker_callback([&doc](RgbColour colour) { shader_colour_picked(doc, colour); });
    colour_picker_open();
}

void shader_panel_build(ShaderDoc& doc) {
    colour_picker_close();
    ShaderNode* shader_first_picker = nullptr;
    for (const auto& node : doc.nodes) {
        if (lies_on_panel(doc, node->rect))
            shader_control_create(state.window, doc, *node);
        // Asked after the creation above, so that a control made in this same pass counts. The
        // earliest such picker in node order wins, and it is selected only once the colour picker
        // is open.
        if (!shader_first_picker && node->kind == ShaderNodeKind::picker && node_control(*node))
            shader_first_picker = node.get();
    }
    if (lies_on_panel(doc, doc.picker))
        open_colour_picker(doc);
    if (shader_first_picker)
        shader_swatch_select(doc, *shader_first_picker);
}

bool shader_panel_open(ShaderDoc& doc) {
    const WindowId window = window_of(doc);
    describe_window(window, doc);
    if (!palette_window_open(
            {.id = PaletteId::shader_panel, .window = window, .close_box = [](ToolWindow*) { shader_panel_close(); }}))
        return false;
    // Set only when the window has opened, so a failure leaves no document for shader_panel_close
    // to act on.
    state = {&doc, window};
    shader_panel_build(doc);
    layers_button_create(window);
    layers_button_update();
    return true;
}

} // namespace

void shader_panel_open_current() {
    const Material* material = material_cur_record();
    if (!material || !material->shader)
        return;
    if (material->shader.get() == state.shader_panel_doc) {
        palette_set_title(itf_window(state.window)); // The material may have been renamed.
        return;
    }
    palette_close();
    ShaderDoc& doc = *material->shader;
    if (doc.panel_id == shader_panel_none) {
        palette_open(PaletteId::material_colour);
    } else if (shader_panel_open(doc)) {
        palette_set_title(itf_window(state.window));
        commands_enable_normal();
        // Comes last because it shows its values in controls that must exist by then.
        shader_refresh(doc);
    }
}

void shader_panel_close() {
    // Emptied before anything is torn down, so a nested or repeated call returns at once. The
    // window id stays, as it is needed below.
    ShaderDoc* doc = std::exchange(state.shader_panel_doc, nullptr);
    if (!doc)
        return;
    doc->shader_selected_picker = nullptr;
    colour_picker_close();
    colour_picker_callback({});
    layers_button_destroy();
    palette_window_close(state.window);
    node_widgets_forget();
}

void shader_panel_close_doc(ShaderDoc& doc) {
    if (&doc == state.shader_panel_doc)
        shader_panel_close();
}
