// cadimport/dxf/layers.h: the layers of a drawing, each of which becomes a material.
//
// Layers are numbered in the order in which the drawing declares or first uses them. Names are compared whole and with
// their case.
#pragma once

#include "cadimport/dxf/log.h"
#include "cadimport/scene_files.h"

#include <unordered_map>

/// In place of a layer's number: nothing on it is imported.
constexpr int dxf_layer_excluded = -1;
constexpr std::string_view dxf_default_layer = "0";

class DxfLayers {
public:
    explicit DxfLayers(DxfLog& log) : log_(log) {}

    /// An entry of the layer table. Frozen layers are excluded, and so are those of the solid modeller's own records.
    void declare(const std::string& name, int flags);
    /// Adds a layer that is not known yet. One more than the scene has room for ends the import.
    int number_of(const std::string& name);

    /// The layer of an entity that names none: that of the last polygon. Makes a first layer when there is none.
    int current();
    void set_current(int layer) { current_ = layer; }

    std::span<const CadMaterial> materials() const { return materials_; }

private:
    int dxf_layer_add(const std::string& name);

    DxfLog& log_;
    std::unordered_map<std::string, int> numbers_;
    std::vector<CadMaterial> materials_;
    int current_ = 0;
};
