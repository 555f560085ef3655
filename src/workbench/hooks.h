// workbench/hooks.h: what the workbench asks of the palettes above it, beyond the palette table.
//
// The shell fills the table at start-up. The defaults do nothing.
#pragma once

struct HitRecord;

struct WorkbenchHooks {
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
