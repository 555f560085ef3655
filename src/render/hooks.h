// render/hooks.h: the events that the renderer raises for the folders above it.
//
// The shell fills the table at start-up. Every default is harmless, so the renderer also runs on its own.
#pragma once

#include <cstdint>

/// What of the displayed image `on_rows_shown` tells of.
enum class RowsShown : std::uint8_t {
    finished_row,   ///< one row, counted from the bottom, is finished
    unfinished_row, ///< a slice of shading stopped inside the row, which its own showing will cover
    whole_image,    ///< all of it; the row is not used
};

struct RenderHooks {
    /// The pixels of a material have come into the preview, or all have left it because the view is made anew.
    void (*on_material_seen)(int material, bool seen) = [](int, bool) {};
    /// The displayed image has changed, and whoever shows it may show it anew.
    void (*on_rows_shown)(RowsShown what, int row) = [](RowsShown, int) {};
    /// The preview's frame has been made anew at another size or scale.
    void (*on_frame_resized)() = [] {};
};

inline RenderHooks& render_hooks() {
    static RenderHooks hooks;
    return hooks;
}
