// scene/material/shading_block.h: the surface parameters that lighting reads.
//
// The flag word says which terms a block has, so that shading skips the others without looking at their colours.
// Whoever changes a colour or the refraction index keeps the word in step, most simply by prop_block_flags.
#pragma once

#include "foundation/colour.h"

constexpr int SB_DIFFUSE = 0x1;
constexpr int SB_TRANSPARENT = 0x2;
constexpr int SB_SPECULAR = 0x4;
constexpr int SB_REFLECTIVE = 0x8;
constexpr int SB_GLOW = 0x20;
constexpr int SB_REFRACTIVE = 0x100;

struct ShadingBlock {
    RgbColour diffuse{};
    RgbColour transparency{};
    RgbColour specular{};
    RgbColour reflection{};
    double shininess = 6.0;  ///< specular exponent
    double refr_index = 1.0; ///< in the open interval (0, 2)
    double refr_inverse = 1.0;
    int flags = 0; ///< SB_*
    RgbColour glow{};
    double glow_exp = 0.0;
};

/// Whether a colour counts as a term of the shading: components of 0 and 1 are both black.
constexpr bool colour_present(const RgbColour& colour) {
    return colour.r > 1 || colour.g > 1 || colour.b > 1;
}

/// The index itself when it lies in (0, 2), else 1.
constexpr double refraction_index_valid(double index) {
    return index > 0.0 && index < 2.0 ? index : 1.0;
}

/// Normalises the refraction index and recomputes the flag word; true when the word changed.
inline bool prop_block_flags(ShadingBlock& block) {
    block.refr_index = refraction_index_valid(block.refr_index);
    block.refr_inverse = 1.0 / block.refr_index;

    const bool transparent = colour_present(block.transparency);
    const int flags =
        (colour_present(block.diffuse) ? SB_DIFFUSE : 0) | (transparent ? SB_TRANSPARENT : 0) |
        (colour_present(block.specular) ? SB_SPECULAR : 0) | (colour_present(block.reflection) ? SB_REFLECTIVE : 0) |
        (colour_present(block.glow) ? SB_GLOW : 0) | (transparent && block.refr_index != 1.0 ? SB_REFRACTIVE : 0);
    const bool changed = flags != block.flags;
    block.flags = flags;
    return changed;
}
