/*
 * Manages the scene's lights in a fixed table with a count and a current index. Adding and
 * duplicating both go through `light_insert`, while deleting and moving reorder the live part with
 * `list_move` and then correct the current index. The setters store a value together with the flag
 * or cosine derived from it, so writing those fields directly would leave the derived ones stale.
 */
#include "scene/stage/lights.h"

#include "foundation/math/numeric.h"
#include "foundation/message_ids.h"
#include "foundation/messages.h"
#include "foundation/text/strings.h"
#include "scene/geometry/geometry.h"
#include "scene/stage/camera.h"
#include "scene/stage/reorder.h"

namespace {

constexpr std::size_t light_name_max = 23;

struct LightTable {
    // Only the first `count` entries are live.
    std::array<Light, LIGHTS_MAX> slots;
    int count = 0;
    int current = -1;
    // Doubles as the mark for "no limit": a near or far distance equal to it switches no falloff
    // on.
    double max_distance = 1000000;
} table;

void set_flag(Light& light, std::uint8_t flag, bool on) {
    light.flags = static_cast<std::uint8_t>(on ? light.flags | flag : light.flags & ~flag);
}

// A directional light never gets falloff, whatever distance is set.
void set_falloff(Light& light, bool on) {
    set_flag(light, LIGHT_FALLOFF, on && light.kind != LightKind::directional);
}

} // namespace

std::span<Light> lights() {
    return std::span(table.slots).first(table.count);
}

void lights_assign(std::span<const Light> replacement) {
    CHECK(replacement.size() <= LIGHTS_MAX);
    std::ranges::copy(replacement, table.slots.begin());
    table.count = static_cast<int>(replacement.size());
    // Keeps the current index inside the new table; an empty one makes it -1.
    table.current = std::min(table.current, table.count - 1);
}

void lights_reset() {
    lights_assign({});
}

int& light_current() {
    return table.current;
}

Light* light_insert(int index, Light light) {
    CHECK(index >= 0 && index <= table.count);
    // A full table gives null and changes nothing.
    if (table.count == LIGHTS_MAX)
        return nullptr;
    // Appended first, so that `lights()` already covers the new entry when it is moved. Inserting
    // at 1 among three lights puts it at 3, then moves it to 1 and shifts the old 1 and 2 up.
    table.slots[table.count++] = std::move(light);
    list_move(lights(), table.count - 1, index);
    table.current = index;
    return &table.slots[index];
}

Light* light_add() {
    Light light;
    light_rename(light, msg_format(Msg::default_light_name, table.count));
    light.position = camera().eye;
    light.target = camera().target;
    light_direction_update(light);
    return light_insert(table.count, std::move(light));
}

Light* light_duplicate(int index) {
    CHECK(index >= 0 && index < table.count);
    return light_insert(index + 1, table.slots[index]);
}

bool light_delete(int index) {
    // The last remaining light cannot be deleted.
    if (table.count <= 1)
        return false;
    // Moved to the end and cut off there, which keeps the others in order. The next light becomes
    // current, or the new last one: deleting index 2 of three selects 1.
    list_move(lights(), index, table.count - 1);
    --table.count;
    table.current = std::min(index, table.count - 1);
    return true;
}

void light_move(int from, int to) {
    list_move(lights(), from, to);
    // The same light stays current, even if its index shifts.
    table.current = index_after_move(table.current, from, to);
}

void light_direction_update(Light& light) {
    // Points from the target back to the light, the reverse of the camera's convention.
    light.direction = normalised(light.position - light.target);
}

void light_rename(Light& light, std::string_view name) {
    light.name = util_str_copy(name, light_name_max);
}

void light_switch(Light& light) {
    light.flags ^= LIGHT_ON;
}

void light_set_colour(Light& light, RgbColour colour) {
    light.colour = colour;
    set_flag(light, LIGHT_GREY, colour.r == colour.g && colour.g == colour.b);
}

void light_set_cone_angle(Light& light, double degrees) {
    light.cone_angle = degrees;
    light.cone_cos = std::cos(degrees * radians_per_degree);
}

void light_set_shadow_strength(Light& light, double strength) {
    light.shadow_strength = strength;
    set_flag(light, LIGHT_PARTIAL_SHADOW, strength < 1);
}

void light_set_near(Light& light, double distance) {
    light.near = distance;
    set_falloff(light, distance != table.max_distance);
}

void light_set_far(Light& light, double distance) {
    light.far = distance;
    // A far distance of 0 also means no falloff.
    set_falloff(light, distance != table.max_distance && distance != 0);
}

void lights_switch_off_black() {
    for (Light& light : lights())
        if (light.colour == RgbColour{})
            set_flag(light, LIGHT_ON, false);
}

double light_max_distance() {
    return table.max_distance;
}

void light_max_distance_update() {
    Box reach = scene_box();
    reach.add(camera().eye);
    // The diagonal of a box around the scene and the eye, plus a tenth: a size of 30, 40, 0 gives
    // 55.
    table.max_distance = 1.1 * length(reach.size());
}

void ambient_colour_reset() {
    ambient_colour() = ambient_colour_initial;
}
