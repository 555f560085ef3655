// scene/geometry/box.h: an axis-aligned bounding box.
//
// A new box is inside out, so that the first point added sets both corners.
#pragma once

#include "foundation/vec3.h"

#include <algorithm>
#include <array>
#include <cmath>

/// No model reaches this far from the origin, in either direction: even the coordinates of a map fit, in centimetres.
/// A number beyond it is damage, and would stretch the octree over nothing.
constexpr double coordinate_max = 1e9;

/// True when every coordinate is a number within coordinate_max: what the readers take back. The edits keep their
/// points within it too, so that a scene that the program saves reads again.
inline bool coordinates_in_reach(const Vec3& point) {
    return std::abs(point.x) <= coordinate_max && std::abs(point.y) <= coordinate_max &&
           std::abs(point.z) <= coordinate_max;
}

/// The nearest point within coordinate_max, for a point that is a number.
inline Vec3 coordinates_clamped(const Vec3& point) {
    return {std::clamp(point.x, -coordinate_max, coordinate_max), std::clamp(point.y, -coordinate_max, coordinate_max),
            std::clamp(point.z, -coordinate_max, coordinate_max)};
}

struct Box {
    Vec3 min{1e10, 1e10, 1e10};
    Vec3 max{-1e10, -1e10, -1e10};

    bool empty() const { return min.x > max.x; }
    Vec3 size() const { return max - min; }
    Vec3 centre() const { return (min + max) * 0.5; }

    std::array<Vec3, 8> corners() const {
        return {{min,
                 {max.x, min.y, min.z},
                 {min.x, max.y, min.z},
                 {max.x, max.y, min.z},
                 {min.x, min.y, max.z},
                 {max.x, min.y, max.z},
                 {min.x, max.y, max.z},
                 max}};
    }

    void add(const Vec3& point) {
        min = vec_min(min, point);
        max = vec_max(max, point);
    }

    void add(const Box& other) {
        if (!other.empty()) {
            add(other.min);
            add(other.max);
        }
    }
};
