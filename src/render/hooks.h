// render/hooks.h: what the renderer asks of the folders above it.
//
// The shell fills the table at start-up. Every default is harmless, so the renderer also runs on its own.
#pragma once

struct RenderHooks {
    /// Install the command set of a busy renderer, and the normal one.
    void (*commands_enable_rendering)() = [] {};
    void (*commands_enable_normal)() = [] {};
    /// Show in the materials list whether a material is to be seen in the preview.
    void (*material_visibility_changed)(int material, bool visible) = [](int, bool) {};
    /// Draw what the preview window shows in place of the image (the navigation preview, the zoom tool's full view);
    /// false when it shows the image.
    bool (*preview_draw_substitute)() = [] { return false; };
};

inline RenderHooks& render_hooks() {
    static RenderHooks hooks;
    return hooks;
}
