// workbench/view/picking.h: what lies under the pointer in the preview, and choosing a material by pressing on it.
//
// No ray is cast: the preview's hit records already say what each pixel sees, also in mirrors and through glass.
// Holding the button washes out all that does not depend on the material; releasing it selects the material.
#pragma once

#include "render/preview/hit_records.h"
#include "system/geometry.h"
#include "toolkit/widgets/widget.h"

#include <optional>

class PixelBitmap;

/// In place of the index of a hit record.
constexpr int pick_nothing = -1;
constexpr int pick_background = -2;

struct Pick {
    std::optional<HitRecord> hit;
    int index = pick_nothing;
    int column = 0, row = 0; ///< In the image, whose row 0 is the bottom one.
};

/// With Shift held, the first other material that the pixel mirrors; with Alt, the first that it lets through.
Pick pick_hit_at(int column, int row);
/// The same for a point of the preview window.
Pick pick_hit_at_window(Point point);
/// The nearest surface there, whatever keys are held: for tools that give Shift and Alt a meaning of their own.
std::optional<HitRecord> pick_surface_at(Point point);
/// From a point of the scene to what pick_hit_at_window finds.
std::optional<double> pick_distance_at(Point point, const Vec3& from);

/// What the mouse does on the preview.
struct ViewMouse {
    WidgetCallback press, hold, release;
};

/// Lends the preview's mouse to a tool, which gives it back with pick_callbacks_set.
void pick_callbacks_replace(const ViewMouse& mouse);
/// As they now are, for a tool that borrows the mouse from another.
ViewMouse pick_callbacks();
void pick_callbacks_set();
void pick_callbacks_clear();

/// Makes a material the picked one and washes out the pixels that are not in the bitmap.
void pick_highlight(int material, const PixelBitmap& bitmap);
/// Ends a pick, and shows the true image again.
void pick_highlight_clear();
/// Whether a material, or the background, is being picked.
bool pick_in_progress();
/// The material that is being picked; nothing for the background.
std::optional<int> pick_pressed_material();
/// Called whenever a pick ends; null for none.
void pick_on_end(void (*hook)());
