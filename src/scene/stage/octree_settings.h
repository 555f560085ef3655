// scene/stage/octree_settings.h: how finely the ray tracer divides the scene.
//
// Option files set these; they change how fast a ray finds its face, never which face it finds.
#pragma once

#include <algorithm>

constexpr int bsp_split_default = 2;

struct OctreeSettings {
    int bsp_depth = 7;                 ///< A cluster has at most 2 to this power cells along an axis.
    int bsp_split = bsp_split_default; ///< A node is split when its faces fill more than this many blocks plus one.
};

inline OctreeSettings& octree_settings() {
    static OctreeSettings settings;
    return settings;
}

/// Takes effect when the octree is next built.
inline void octree_set_depth(int depth) {
    octree_settings().bsp_depth = std::clamp(depth, 2, 7);
}

/// Takes effect for every node that is not yet split.
inline void octree_set_split(int threshold) {
    octree_settings().bsp_split = std::clamp(threshold, 1, 100);
}
