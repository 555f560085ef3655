/*
 * Gives each layer name a number and makes the material of that number with it. The number is the
 * index in materials_, so that list only grows at its end; an excluded name is in the map but has
 * no material. declare() and number_of() both keep an entry that the map already holds.
 */
#include "cadimport/dxf/layers.h"

#include "foundation/text/strings.h"
#include "scene/material/material.h"

namespace {

constexpr int frozen_flag = 1;
constexpr std::string_view solid_modeller_prefix = "AME_";
constexpr std::size_t layer_name_max = 23;

CadMaterial layer_material(std::string_view name, int number) {
    const auto [red, green, blue] = cad_material_colour(number);
    return {util_str_trim(name).empty() ? text_format(" Layer %d", number + 1) : util_str_copy(name, layer_name_max),
            text_format("%.1f %.1f %.1f\t0.6 0.6 0.6\t0 0 0\t0 0 0\t20\t1", red, green, blue)};
}

} // namespace

void DxfLayers::declare(const std::string& name, int flags) {
    if ((flags & frozen_flag) || name.starts_with(solid_modeller_prefix))
        numbers_.try_emplace(name, dxf_layer_excluded);
    else
        number_of(name);
}

int DxfLayers::number_of(const std::string& name) {
    const auto found = numbers_.find(name);
    return found != numbers_.end() ? found->second : dxf_layer_add(name);
}

int DxfLayers::current() {
    return materials_.empty() ? dxf_layer_add(std::string(dxf_default_layer)) : current_;
}

int DxfLayers::dxf_layer_add(const std::string& name) {
    const int number = static_cast<int>(materials_.size());
    if (!material_table_has_room(number + 1))
        log_.refuse(Error::dxf_too_many_layers);
    materials_.push_back(layer_material(name, number));
    // Assigned, not inserted: current() can come here for a "0" that declare() has excluded, and
    // that layer then gets number 0.
    return numbers_[name] = number;
}
