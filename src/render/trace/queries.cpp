#include "render/trace/queries.h"

#include "render/shade/colour_math.h"
#include "render/shade/shader_eval.h"
#include "render/trace/kernels.h"
#include "render/trace/octree_walk.h"
#include "scene/geometry/geometry.h"
#include "scene/material/material.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

/// A face whose transparency is below the first in every channel blocks the light; from the second up it is clear.
constexpr int transparency_min = 3;
constexpr int transparency_clear = 254;

/// What the two searches share. Making one begins a query.
class Search {
public:
    Search(Octree& tree, HitCache& cache, const Vec3& origin, const Vec3& dir, double bound, int skip_face)
        : tree(tree), cache(cache), ray(origin, dir), t_max(bound), skip_face_(skip_face) {
        tree.stamps.begin_query();
    }

    void found_in(const OctreeCluster& cluster, int leaf) {
        cache.cluster = &cluster;
        cache.leaf = leaf;
    }

    Octree& tree;
    HitCache& cache;
    const WalkRay ray;
    double t_max;

protected:
    /// The hit on a face that this query has not met before and whose material has none of the `ignored` flags.
    std::optional<LastHit> fresh_hit(int face_index, int ignored) {
        if (face_index == skip_face_ || !tree.stamps.stamp(face_index))
            return std::nullopt;
        const Triangle& face = faces_[face_index];
        material_ = face.material;
        material_flags_ = materials_[material_].flags;
        if (material_flags_ & ignored)
            return std::nullopt;
        return ray_triangle_hit(face, vertices_, ray.origin, ray.dir, t_max);
    }

    int material_ = 0, material_flags_ = 0; ///< Of the face last tested.

private:
    const int skip_face_;
    const PagedArray<Triangle>& faces_ = tree.faces;
    const PagedArray<Vertex>& vertices_ = tree.vertices;
    const std::span<const Material, MATERIALS_MAX> materials_ = tree.materials;
};

class NearestSearch : public Search {
public:
    using Search::Search;
    static constexpr bool wants_nearest = true;

    bool offer(int face) {
        const std::optional<LastHit> candidate = fresh_hit(face, MAT_HIDDEN);
        if (!candidate || (candidate->t == t_max && face < hit_face))
            return false;
        hit = *candidate;
        t_max = hit.t;
        cache.last_face = hit_face = face;
        return true;
    }

    int hit_face = no_face;
    LastHit hit;
};

class ShadowSearch : public Search {
public:
    static constexpr bool wants_nearest = false;

    ShadowSearch(Octree& tree, HitCache& cache, const ShadowRay& ray)
        : Search(tree, cache, ray.origin, ray.dir, ray.t_max, ray.skip_face), transparency_(ray.transparency),
          shading_read_(ray.shading_read), stopped_by_(ray.stopped_by) {}

    bool offer(int face) {
        const std::optional<LastHit> hit = fresh_hit(face, MAT_HIDDEN | MAT_NO_SHADOW);
        if (!hit || !shadow_face_test(face, *hit))
            return false;
        cache.last_face = face;
        return true;
    }

    /// The answer, once the walk is over.
    ShadowTint outcome(bool blocked) {
        // A face that blocks by its material's flags blocks whatever the shading of the others.
        if (blocked && stopped_by_flags_) {
            if (stopped_by_)
                stopped_by_->set(material_);
            return {.blocked = true};
        }
        if (shading_read_)
            for (const int material : std::span(read_).first(std::min(read_count_, read_max)))
                shading_read_->set(material);
        return blocked ? ShadowTint{.blocked = true, .read_shading = true} : tint;
    }

private:
    /// Whether a face that the ray hits blocks it. One that does not may tint it.
    bool shadow_face_test(int face, const LastHit& hit) {
        if (!transparency_ || !(material_flags_ & MAT_TRANSPARENT))
            return stopped_by_flags_ = true;
        note_read();
        RayState crossing{.origin = ray.origin, .dir = ray.dir};
        shading_normal(crossing, face, hit);
        const ShadingBlock block = shader_eval(crossing, crossing.tree, true);
        if (!(block.flags & SB_TRANSPARENT) || colour_largest(block.transparency) < transparency_min)
            return true;
        if (colour_smallest(block.transparency) < transparency_clear) {
            tint.filter = tint.tinted ? colour_product(tint.filter, block.transparency) : block.transparency;
            tint.tinted = true;
        }
        return false;
    }

    void note_read() {
        tint.read_shading = true;
        if (read_count_ < read_max)
            read_[read_count_] = material_;
        else if (shading_read_)
            shading_read_->set(material_); // More glass than is met in practice: kept even if a face then blocks.
        ++read_count_;
    }

    static constexpr int read_max = 8;

    ShadowTint tint;
    const bool transparency_;
    MaterialSet* const shading_read_;
    MaterialSet* const stopped_by_;
    bool stopped_by_flags_ = false;
    std::array<int, read_max> read_{};
    int read_count_ = 0;
};

#ifdef LUMIVEX_WIDE_LANES
bool processor_has_wide_lanes() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

/// Whether walks test eight boxes in one step; asked once, before the first walk.
const bool wide_lanes = processor_has_wide_lanes();

/// The whole walk, compiled for AVX2 with all its calls taken in, so that the box tests are part of it.
template <class AnySearch>
[[gnu::target("avx2"), gnu::flatten]] bool octree_walk_wide(AnySearch& search, const OctreeCluster& cluster,
                                                            NodeLink start, double entry) {
    return octree_walk<AnySearch, WideGridRay>(search.tree.nodes, cluster, start, search.ray, entry, search);
}
#endif

/// Whether the ray starts on the plane of the cluster's faces and leaves it, so that the face test would put each hit
/// nearer than RAY_T_MIN. The test's roundings come to a few parts in 1e16 of the distances here, far less than the
/// half of RAY_T_MIN that this leaves for them.
[[gnu::always_inline]] inline bool leaves_plane(const WalkRay& ray, const ClusterPlane& plane) {
    const double from = ray.origin[plane.axis];
    const double off = std::max(std::abs(plane.low - from), std::abs(plane.high - from));
    const double rounding = 1e-15 * (std::abs(plane.low) + std::abs(plane.high) + std::abs(from));
    return off + rounding < 0.5 * RAY_T_MIN * std::abs(ray.dir[plane.axis]);
}

template <class AnySearch>
bool search_cluster(AnySearch& search, const OctreeCluster& cluster, NodeLink start) {
    if (cluster.plane.axis >= 0 && leaves_plane(search.ray, cluster.plane))
        return false;
    const double entry = ray_box_clip(search.ray, cluster.box, search.t_max);
    if (entry < 0)
        return false;
#ifdef LUMIVEX_WIDE_LANES
    if (wide_lanes)
        return octree_walk_wide(search, cluster, start, entry);
#endif
    return octree_walk(search.tree.nodes, cluster, start, search.ray, entry, search);
}

/// Tries the cache's face and then its leaf; whichever fails is dropped.
template <class AnySearch>
bool search_cache(AnySearch& search) {
    const int face = std::exchange(search.cache.last_face, no_face);
    if (face != no_face && search.offer(face))
        return true;
    const OctreeCluster* cluster = std::exchange(search.cache.cluster, nullptr);
    return cluster && search_cluster(search, *cluster, node_link(NodeKind::leaf, search.cache.leaf));
}

void octree_trace_nearest(NearestSearch& search) {
    for (const OctreeCluster& cluster : search.tree.clusters)
        search_cluster(search, cluster, cluster.root);
}

/// The cluster that blocks one ray is likely to block the next, and moves to the front.
bool octree_trace_shadow(ShadowSearch& search) {
    std::list<OctreeCluster>& clusters = search.tree.clusters;
    for (auto cluster = clusters.begin(); cluster != clusters.end(); ++cluster) {
        if (search_cluster(search, *cluster, cluster->root)) {
            clusters.splice(clusters.begin(), clusters, cluster);
            return true;
        }
    }
    return false;
}

HitCache& cache_of_level(Octree::HitCaches& caches, int level) {
    return caches[std::clamp(level, 0, hit_cache_levels - 1)];
}

bool ray_nearest(Octree& tree, HitCache& cache, RayState& ray, int skip_face) {
    NearestSearch search(tree, cache, ray.origin, ray.dir, ray.t_max, skip_face);
    // A hit from the cache need not be the nearest; it only shortens the walk.
    search_cache(search);
    octree_trace_nearest(search);
    if (search.hit_face == no_face)
        return false;
    shading_normal(ray, search.hit_face, search.hit);
    return true;
}

} // namespace

int MaterialSet::count() const {
    int members = 0;
    for (const Word word : words_)
        members += std::popcount(word);
    return members;
}

bool ray_nearest_transmit(RayState& ray, int skip_face) {
    Octree& tree = octree();
    return ray_nearest(tree, cache_of_level(tree.transmit_caches, ray.refract_level), ray, skip_face);
}

bool ray_nearest_reflect(RayState& ray, int skip_face) {
    Octree& tree = octree();
    return ray_nearest(tree, cache_of_level(tree.reflect_caches, ray.reflect_level), ray, skip_face);
}

ShadowTint shadow_test(const ShadowRay& ray) {
    Octree& tree = octree();
    Octree::HitCaches& caches = tree.shadow_caches[std::clamp(ray.light, 0, hit_cache_lights - 1)];
    ShadowSearch search(tree, cache_of_level(caches, ray.level), ray);
    const bool blocked = search_cache(search) || octree_trace_shadow(search);
    return search.outcome(blocked);
}
