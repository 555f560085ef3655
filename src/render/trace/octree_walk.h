// render/trace/octree_walk.h: the way of a ray through one cluster.
//
// The ray is taken into the cluster's grid, where it is tested against the eight boxes of a node at once. Single
// precision is enough for that: the boxes have a margin, and every face that they let through gets the exact test.
//
// The walk is a template over the search that it serves, which provides
//     static constexpr bool wants_nearest;  // visit near octants first and go on after a find, or stop at the first
//     double t_max;                         // may shrink during the walk
//     bool offer(int face);                 // true when the face is a find
//     void found_in(const OctreeCluster&, int leaf);
#pragma once

#include "render/trace/octree.h"

#include <algorithm>
#include <bit>

#ifdef __x86_64__
#include <immintrin.h>
#endif

/// Four lanes, which the compiler maps to the processor's vector registers.
using Floats = float __attribute__((vector_size(16)));
using Ints = std::int32_t __attribute__((vector_size(16)));
using Shorts = std::uint16_t __attribute__((vector_size(16)));

inline Floats lanes_of(double value) {
    const auto single = static_cast<float>(value);
    return Floats{single, single, single, single};
}
inline Floats lanes_min(Floats a, Floats b) {
#ifdef __SSE__
    return __builtin_ia32_minps(a, b);
#else
    return a < b ? a : b;
#endif
}
inline Floats lanes_max(Floats a, Floats b) {
#ifdef __SSE__
    return __builtin_ia32_maxps(a, b);
#else
    return a > b ? a : b;
#endif
}
/// One bit for each lane whose sign bit is set, as it is in a lane where a comparison holds.
inline unsigned lanes_mask(Ints holds) {
#ifdef __SSE__
    return __builtin_ia32_movmskps(std::bit_cast<Floats>(holds));
#else
    unsigned mask = 0;
    for (int lane = 0; lane < 4; ++lane)
        mask |= unsigned{holds[lane] < 0} << lane;
    return mask;
#endif
}

/// From this value up to its double a float counts in ones, so 16 bits become one by gaining its upper half.
constexpr float lanes_bias = 0x1p23f;

/// The two halves of a node's row of bounds, plus lanes_bias.
inline std::array<Floats, 2> lanes_widen(const OctreeNode::Lanes& bounds) {
    static_assert(std::endian::native == std::endian::little);
    constexpr auto upper = static_cast<std::uint16_t>(std::bit_cast<std::uint32_t>(lanes_bias) >> 16);
    constexpr Shorts uppers{upper, upper, upper, upper, upper, upper, upper, upper};
    const auto packed = std::bit_cast<Shorts>(bounds);
    return {std::bit_cast<Floats>(__builtin_shufflevector(packed, uppers, 0, 8, 1, 9, 2, 10, 3, 11)),
            std::bit_cast<Floats>(__builtin_shufflevector(packed, uppers, 4, 12, 5, 13, 6, 14, 7, 15))};
}

/// A ray made ready for box tests.
struct WalkRay {
    Vec3 origin, dir;
    Vec3 inverse; ///< Of `dir`; huge but finite along an axis that the ray does not move on.

    WalkRay(const Vec3& from, const Vec3& direction)
        : origin(from), dir(direction), inverse{invert(dir.x), invert(dir.y), invert(dir.z)} {}

private:
    static double invert(double component) { return std::abs(component) > 1e-20 ? 1 / component : 1e20; }
};

/// The distance at which the ray enters the box, 0 from inside; negative when it does not before `bound`.
[[gnu::always_inline]] inline double ray_box_clip(const WalkRay& ray, const Box& box, double bound) {
    const auto distances = [&](const Vec3& corner) {
        const Vec3 way = corner - ray.origin;
        return Vec3{way.x * ray.inverse.x, way.y * ray.inverse.y, way.z * ray.inverse.z};
    };
    const Vec3 to_min = distances(box.min), to_max = distances(box.max);
    const Vec3 near = vec_min(to_min, to_max), far = vec_max(to_min, to_max);
    const double entry = std::max(std::max(near.x, near.y), std::max(near.z, 0.0));
    const double exit = std::min(std::min(far.x, far.y), std::min(far.z, bound));
    return entry <= exit ? entry : -1;
}

/// Where a ray crosses the boxes of a node.
struct NodeCrossings {
    unsigned slots;                ///< A bit for each box that the ray crosses.
    std::array<Floats, 2> entries; ///< Where it enters them.

    float entry(int slot) const { return std::bit_cast<std::array<float, node_slots>>(entries)[slot]; }
};

/// A ray on the grid of a cluster, before it is put into lanes. It starts where it enters the cluster, and measures its
/// distances from there.
class GridAxes {
protected:
    struct Axis {
        float start;   ///< Plus lanes_bias.
        float inverse; ///< The distance that the ray goes for one step.
    };

    GridAxes(const WalkRay& ray, const OctreeCluster& cluster, double entry) : entry_(entry) {
        const Vec3 start = ray.origin + ray.dir * entry - cluster.box.min;
        axes_ = {along(start.x * cluster.steps_per_cm.x, ray.inverse.x * cluster.grid.step.x),
                 along(start.y * cluster.steps_per_cm.y, ray.inverse.y * cluster.grid.step.y),
                 along(start.z * cluster.steps_per_cm.z, ray.inverse.z * cluster.grid.step.z)};
    }

    float reach(double t_max) const { return static_cast<float>(std::min(t_max - entry_, ray_unbounded)); }

    std::array<Axis, 3> axes_;

private:
    static Axis along(double start, double inverse) {
        return {static_cast<float>(start + lanes_bias), static_cast<float>(inverse)};
    }

    double entry_;
};

/// Tests the boxes of a node in two halves of four lanes.
class GridRay : GridAxes {
public:
    using Crossings = NodeCrossings;

    GridRay(const WalkRay& ray, const OctreeCluster& cluster, double entry, double t_max)
        : GridAxes(ray, cluster, entry) {
        for (int axis = 0; axis < 3; ++axis)
            lanes_[axis] = {lanes_of(axes_[axis].start), lanes_of(axes_[axis].inverse)};
        end_at(t_max);
    }

    void end_at(double t_max) { reach_ = lanes_of(reach(t_max)); }
    bool reaches(float distance) const { return distance <= reach_[0]; }

    [[gnu::always_inline]] Crossings cross(const OctreeNode& node) const {
        const auto occupants = std::bit_cast<std::array<Ints, 2>>(node.slots);
        Crossings crossed{};
#pragma GCC unroll 2
        for (int half = 0; half < 2; ++half) {
            // A node's slots are filled from the first.
            if (half == 1 && node.slots[node_slots / 2] == empty_slot)
                break;
            // The nearer side of a box along an axis is where the ray enters it, as no low end lies above its high one.
            const auto sides = [&](int axis) {
                const AxisLanes& lanes = lanes_[axis];
                const Floats low = (lanes_widen(node.bounds[axis])[half] - lanes.start) * lanes.inverse;
                const Floats high = (lanes_widen(node.bounds[3 + axis])[half] - lanes.start) * lanes.inverse;
                return std::array{lanes_min(low, high), lanes_max(low, high)};
            };
            const std::array<Floats, 2> x = sides(0), y = sides(1), z = sides(2);
            const Floats entry = lanes_max(lanes_max(x[0], y[0]), lanes_max(z[0], Floats{}));
            const Floats exit = lanes_min(lanes_min(x[1], y[1]), lanes_min(z[1], reach_));
            // An empty slot holds all ones, and its inside-out box may seem crossed.
            crossed.slots |= lanes_mask((entry <= exit) & ~occupants[half]) << 4 * half;
            crossed.entries[half] = entry;
        }
        return crossed;
    }

private:
    struct AxisLanes {
        Floats start, inverse;
    };

    std::array<AxisLanes, 3> lanes_;
    Floats reach_;
};

#ifdef __x86_64__
#define LUMIVEX_WIDE_LANES 1

/// Eight lanes, for processors with AVX2. Only functions compiled for it may take or give them.
using WideFloats = float __attribute__((vector_size(32)));
using WideInts = std::int32_t __attribute__((vector_size(32)));

[[gnu::target("avx2")]] inline WideFloats wide_of(float value) {
    return WideFloats{value, value, value, value, value, value, value, value};
}
[[gnu::target("avx2")]] inline WideFloats wide_min(WideFloats a, WideFloats b) {
    return __builtin_ia32_minps256(a, b);
}
[[gnu::target("avx2")]] inline WideFloats wide_max(WideFloats a, WideFloats b) {
    return __builtin_ia32_maxps256(a, b);
}
[[gnu::target("avx2")]] inline unsigned wide_mask(WideInts holds) {
    return __builtin_ia32_movmskps256(__builtin_bit_cast(WideFloats, holds));
}
/// A node's row of bounds, plus lanes_bias.
[[gnu::target("avx2")]] inline WideFloats wide_bounds(const OctreeNode::Lanes& bounds) {
    const __m256i extended = _mm256_cvtepu16_epi32(std::bit_cast<__m128i>(bounds));
    return __builtin_bit_cast(WideFloats, _mm256_or_si256(extended, _mm256_set1_epi32(std::bit_cast<int>(lanes_bias))));
}

/// Tests the eight boxes of a node at once, with the same results as GridRay. It must be used only inside a function
/// compiled for AVX2, which then takes in all of its calls.
class WideGridRay : GridAxes {
public:
    /// As NodeCrossings, with the entries kept in one register: the walk reads one lane of them only where a node
    /// has several crossed octants, and a round trip through memory would cost it a stall on every node.
    struct Crossings {
        unsigned slots;
        WideFloats entries;

        [[gnu::target("avx2")]] float entry(int slot) const {
            return _mm256_cvtss_f32(_mm256_permutevar8x32_ps(entries, _mm256_set1_epi32(slot)));
        }
    };

    [[gnu::target("avx2")]] WideGridRay(const WalkRay& ray, const OctreeCluster& cluster, double entry, double t_max)
        : GridAxes(ray, cluster, entry) {
        for (int axis = 0; axis < 3; ++axis)
            lanes_[axis] = {wide_of(axes_[axis].start), wide_of(axes_[axis].inverse)};
        end_at(t_max);
    }

    [[gnu::target("avx2")]] void end_at(double t_max) { reach_ = wide_of(reach(t_max)); }
    [[gnu::target("avx2")]] bool reaches(float distance) const { return distance <= reach_[0]; }

    [[gnu::target("avx2")]] Crossings cross(const OctreeNode& node) const {
        const std::array<WideFloats, 2> x = sides(node, 0), y = sides(node, 1), z = sides(node, 2);
        const WideFloats entry = wide_max(wide_max(x[0], y[0]), wide_max(z[0], WideFloats{}));
        const WideFloats exit = wide_min(wide_min(x[1], y[1]), wide_min(z[1], reach_));
        const auto occupants = __builtin_bit_cast(WideInts, node.slots);
        return {wide_mask((entry <= exit) & ~occupants), entry};
    }

private:
    struct AxisLanes {
        WideFloats start, inverse;
    };

    /// Where the ray reaches the near and the far sides of the boxes along an axis, as GridRay finds them.
    [[gnu::target("avx2")]] std::array<WideFloats, 2> sides(const OctreeNode& node, int axis) const {
        const AxisLanes& lanes = lanes_[axis];
        const WideFloats low = (wide_bounds(node.bounds[axis]) - lanes.start) * lanes.inverse;
        const WideFloats high = (wide_bounds(node.bounds[3 + axis]) - lanes.start) * lanes.inverse;
        return {wide_min(low, high), wide_max(low, high)};
    }

    std::array<AxisLanes, 3> lanes_;
    WideFloats reach_;
};
#endif

/// The octants that a ray has still to visit.
class DescentStack {
public:
    struct Entry {
        NodeLink link;
        float distance;
        int parent, slot; ///< Where the link is kept, to be replaced when the octant is split.
    };

    bool empty() const { return size_ == 0; }
    int size() const { return size_; }
    Entry pop() { return entries_[--size_]; }
    void push(const Entry& entry) { entries_[size_++] = entry; }

    /// Keeps the entries from `floor` up in order, the nearest on top.
    void push_sorted(const Entry& entry, int floor) {
        int place = size_++;
        for (; place > floor && entries_[place - 1].distance < entry.distance; --place)
            entries_[place] = entries_[place - 1];
        entries_[place] = entry;
    }

private:
    /// Every level cuts some axis, none of them more than seven times, and the blocks of a leaf add at most ten levels.
    std::array<Entry, (3 * 7 + 10) * node_slots> entries_;
    int size_ = 0;
};

/// Offers the faces of a leaf whose boxes the ray crosses; true when one was a find.
template <class Search>
inline bool octree_leaf_test(const OctreeNode& leaf, unsigned crossed, Search& search) {
    bool found = false;
    for (; crossed != 0; crossed &= crossed - 1) {
        if (search.offer(leaf.slots[std::countr_zero(crossed)])) {
            if constexpr (!Search::wants_nearest)
                return true;
            found = true;
        }
    }
    return found;
}

/// Splits or widens an octant that a ray has reached for the first time.
[[gnu::cold]] inline NodeLink octree_octant_open(NodeStore& nodes, const OctreeGrid& grid, DescentStack::Entry octant) {
    NodeLink link = 0;
    if (link_kind(octant.link) == NodeKind::narrow) {
        link = octree_node_widen(nodes, grid, link_index(octant.link));
    } else {
        const GridBox box = nodes[octant.parent].box(octant.slot);
        link = octree_node_split(nodes, grid, {link_index(octant.link), box});
    }
    nodes[octant.parent].slots[octant.slot] = link;
    return link;
}

/// The link in the lowest of the slots, of which there must be one, chosen by a branch for each slot rather than read
/// from a place worked out from them. Where rays go the way of the rays before, the processor guesses the branches
/// and starts to fetch the next node before the boxes of this one are tested; a read from a worked-out place would
/// have to wait for the tests. The empty statement keeps the compiler from turning the branches back into that read.
template <int slot = 0>
[[gnu::always_inline]] inline NodeLink lowest_link(const OctreeNode& node, unsigned slots) {
    if constexpr (slot == node_slots - 1) {
        return node.slots[slot];
    } else {
        if (slots & 1u << slot) {
            NodeLink link;
            asm("" : "=r"(link) : "0"(node.slots[slot]));
            return link;
        }
        return lowest_link<slot + 1>(node, slots);
    }
}

/// Returns the crossed octant of an inner node that is to be visited first, and stacks the others.
template <bool nearest_first, class Crossings>
inline DescentStack::Entry octree_descend(const OctreeNode& node, int index, const Crossings& crossed,
                                          DescentStack& stack) {
    const auto octant = [&](unsigned slots) {
        const int slot = std::countr_zero(slots);
        return DescentStack::Entry{node.slots[slot], nearest_first ? crossed.entry(slot) : 0, index, slot};
    };
    const int floor = stack.size();
    const int lowest = std::countr_zero(crossed.slots);
    DescentStack::Entry first{lowest_link(node, crossed.slots), nearest_first ? crossed.entry(lowest) : 0, index,
                              lowest};
    for (unsigned slots = crossed.slots; slots &= slots - 1;) {
        DescentStack::Entry other = octant(slots);
        if constexpr (nearest_first) {
            if (other.distance < first.distance)
                std::swap(other, first);
            stack.push_sorted(other, floor);
        } else {
            stack.push(other);
        }
    }
    return first;
}

/// Walks the part of a cluster below `start`; true when the search made a find there.
template <class Search, class Ray = GridRay>
bool octree_walk(NodeStore& nodes, const OctreeCluster& cluster, NodeLink start, const WalkRay& ray, double entry,
                 Search& search) {
    Ray grid_ray(ray, cluster, entry, search.t_max);
    DescentStack stack;
    bool found = false;
    for (DescentStack::Entry visit{.link = start};;) {
        if (link_unopened(visit.link)) [[unlikely]]
            visit.link = octree_octant_open(nodes, cluster.grid, visit);
        const int index = link_index(visit.link);
        const OctreeNode& node = nodes[index];
        const typename Ray::Crossings crossed = grid_ray.cross(node);

        if (crossed.slots != 0 && link_kind(visit.link) == NodeKind::inner) {
            visit = octree_descend<Search::wants_nearest>(node, index, crossed, stack);
            continue;
        }
        if (octree_leaf_test(node, crossed.slots, search)) {
            search.found_in(cluster, index);
            if constexpr (!Search::wants_nearest)
                return true;
            found = true;
            grid_ray.end_at(search.t_max);
        }
        do {
            if (stack.empty())
                return found;
            visit = stack.pop();
        } while (Search::wants_nearest && !grid_ray.reaches(visit.distance));
    }
}
