// render/trace/queries.h: what a secondary ray hits first, and whether a light is in shadow.
//
// Rays of neighbouring pixels meet the same faces, so each kind of query first tries the face and the leaf that
// answered its predecessor, and only then walks the octree, which it builds on first use. The caches are only hints:
// an answer never depends on the queries that went before it.
#pragma once

#include "render/trace/ray.h"
#include "scene/material/material.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

/// Finds the nearest face within `t_max`, other than `skip_face`, and fills the ray's hit as shading_normal does. Of
/// faces at the same distance the one with the highest index wins. The two differ only in the cache that they use.
bool ray_nearest_transmit(RayState& ray, int skip_face);
bool ray_nearest_reflect(RayState& ray, int skip_face);

/// A set of materials, by index: cheap to make empty, and walked by its members alone, as a pixel's shading makes one.
class MaterialSet {
public:
    void set(int material) { words_[material / word_bits] |= Word{1} << (material % word_bits); }
    bool test(int material) const { return words_[material / word_bits] >> (material % word_bits) & 1; }
    bool none() const {
        return std::ranges::all_of(words_, [](Word word) { return word == 0; });
    }
    int count() const;
    void reset() { words_ = {}; }

    /// Calls `visit` with each member, lowest first.
    template <class Visit>
    void each(Visit&& visit) const {
        for (int index = 0; index < std::ssize(words_); ++index)
            for (Word rest = words_[index]; rest != 0; rest &= rest - 1)
                visit(index * word_bits + std::countr_zero(rest));
    }

private:
    using Word = std::uint64_t;
    static constexpr int word_bits = 64;

    std::array<Word, (MATERIALS_MAX + word_bits - 1) / word_bits> words_{};
};

struct ShadowRay {
    Vec3 origin;
    Vec3 dir;                     ///< Toward the light.
    double t_max = ray_unbounded; ///< The distance of the light.
    int skip_face = no_face;      ///< The face being shaded.
    bool transparency = false;    ///< Whether transparent faces let light through.
    int light = 0, level = 0;     ///< The light's index and the depth of the shaded hit, which choose the hit cache.
    /// When given, gains the material of each face whose shading the test reads, for a caller that must know what its
    /// light depends on.
    MaterialSet* shading_read = nullptr;
    /// When given, gains the material of a face that blocks the light by its flags alone, being opaque: an answer that
    /// holds until that material turns transparent.
    MaterialSet* stopped_by = nullptr;
};

/// What lies between a point and a light.
struct ShadowTint {
    bool blocked = false;
    bool tinted = false; ///< Not blocked, but coloured by transparent faces.
    RgbColour filter;    ///< When tinted: the product of their transparency colours.
    /// The answer rests on the shading of some face, and not only on which faces lie in the way: it can change with
    /// an edit of a material.
    bool read_shading = false;
};

ShadowTint shadow_test(const ShadowRay& ray);
