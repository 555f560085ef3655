// workbench/hooks.h: the events that the workbench raises, which the palettes above it may handle.
//
// The shell fills the table at start-up. The defaults do nothing.
#pragma once

struct HitRecord;

struct WorkbenchHooks {
    /// A material is about to be made current, or the current one to be shown anew, by palette_follow_material.
    void (*on_material_leaving)() = [] {};
    /// Ctrl was held at the press, and the button is held over a surface of the view: what lies under the pointer,
    /// and where that is in the image (row 0 at the bottom).
    void (*on_ctrl_pick)(const HitRecord& hit, int column, int row) = [](const HitRecord&, int, int) {};
};

inline WorkbenchHooks& workbench_hooks() {
    static WorkbenchHooks hooks;
    return hooks;
}
