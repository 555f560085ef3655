#include "shell/staging/lights/light_edits.h"

#include "scene/geometry/box.h"
#include "scene/stage/camera.h"

#include <algorithm>

namespace {

constexpr double faintest_shadow = 0.001;
constexpr double ambient_levels = 255.0 / 4;
constexpr int bright_ambient_base = 195;

} // namespace

void light_edit_near(Light& light, double distance) {
    light.far = std::max(light.far, distance);
    light_set_near(light, distance);
}

void light_edit_far(Light& light, double distance) {
    light.near = std::min(light.near, distance);
    light_set_far(light, distance);
}

void light_edit_shadow_strength(Light& light, double strength) {
    light_set_shadow_strength(light, strength);
    light.casts_shadows = strength >= faintest_shadow;
}

bool light_place_over(Light& light, Vec3 point, Vec3 normal, bool aim) {
    const double distance = length(light.position - point);
    const bool faces_eye = dot(normal, camera().eye - point) >= 0;
    // A light far out may not be carried beyond the reach of a model, where a saved scene would be refused.
    const Vec3 position = coordinates_clamped(point + normalised(normal) * (faces_eye ? distance : -distance));
    const Vec3 target = aim ? point : light.target;
    // A held button places the light again and again, each time with another rounding.
    const bool there_already = length(position - light.position) < distance * 1e-9 && target == light.target;
    if (distance == 0 || there_already)
        return false;
    light.position = position;
    light.target = target;
    return true;
}

RgbColour ambient_of_slider(double value, bool bright) {
    const int level = std::min(static_cast<int>(value * ambient_levels) + (bright ? bright_ambient_base : 0), 255);
    return {level, level, level};
}

double ambient_to_slider(RgbColour colour) {
    return std::clamp(std::max({colour.r, colour.g, colour.b}) / ambient_levels, -1.0, 1.0);
}
