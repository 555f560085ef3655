// render/trace/octree.h: the structure through which secondary rays find their faces.
//
// Faces are grouped into clusters by material: a material of few faces is a cluster of its own, and larger ones are
// merged while their boxes overlap and are alike in shape, so that a site, a house and its furniture each get a grid
// to suit them. The first query after a change of the faces builds the clusters; a cluster's octree is split only where
// rays go. octree_nodes.h has the nodes and octree_walk.h the way through them.
#pragma once

#include "render/trace/octree_nodes.h"
#include "render/trace/ray.h"
#include "scene/geometry/box.h"
#include "scene/geometry/geometry.h"
#include "scene/material/material.h"

#include <array>
#include <list>
#include <utility>

/// A plane across one axis that holds every face of a cluster, as the faces' own records give it: a ground or a floor.
/// A ray that starts on it and leaves it meets all its faces nearer than RAY_T_MIN, so it need not walk them.
struct ClusterPlane {
    int axis = -1;            ///< -1 where the faces lie in no such plane.
    double low = 0, high = 0; ///< Where the faces' planes cross the axis: each face's distance over its normal.
};

struct OctreeCluster {
    int count = 0;     ///< Of faces.
    Box box;           ///< Every hit on them lies within.
    OctreeGrid grid;   ///< Of depth 0 in a cluster that is a plain list.
    Vec3 steps_per_cm; ///< The inverse of the grid's step.
    NodeLink root = 0;
    ClusterPlane plane;
};

/// What answered the last query of one kind.
struct HitCache {
    int last_face = no_face;
    const OctreeCluster* cluster = nullptr; ///< Of `leaf`; null when no leaf is held.
    int leaf = 0;
};

/// Keeps a query from testing a face twice, although the face may be listed in many leaves. Most queries test a few
/// faces, which a short list holds; a query that tests more moves on to stamps, two bytes a face, which keep a large
/// scene small. The list spares every query a fetch from a large array. The stamps are cleared, and their memory given
/// back, once in 65,536 queries, so that they hold only the part of the scene that recent rays went through.
class FaceStamps {
public:
    void begin_query() {
        listed_ = 0;
        if (++queries_ == 0) {
            stamps_.clear();
            current_ = 0;
        }
    }
    /// Stamps the face; false when this query has already done so.
    bool stamp(int face) {
        if (listed_ <= list_max) {
            for (int place = 0; place < listed_; ++place)
                if (list_[place] == face)
                    return false;
            if (listed_ < list_max) {
                list_[listed_++] = face;
                return true;
            }
            move_to_stamps();
        }
        return std::exchange(stamps_[face], current_) != current_;
    }

private:
    static constexpr int list_max = 8;

    [[gnu::cold]] void move_to_stamps() {
        if (++current_ == 0) {
            stamps_.clear();
            current_ = 1;
        }
        for (const int face : list_)
            stamps_[face] = current_;
        listed_ = list_max + 1;
    }

    std::array<int, list_max> list_{};
    int listed_ = 0; ///< Of `list_`; list_max + 1 once the query has moved on to the stamps.
    PagedArray<std::uint16_t> stamps_;
    std::uint16_t current_ = 0;
    std::uint16_t queries_ = 0; ///< Counts to the next clearing.
};

/// Deeper rays share the last level's cache, and further lights the last light's.
constexpr int hit_cache_levels = 10;
constexpr int hit_cache_lights = 128;

struct Octree {
    using HitCaches = std::array<HitCache, hit_cache_levels>;

    /// The stores of the faces and their materials, which stay where they are for the whole run: each query would
    /// otherwise ask for them.
    const PagedArray<Triangle>& faces = face_store();
    const PagedArray<Vertex>& vertices = vertex_store();
    const std::span<const Material, MATERIALS_MAX> materials = material_records();
    std::list<OctreeCluster> clusters;
    NodeStore nodes;
    FaceStamps stamps;
    HitCaches transmit_caches, reflect_caches;
    std::array<HitCaches, hit_cache_lights> shadow_caches;
};

/// The structure for the scene's faces, built now if need be.
Octree& octree();

/// Takes the build a short step further, for a caller that has events to serve before its first ray. True when the
/// structure is complete.
bool octree_build_step();

/// Frees the structure, its hit caches and the kept vertex normals; the next query starts afresh. To be called whenever
/// faces are added, moved or removed.
void octree_invalidate();

/// The same for a new document, which also gets the default split threshold again.
void octree_free_all();
