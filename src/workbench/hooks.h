// workbench/hooks.h: what the workbench asks of the palettes above it, beyond the palette table.
//
// The shell fills the table at start-up. The defaults do nothing.
#pragma once

struct HitRecord;

struct WorkbenchHooks {
    /// Put the materials list away while a tool has no use for it, and bring it back.
    void (*materials_list_hide)() = [] {};
    void (*materials_list_restore)() = [] {};
    /// Makes a material current, in the list and in the palette, even when it already is.
    void (*materials_list_select)(int material) = [](int) {};
    /// Highlights a material's row while it is being picked in the view, and gives it its own style back.
    void (*materials_list_row_highlight)(int material) = [](int) {};
    void (*materials_list_row_normal)(int material) = [](int) {};
    /// Shows the current material's smoothing angle.
    void (*angle_slider_refresh)() = [] {};

    /// Takes down the node-tree view of the material that is being left.
    void (*medit_tree_close)() = [] {};
    /// Ctrl and the button on the view: moves the anchor of the layer being edited, or the origin of the textures.
    void (*medit_anchor_pick)(const HitRecord& hit, int column, int row) = [](const HitRecord&, int, int) {};
    void (*medit_place_origin)(const HitRecord& hit) = [](const HitRecord&) {};
    void (*background_palette_refresh)() = [] {};
};

inline WorkbenchHooks& workbench_hooks() {
    static WorkbenchHooks hooks;
    return hooks;
}
