// scene/material/accessors.h: how palettes read and change the node being edited.
//
// A setter stores only a value that differs, then asks for just the re-rendering that this change needs, and returns
// true. Without a current block or magicmap, getters give zeros and setters do nothing.
#pragma once

#include "scene/material/prop_node.h"

#include <optional>

// The current shading block.

RgbColour material_diffuse_get();
bool material_diffuse_set(RgbColour colour);
RgbColour material_specular_get();
bool material_specular_set(RgbColour colour);
RgbColour material_transparency_get();
bool material_transparency_set(RgbColour colour);
RgbColour material_reflection_get();
bool material_reflection_set(RgbColour colour);
RgbColour material_glow_get();
bool material_glow_set(RgbColour colour);
double material_shininess_get();
bool material_shininess_set(double shininess);
double material_glow_exponent_get();
bool material_glow_exponent_set(double exponent);
double material_refraction_get();
/// An index outside (0, 2) is taken as 1.
bool material_refraction_set(double index);

// The current magicmap.

/// A value along the image's horizontal and its vertical.
struct MapPair {
    double u = 0, v = 0;

    friend bool operator==(const MapPair&, const MapPair&) = default;
};

struct MapAxes {
    Vec3 u, v;
};

struct MapKeys {
    RgbColour from, to;
};

/// Whether any of the MAP_* bits is set.
bool material_map_flag_test(int bits);
/// Sets all the bits, unless one of them is set already.
bool material_map_flag_set(int bits);
bool material_map_flag_clear(int bits);

// The setters of pairs leave alone a half that is not given.
MapPair material_map_size_get();
bool material_map_size_set(std::optional<double> width, std::optional<double> height);
MapPair material_map_gap_get();
bool material_map_gap_set(std::optional<double> u, std::optional<double> v);
MapPair material_map_anchor_get();
bool material_map_anchor_set(std::optional<double> u, std::optional<double> v);
MapKeys material_map_keys_get();
bool material_map_keys_set(std::optional<RgbColour> from, std::optional<RgbColour> to);

// The base values do not show in the picture, so changing them re-renders nothing.
MapPair material_map_base_size_get();
void material_map_base_size_set(std::optional<double> width, std::optional<double> height);
MapPair material_map_base_gap_get();
void material_map_base_gap_set(std::optional<double> u, std::optional<double> v);

Vec3 material_map_origin_get();
bool material_map_origin_set(const Vec3& origin);
/// The axes before they are turned.
MapAxes material_map_uv_axes_get();
int material_map_angle_get();
bool material_map_angle_set(int degrees);
double material_map_bump_get();
bool material_map_bump_set(double bump);
bool material_map_projection_set(MapProjection projection);

// The current material.

/// Faces that meet at less than `angle`, in radians, are shaded smooth. `update_faces` also marks or unmarks its faces.
bool material_smoothing_set(double angle, bool update_faces);
