// scene/stage/environment.h: what surrounds the model: background, atmosphere and boxes of fog.
//
// Only the records live here, where option files can reach them; the renderer turns them into colours. A fog box holds
// nothing about the ray that crosses it, so that a child ray cannot disturb its parent's fog.
#pragma once

#include "foundation/colour.h"
#include "foundation/vec3.h"

#include <span>
#include <string>

/// One colour, or a gradient from the bottom colour to the top colour along `bg_up`.
struct BackgroundSettings {
    RgbColour bg_bottom{0, 100, 255};
    RgbColour bg_top{255, 255, 255};
    double bg_power = 1; ///< Exactly 1 gives the linear gradient.
    double bg_level = 0; ///< Where the bottom colour of a power gradient is strongest.
    Vec3 bg_up;
    std::string bg_map_name;
    bool bg_map_named = false;

    // Derived by background_prepare.
    bool bg_uniform = false;
    Vec3 bg_side;    ///< Unit, perpendicular to the line of sight.
    int bg_dial = 0; ///< Whole degrees from `bg_side` to `bg_up`.

    friend bool operator==(const BackgroundSettings&, const BackgroundSettings&) = default;
};

BackgroundSettings& background_settings();
/// Restores the initial values and frees the map.
void background_reset();

/// Reads the picture that `bg_map_name` names in the document folder. One that cannot be opened or decoded is reported
/// and leaves the previous map in place.
void background_map_read();
void background_map_free();

/// A fog that thickens with the distance from the eye. Distances are squared, in option files too.
struct AtmosphereSettings {
    bool atm_on = false;
    RgbColour atm_colour{250, 250, 250};
    double atm_near2 = 0; ///< Where the fog starts.
    double atm_far2 = 0;  ///< Where it is complete; negative hides everything.

    friend bool operator==(const AtmosphereSettings&, const AtmosphereSettings&) = default;
};

inline AtmosphereSettings& atmosphere_settings() {
    static AtmosphereSettings settings;
    return settings;
}
void atmosphere_reset();

struct FogBox {
    Vec3 lo, hi;
    double density = 0.5;
    double margin = 0; ///< The length of path inside the box over which its fog becomes opaque.
    RgbColour colour;

    friend bool operator==(const FogBox&, const FogBox&) = default;
};

/// Newest first.
std::span<const FogBox> fog_boxes();

/// Adds a black box of density 0.5. The reference lasts until the next box is added.
FogBox& fog_box_add(Vec3 lo, Vec3 hi);
void fog_box_set_density(FogBox& box, double density);
void fog_box_set_colour(FogBox& box, RgbColour colour);
void fog_boxes_free();
