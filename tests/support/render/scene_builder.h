// support/render/scene_builder.h: small scenes made in code.
//
// A builder starts from an empty scene: the default camera, at (0, 0, -200) looking along z with y up; no lights and
// no ambient light; a background of one colour; all three switches on. The scene can be traced after every call.
#pragma once

#include "scene/material/material.h"
#include "scene/stage/lights.h"
#include "support/render/picture.h"

#include <array>

/// A leaf with the block's flags derived from its colours.
PropTree leaf_tree(ShadingBlock block);

class SceneBuilder {
public:
    static constexpr RgbColour sky{40, 80, 160};

    SceneBuilder();

    /// Each returns the new material's index.
    int material(const ShadingBlock& block);
    int material(PropTree tree);

    void triangle(int material, Vec3 a, Vec3 b, Vec3 c);
    void quad(int material, const std::array<Vec3, 4>& corners);
    /// A square about the z axis, facing the default camera.
    void wall(int material, double z, double half_size = 1000);
    void box(int material, Vec3 lo, Vec3 hi);
    /// Smooth-shaded, with `rings` bands between its poles on the y axis.
    void sphere(int material, Vec3 centre, double radius, int rings = 12);

    /// A point light that casts full shadows.
    Light& light(Vec3 position, RgbColour colour = {255, 255, 255});

    void look(Vec3 eye, Vec3 target);
};

/// The scene as a render to a file gives it.
Picture render_picture(int width, int height, int antialias = 0);
