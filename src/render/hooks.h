// render/hooks.h: what the renderer asks of the folders above it.
//
// The shell fills the table at start-up. Every default is harmless, so the renderer also runs on its own.
#pragma once

struct RenderHooks {
    /// The pixels of a material have come into the preview, or all have left it because the view is made anew.
    void (*on_material_seen)(int material, bool seen) = [](int, bool) {};
    /// The displayed image has changed, and whoever shows it may show it anew: one finished row (counted from the
    /// bottom), or the whole of it.
    void (*on_row_shown)(int row) = [](int) {};
    void (*on_image_shown)() = [] {};
    /// A slice of shading stopped inside this row, which its own showing will cover.
    void (*on_row_unfinished)(int row) = [](int) {};
    /// The preview's frame has been made anew at another size or scale.
    void (*on_frame_resized)() = [] {};
};

inline RenderHooks& render_hooks() {
    static RenderHooks hooks;
    return hooks;
}
