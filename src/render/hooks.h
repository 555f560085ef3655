// render/hooks.h: what the renderer asks of the folders above it.
//
// The shell fills the table at start-up. Every default is harmless, so the renderer also runs on its own.
#pragma once

struct RenderHooks {
    /// Put the shader library browser to sleep while the renderer is busy, and wake it.
    void (*browser_suspend)() = [] {};
    void (*browser_resume)() = [] {};
    /// Install the command set of a busy renderer, and the normal one.
    void (*commands_enable_rendering)() = [] {};
    void (*commands_enable_normal)() = [] {};
    /// Close the open palette.
    void (*palette_close)() = [] {};
    /// Keep the open palette's values for Cancel.
    void (*palette_snapshot)() = [] {};
    /// Remember the view tool and close its palette; select it again.
    void (*tool_save)() = [] {};
    void (*tool_restore)() = [] {};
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
