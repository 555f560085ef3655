// scene/stage/lights.h: the scene's lights, in the order in which they are shaded, listed and saved.
//
// The table is a fixed array, so a pointer to a light stays valid, though it shows another light once the table is
// reordered. Several fields are mirrored in flags or derived fields that the shading reads: change those through the
// setters. Telling the user why an operation was refused is left to the palette.
#pragma once

#include "foundation/colour.h"
#include "foundation/vec3.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

constexpr int LIGHTS_MAX = 127;

enum class LightKind : std::uint8_t { directional, point, spot };

constexpr std::uint8_t LIGHT_PARTIAL_SHADOW = 0x02; ///< `shadow_strength` is below 1.
constexpr std::uint8_t LIGHT_GREY = 0x04;           ///< The three components are equal.
constexpr std::uint8_t LIGHT_ON = 0x08;
constexpr std::uint8_t LIGHT_FALLOFF = 0x20;    ///< `near` and `far` are in force.
constexpr std::uint8_t LIGHT_HAS_H_PAIR = 0x40; ///< The database line had an "H" entry.

struct Light {
    LightKind kind = LightKind::point;
    std::string name;
    RgbColour colour{127, 127, 127};
    Vec3 position;
    Vec3 direction; ///< Unit, from the target toward the light.
    Vec3 target;
    double cone_angle = 20; ///< Half the opening of a spot, in degrees.
    double cone_cos = 0.93969262078590838;
    double softness = 0.5;        ///< The share of the cone, counted in 1 - cosine, that is fully lit.
    double shadow_strength = 0.8; ///< The share of the light that a shadow removes.
    double near = 0, far = 0;     ///< Where the falloff begins and where the light ends.
    std::array<double, 2> h_pair{0, 10};
    bool casts_shadows = false;
    std::uint8_t flags = LIGHT_GREY | LIGHT_ON | LIGHT_PARTIAL_SHADOW; ///< As the values above ask.

    friend bool operator==(const Light&, const Light&) = default;
};

std::span<Light> lights();

/// Replaces the whole table, by at most LIGHTS_MAX lights.
void lights_assign(std::span<const Light> replacement);

/// Empties the table; no light is current.
void lights_reset();

/// The index of the light that the palette edits, or -1.
int& light_current();

/// Puts a light in before the one at the index, or at the end, and makes it current; null when the table is full.
Light* light_insert(int index, Light light);
/// Appends a grey point light at the camera's eye and makes it current; null when the table is full.
Light* light_add();
/// Inserts a copy right after the light and makes it current; null when the table is full.
Light* light_duplicate(int index);
/// Removes a light and makes its successor current. False for the only light, which must stay.
bool light_delete(int index);
/// Takes a light out and puts it back at another index. The current light stays the same light.
void light_move(int from, int to);

/// To be called after every change of `position` or `target`.
void light_direction_update(Light& light);
/// Keeps the first 23 characters.
void light_rename(Light& light, std::string_view name);
/// Turns the light on when it is off, and off when it is on.
void light_switch(Light& light);
void light_set_colour(Light& light, RgbColour colour);
void light_set_cone_angle(Light& light, double degrees);
void light_set_shadow_strength(Light& light, double strength);
/// The maximum distance, for either, or 0 for `far`, turns the falloff off; any other value turns it on.
void light_set_near(Light& light, double distance);
void light_set_far(Light& light, double distance);

/// Turns off every light whose colour is black.
void lights_switch_off_black();

/// The upper end of the falloff distances.
double light_max_distance();
/// Measures it anew: a little more than the diagonal of the box around the scene and the eye.
void light_max_distance_update();

constexpr RgbColour ambient_colour_initial{37, 37, 37};

/// Added to the light that reaches every surface; each component -255..255.
inline RgbColour& ambient_colour() {
    static RgbColour colour = ambient_colour_initial;
    return colour;
}
void ambient_colour_reset();
