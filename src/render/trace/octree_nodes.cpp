#include "render/trace/octree_nodes.h"

#include "foundation/memory.h"
#include "scene/geometry/geometry.h"
#include "scene/stage/octree_settings.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <span>

namespace {

/// Where a node is halved along each axis; `uncut` leaves the axis whole.
using Cuts = std::array<int, 3>;
constexpr int uncut = grid_max;

/// A face or a node, with its box.
struct Boxed {
    std::int32_t content;
    GridBox box;

    int twice_centre(int axis) const { return box.lo[axis] + box.hi[axis]; }
};

/// Calls `visit(face, box)` for every face of a chain, and frees the chain on the way.
template <class Visit>
void chain_consume(NodeStore& nodes, int head, Visit visit) {
    for (int index = head; index != empty_slot;) {
        const OctreeNode block = nodes.take(index);
        index = block.slots[block_next];
        // The next block comes from memory while this one's faces are distributed: a long chain has left the
        // caches by the time that it is taken.
        if (index != empty_slot)
            __builtin_prefetch(&nodes[index]);
        for (int slot = 0; slot < block_faces && block.slots[slot] != empty_slot; ++slot)
            visit(block.slots[slot], block.box(slot));
    }
}

/// The coarsest boundary between cells that passes through the box. Levels on which all faces would fall into the same
/// half are thus left out.
Cuts coarsest_cuts(const GridBox& box, int depth) {
    Cuts cuts{};
    for (int axis = 0; axis < 3; ++axis) {
        const unsigned last = std::max<int>(box.hi[axis] - 1, box.lo[axis]);
        const unsigned differing = box.lo[axis] ^ last;
        cuts[axis] = differing >> (grid_bits - depth) ? static_cast<int>(last & -std::bit_floor(differing)) : uncut;
    }
    return cuts;
}

/// How a chain would be split: the coarsest cuts through its box, and how many of its faces each passes through.
struct ChainPlan {
    FaceChain::Closed chain{};
    Cuts cuts{};
    int faces = 0;
    std::array<int, 3> straddling{}; ///< The faces that each cut passes through.

    /// Counts the faces of a block of the chain, and those that each cut passes through.
    void survey(const OctreeNode& block, int index) {
        faces += index == chain.head ? std::count_if(&block.slots[0], &block.slots[block_faces],
                                                     [](int face) { return face != empty_slot; })
                                     : block_faces;
        // The box of a slot without a face is inside out, and straddles nothing.
        for (int axis = 0; axis < 3; ++axis)
            for (int slot = 0; slot < node_slots; ++slot)
                straddling[axis] +=
                    int{block.bounds[axis][slot] < cuts[axis]} & int{block.bounds[3 + axis][slot] > cuts[axis]};
    }
};

/// Surveys the chains a block of each in turn, and asks for the next block of each as soon as its index is known:
/// the blocks of a chain lie all over the store, and thus come from memory together rather than one after the other.
void chains_survey(NodeStore& nodes, std::span<ChainPlan> plans) {
    std::array<int, node_slots> next{};
    for (std::size_t chain = 0; chain < plans.size(); ++chain)
        next[chain] = plans[chain].chain.head;
    for (bool more = true; more;) {
        more = false;
        for (std::size_t chain = 0; chain < plans.size(); ++chain) {
            if (next[chain] == empty_slot)
                continue;
            const OctreeNode& block = nodes[next[chain]];
            plans[chain].survey(block, next[chain]);
            next[chain] = block.slots[block_next];
            if (next[chain] != empty_slot) {
                __builtin_prefetch(&nodes[next[chain]]);
                more = true;
            }
        }
    }
}

/// Drops the cuts that would only give rays more nodes to visit: one that passes through most of the faces, and one
/// across a side that is already short. A town is far wider than high, and would otherwise be sliced into sheets.
Cuts useful_cuts(const ChainPlan& plan, const Vec3& step) {
    Cuts cuts = plan.cuts;
    const GridBox& box = plan.chain.box;
    Vec3 sides;
    for (int axis = 0; axis < 3; ++axis)
        if (plan.straddling[axis] <= plan.faces / 2)
            sides[axis] = (box.hi[axis] - box.lo[axis]) * step[axis];
    const double longest = std::max({sides.x, sides.y, sides.z});
    for (int axis = 0; axis < 3; ++axis)
        if (!(sides[axis] > longest / 2))
            cuts[axis] = uncut;
    return cuts;
}

/// A face's corners on the grid, or what is left of them within a box: each of the box's six sides adds at most one,
/// unless rounding bends the polygon. One that overflows stands for the whole box.
struct GridPolygon {
    using Point = std::array<double, 3>;

    /// Only the first `size` are set: every part of a face that is clipped has a polygon of its own.
    std::array<Point, 3 + 6> points;
    int size = 0;
    bool overflowed = false;

    void add(const Point& point) {
        if (size < std::ssize(points))
            points[size++] = point;
        else
            overflowed = true;
    }
    std::span<const Point> corners() const { return std::span(points).first(size); }
};

GridPolygon face_on_grid(int face, const OctreeGrid& grid) {
    const std::array<int, 3> corners = face_store()[face].vtx;
    const Vec3 scale{1 / grid.step.x, 1 / grid.step.y, 1 / grid.step.z};
    GridPolygon polygon;
    for (const int corner : corners) {
        const Vec3 way = vertex_store()[corner].pos - grid.origin;
        polygon.add({way.x * scale.x, way.y * scale.y, way.z * scale.z});
    }
    return polygon;
}

/// The part of the polygon on the side of `bound` that `below` names, along the axis: the polygon itself when all of
/// it lies there, and otherwise `kept`, filled with that part.
const GridPolygon& polygon_cut(const GridPolygon& polygon, int axis, double bound, bool below, GridPolygon& kept) {
    using Point = GridPolygon::Point;
    const auto inside = [&](const Point& point) { return below ? point[axis] <= bound : point[axis] >= bound; };
    const std::span<const Point> corners = polygon.corners();
    // Most faces lie on one side of most sides of a box.
    if (std::all_of(corners.begin(), corners.end(), inside))
        return polygon;
    kept.size = 0;
    kept.overflowed = polygon.overflowed;
    for (int index = 0; index < polygon.size; ++index) {
        const Point& from = polygon.points[index];
        const Point& to = polygon.points[(index + 1) % polygon.size];
        if (inside(from))
            kept.add(from);
        if (inside(from) != inside(to)) {
            const double share = (bound - from[axis]) / (to[axis] - from[axis]);
            kept.add({from[0] + (to[0] - from[0]) * share, from[1] + (to[1] - from[1]) * share,
                      from[2] + (to[2] - from[2]) * share});
        }
    }
    return kept;
}

/// The box, within `part`, around what is left of the polygon once it has been cut to the part along every axis;
/// none when nothing is left.
std::optional<GridBox> polygon_box(const GridPolygon& polygon, const GridBox& part, const OctreeGrid& grid) {
    if (polygon.overflowed)
        return part;
    if (polygon.size == 0)
        return std::nullopt;
    GridBox box;
    for (int axis = 0; axis < 3; ++axis) {
        double lowest = polygon.points[0][axis], highest = lowest;
        for (const GridPolygon::Point& point : polygon.corners()) {
            lowest = std::min(lowest, point[axis]);
            highest = std::max(highest, point[axis]);
        }
        // Outward, as the face's own box was rounded.
        const double lo = std::floor(lowest - grid.margin[axis]), hi = std::floor(highest + grid.margin[axis]) + 1;
        box.lo[axis] = static_cast<std::uint16_t>(std::clamp<double>(lo, part.lo[axis], part.hi[axis]));
        box.hi[axis] = static_cast<std::uint16_t>(std::clamp<double>(hi, part.lo[axis], part.hi[axis]));
    }
    return box;
}

/// The boxes of a face in the parts of its box that the straddled cuts make, indexed by the halves that each part
/// lies in; none where the face stays outside the part.
using FaceParts = std::array<std::optional<GridBox>, node_slots>;

/// Fills in the face's boxes in the parts along the axes from `axis` on: the box within the part around what the
/// polygon has there together with its margin. A long slanting face thus reaches only the octants it passes through,
/// and there with a box of its own size. The parts that lie in the same halves along the first axes share the cuts
/// along those, which are made once, and in the order of the axes as for one part alone.
void clip_parts(const GridPolygon& polygon, int axis, int halves, GridBox& part, const Cuts& cuts, int straddled,
                const OctreeGrid& grid, FaceParts& parts) {
    if (axis == 3) {
        parts[halves] = polygon_box(polygon, part, grid);
        return;
    }
    const std::uint16_t lo = part.lo[axis], hi = part.hi[axis];
    const int sides = straddled >> axis & 1 ? 2 : 1;
    for (int half = 0; half < sides; ++half) {
        if (sides == 2)
            (half == 1 ? part.lo : part.hi)[axis] = static_cast<std::uint16_t>(cuts[axis]);
        GridPolygon within_low, within_high;
        const GridPolygon* kept = &polygon;
        if (polygon.size > 0) {
            kept = &polygon_cut(*kept, axis, part.lo[axis] - grid.margin[axis], false, within_low);
            kept = &polygon_cut(*kept, axis, part.hi[axis] + grid.margin[axis], true, within_high);
        }
        clip_parts(*kept, axis + 1, halves | half << axis, part, cuts, straddled, grid, parts);
        part.lo[axis] = lo;
        part.hi[axis] = hi;
    }
}

/// Whether a face's box is large enough, against the node that is split, for the face to be worth following into the
/// octants: the parts of a small box are small already.
bool worth_clipping(const GridBox& face, const GridBox& node) {
    constexpr int fraction = 2;
    for (int axis = 0; axis < 3; ++axis)
        if ((face.hi[axis] - face.lo[axis]) * fraction > node.hi[axis] - node.lo[axis])
            return true;
    return false;
}

/// Lists a face in every octant that it reaches, with the part of its box that lies there.
void distribute(NodeStore& nodes, std::span<FaceChain, node_slots> octants, const OctreeGrid& grid,
                const GridBox& node_box, const Cuts& cuts, int face, const GridBox& box) {
    // A bit for each axis along which the box reaches above the cut, and one for each along which it reaches below.
    const int above = int{box.hi[0] > cuts[0]} | int{box.hi[1] > cuts[1]} << 1 | int{box.hi[2] > cuts[2]} << 2;
    const int below = int{box.lo[0] < cuts[0]} | int{box.lo[1] < cuts[1]} << 1 | int{box.lo[2] < cuts[2]} << 2;
    const int upper = above & ~below, straddled = above & below;
    if (straddled == 0)
        return octants[upper].add(nodes, face, box);

    if (worth_clipping(box, node_box)) {
        FaceParts parts;
        GridBox part = box;
        clip_parts(face_on_grid(face, grid), 0, 0, part, cuts, straddled, grid, parts);
        for (int halves = 0; halves < node_slots; ++halves)
            if (parts[halves])
                octants[upper | halves].add(nodes, face, *parts[halves]);
        return;
    }
    for (int halves = 0; halves < node_slots; ++halves) {
        if (halves & ~straddled)
            continue;
        GridBox part = box;
        for (int axis = 0; axis < 3; ++axis)
            if (straddled >> axis & 1)
                (halves >> axis & 1 ? part.lo : part.hi)[axis] = static_cast<std::uint16_t>(cuts[axis]);
        octants[upper | halves].add(nodes, face, part);
    }
}

/// Whether a node that is split takes the octants of its octants in place of its own, where they fit.
enum class Absorb { octants, none };

NodeLink split_planned(NodeStore& nodes, const OctreeGrid& grid, const ChainPlan& plan, Absorb absorb);

int occupied_slots(const OctreeNode& node) {
    return static_cast<int>(
        std::count_if(node.slots.begin(), node.slots.end(), [](int slot) { return slot != empty_slot; }));
}

/// A town is flat, so most cuts leave half of the octants empty, and a ray would go down long paths of nodes that
/// each hold few: such a node splits its octants at once and takes in their octants while there is room.
void absorb_octants(NodeStore& nodes, const OctreeGrid& grid, OctreeNode& inner) {
    int used = occupied_slots(inner);
    const std::array<std::int32_t, node_slots> octants = inner.slots;
    // A split frees and fills only blocks of its own chain, so the chains of all octants can be surveyed first.
    std::array<ChainPlan, node_slots> plans;
    int planned = 0;
    for (int slot = 0; slot < node_slots; ++slot)
        if (octants[slot] != empty_slot) {
            const FaceChain::Closed chain{link_index(octants[slot]), inner.box(slot)};
            plans[planned++] = {chain, coarsest_cuts(chain.box, grid.depth)};
        }
    chains_survey(nodes, std::span(plans).first(planned));
    for (int slot = 0, plan = 0; slot < node_slots; ++slot) {
        if (octants[slot] == empty_slot)
            continue;
        const NodeLink link = split_planned(nodes, grid, plans[plan++], Absorb::none);
        inner.slots[slot] = link;
        if (link_kind(link) != NodeKind::inner && link_kind(link) != NodeKind::narrow)
            continue;
        const OctreeNode child = nodes[link_index(link)];
        const int added = occupied_slots(child) - 1;
        if (used + added > node_slots)
            continue;
        nodes.take(link_index(link));
        used += added;
        int free = 0;
        for (int grandchild = 0; grandchild < node_slots; ++grandchild) {
            if (child.slots[grandchild] == empty_slot)
                continue;
            // The first takes the place of its parent; the others take free slots after the ones that are visited.
            int place = slot;
            if (inner.slots[slot] != link) {
                while (inner.slots[free] != empty_slot)
                    ++free;
                place = free;
            }
            inner.set(place, child.slots[grandchild], child.box(grandchild));
        }
    }
}

/// The same slots in their order, from the first slot on, so that a walk passes over an empty second half.
OctreeNode packed_slots(const OctreeNode& node) {
    OctreeNode packed;
    for (int slot = 0, next = 0; slot < node_slots; ++slot)
        if (node.slots[slot] != empty_slot)
            packed.set(next++, node.slots[slot], node.box(slot));
    return packed;
}

NodeLink make_inner(NodeStore& nodes, const OctreeGrid& grid, const FaceChain::Closed& chain, const Cuts& cuts,
                    Absorb absorb) {
    std::array<FaceChain, node_slots> octants;
    chain_consume(nodes, chain.head,
                  [&](int face, const GridBox& box) { distribute(nodes, octants, grid, chain.box, cuts, face, box); });

    OctreeNode inner;
    for (int octant = 0; octant < node_slots; ++octant) {
        if (octants[octant].empty())
            continue;
        const FaceChain::Closed chain = octants[octant].close(nodes);
        inner.set(octant, node_link(NodeKind::unsplit, chain.head), chain.box);
    }
    NodeKind kind = NodeKind::inner;
    if (occupied_slots(inner) <= node_slots / 2) {
        if (absorb == Absorb::octants)
            absorb_octants(nodes, grid, inner);
        else
            kind = NodeKind::narrow;
    }
    return node_link(kind, nodes.add(packed_slots(inner)));
}

/// Orders faces so that every run of eight, and every run of eight such runs, lies close together.
void gather_neighbours(std::span<Boxed> faces, const Vec3& step) {
    if (faces.size() <= node_slots)
        return;
    int widest = 0;
    double widest_spread = 0;
    for (int axis = 0; axis < 3; ++axis) {
        int lowest = 2 * grid_max, highest = 0;
        for (const Boxed& face : faces) {
            lowest = std::min(lowest, face.twice_centre(axis));
            highest = std::max(highest, face.twice_centre(axis));
        }
        if (const double spread = (highest - lowest) * step[axis]; spread > widest_spread) {
            widest = axis;
            widest_spread = spread;
        }
    }
    const std::size_t half = std::bit_floor(faces.size() - 1);
    std::nth_element(faces.begin(), faces.begin() + half, faces.end(), [widest](const Boxed& a, const Boxed& b) {
        return a.twice_centre(widest) < b.twice_centre(widest);
    });
    gather_neighbours(faces.first(half), step);
    gather_neighbours(faces.subspan(half), step);
}

/// Stores the items eight to a node, and leaves those nodes in their place.
void pack(NodeStore& nodes, MemVector<Boxed>& items, NodeKind kind) {
    std::size_t packed = 0;
    for (std::size_t first = 0; first < items.size(); first += node_slots) {
        OctreeNode node;
        GridBox box;
        for (int slot = 0; slot < node_slots && first + slot < items.size(); ++slot) {
            node.set(slot, items[first + slot].content, items[first + slot].box);
            box.add(items[first + slot].box);
        }
        items[packed++] = {node_link(kind, nodes.add(node)), box};
    }
    items.resize(packed);
}

/// The blocks of a leaf are listed with their boxes rather than chained, so a crowded cell is not searched whole.
NodeLink make_leaf(NodeStore& nodes, int head, int face_count, const Vec3& step) {
    MemVector<Boxed> items;
    items.reserve(face_count);
    chain_consume(nodes, head, [&](int face, const GridBox& box) { items.push_back({face, box}); });
    gather_neighbours(items, step);
    pack(nodes, items, NodeKind::leaf);
    while (items.size() > 1)
        pack(nodes, items, NodeKind::inner);
    return items.front().content;
}

} // namespace

int NodeStore::add(const OctreeNode& node) {
    if (free_head_ == empty_slot)
        return nodes_.push_back(node);
    const int index = free_head_;
    free_head_ = std::exchange(nodes_[index], node).slots[block_next];
    return index;
}

OctreeNode NodeStore::take(int index) {
    const OctreeNode node = nodes_[index];
    nodes_[index].slots[block_next] = std::exchange(free_head_, index);
    return node;
}

FaceChain::Closed FaceChain::close(NodeStore& nodes) {
    const int head = store_block(nodes);
    return {head, stored_.around()};
}

int FaceChain::store_block(NodeStore& nodes) {
    stored_.add_boxes(block_);
    return nodes.add(block_);
}

void FaceChain::start_block(NodeStore& nodes) {
    const int full = store_block(nodes);
    block_ = {};
    block_.slots[block_next] = full;
    filled_ = 0;
}

namespace {

NodeLink split_planned(NodeStore& nodes, const OctreeGrid& grid, const ChainPlan& plan, Absorb absorb) {
    if (plan.faces > (octree_settings().bsp_split + 1) * block_faces) {
        const Cuts cuts = useful_cuts(plan, grid.step);
        if (cuts != Cuts{uncut, uncut, uncut})
            return make_inner(nodes, grid, plan.chain, cuts, absorb);
    }
    return make_leaf(nodes, plan.chain.head, plan.faces, grid.step);
}

} // namespace

NodeLink octree_node_split(NodeStore& nodes, const OctreeGrid& grid, const FaceChain::Closed& chain) {
    ChainPlan plan{chain, coarsest_cuts(chain.box, grid.depth)};
    chains_survey(nodes, std::span(&plan, 1));
    return split_planned(nodes, grid, plan, Absorb::octants);
}

NodeLink octree_node_widen(NodeStore& nodes, const OctreeGrid& grid, int index) {
    OctreeNode node = nodes[index];
    absorb_octants(nodes, grid, node);
    nodes[index] = packed_slots(node);
    return node_link(NodeKind::inner, index);
}
