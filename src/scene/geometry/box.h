// scene/geometry/box.h: an axis-aligned bounding box.
//
// A new box is inside out, so that the first point added sets both corners.
#pragma once

#include "foundation/vec3.h"

/// No model reaches this far from the origin, in either direction: even the coordinates of a map fit, in centimetres.
/// A number beyond it is damage, and would stretch the octree over nothing.
constexpr double coordinate_max = 1e9;

struct Box {
    Vec3 min{1e10, 1e10, 1e10};
    Vec3 max{-1e10, -1e10, -1e10};

    bool empty() const { return min.x > max.x; }
    Vec3 size() const { return max - min; }
    Vec3 centre() const { return (min + max) * 0.5; }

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
