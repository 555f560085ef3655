// workbench/palette/palette_window.h: what every palette does with its window.
//
// A palette is one source file with one private record and the routines of the palette table:
//
//     void sky_palette_open() {
//         if (palette_state() != PaletteId::sky) {
//             if (!palette_window_open({.id = PaletteId::sky, .window = window}))
//                 return;
//             build();                     // controls_build, toggles, colour rows
//         }
//         fill();                          // scene to controls, inside a PaletteFilling
//         sky_palette_snapshot();
//     }
//     void sky_palette_close() { colour_rows_close(); palette_window_close(window); }
//
// Each control's callback changes the scene and calls palette_changed. Restoring puts the snapshot back, fills and
// calls palette_changed. Widgets and toggles die with the window, so closing only releases what lies outside it.
#pragma once

#include "foundation/scoped_value.h"
#include "toolkit/controls/toggles.h"
#include "toolkit/interface/windows.h"
#include "toolkit/window_ids.h"
#include "workbench/palette/palettes.h"
#include "workbench/view/keys.h"

/// The usual close box: back to the current material.
void palette_on_close_box(ToolWindow* window);

struct PaletteWindow {
    PaletteId id = PaletteId::none;
    WindowId window = WindowId::none;
    WindowCallback close_box = palette_on_close_box; ///< Empty for none.
    EventCallback keys = app_key_callback_esc;
    WindowCallback paint = itf_std_paint;
};

/// Closes the open palette, opens the window and makes `id` the open palette; false when the window cannot open.
/// A new language or interface file closes and opens it again through the palette table.
bool palette_window_open(const PaletteWindow& palette);

/// The last step of a palette's close routine.
void palette_window_close(WindowId window);

/// While one lives, values that the program puts into controls are not taken for edits.
class [[nodiscard]] PaletteFilling {
    ScopedValue<bool> palette_{palette_filling(), true};
    ScopedValue<bool> toggles_{toggles_quiet(), true};
};
