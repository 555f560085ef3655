#include "shell/app/clipboard.h"

#include "platform/desktop.h"
#include "scene/material/current.h"
#include "scene/material/material.h"
#include "scene/material/prop_tree.h"
#include "scene/shader/attach.h"
#include "toolkit/widgets/text/editing.h"
#include "toolkit/window/cursors.h"
#include "workbench/view/frame_outline.h"
#include "workbench/view/preview_window.h"
#include "workbench/view/tools.h"

namespace {

enum class Held { nothing, text, material };

struct Surface {
    PropTree tree;
    std::string shader_file, shader_title;
};

struct {
    Held held = Held::nothing;
    Surface surface;
} state;

Material* material_with_tree() {
    return material_cur_tree() ? material_cur_record() : nullptr;
}

/// False when there was no material to copy.
bool copy_material() {
    state.held = tool_current() == ViewTool::material ? Held::material : Held::nothing;
    const Material* material = material_with_tree();
    if (state.held != Held::material || !material)
        return false;
    state.surface = {prop_copy_tree(material->tree.get(), TreePart::shader), material->shader_file,
                     material->shader_title};
    return true;
}

/// Gives the current material another surface, in a way that Cancel undoes.
void dress(const Surface& surface) {
    Material* material = material_with_tree();
    if (!material || !surface.tree)
        return;
    // Under another tool's palette the change would re-shade that palette's pixels, and lose its snapshot.
    tool_material_select();
    material_snapshot_take();
    prop_tree_replace(prop_copy_tree(surface.tree.get(), TreePart::shader), TreePart::shader);
    material->shader_file = surface.shader_file;
    material->shader_title = surface.shader_title;
    traite_block_map(*material);
    tool_material_follow();
}

Surface plain_grey() {
    return {prop_leaf_plain_grey()};
}

} // namespace

void clipboard_cut() {
    if (item_cut())
        state.held = Held::text;
    else if (copy_material())
        dress(plain_grey());
}

void clipboard_copy() {
    if (item_copy())
        state.held = Held::text;
    else
        copy_material();
}

void clipboard_paste() {
    if (state.held == Held::text)
        item_paste();
    else if (state.held == Held::material)
        dress(state.surface);
}

void clipboard_copy_view() {
    // The dimming outside what a render holds is the view's, not the picture's.
    if (!platform::clipboard_set_picture(frame_outline_picture()))
        win_beep();
}

void clipboard_forget_images() {
    if (prop_count_maps(state.surface.tree.get()) > 0)
        state.surface = {};
}

void clipboard_reset() {
    state = {};
}
