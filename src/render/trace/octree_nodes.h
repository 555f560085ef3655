// render/trace/octree_nodes.h: the nodes of the octree, and how one is split.
//
// A node is two cache lines: eight slots, and for each the box around what the slot holds, in 16-bit steps of the
// cluster's box. The slots of an inner node hold its octants, shrunk to their faces, so a ray passes an empty stretch
// without entering it; the slots of a leaf are faces, so a ray fetches only triangles whose boxes it crosses. Either is
// filled from the first slot, so that a walk can pass over an empty second half. An octant that no ray has reached yet
// is just a chain of blocks that list its faces.
#pragma once

#include "foundation/paged_array.h"
#include "foundation/vec3.h"

#include <algorithm>
#include <array>
#include <cstdint>

constexpr int grid_bits = 16;
constexpr int grid_max = (1 << grid_bits) - 1;

/// A box on a cluster's grid, both ends included. A new one is inside out.
struct GridBox {
    std::array<std::uint16_t, 3> lo{grid_max, grid_max, grid_max};
    std::array<std::uint16_t, 3> hi{};

    void add(const GridBox& other) {
        for (int axis = 0; axis < 3; ++axis) {
            lo[axis] = other.lo[axis] < lo[axis] ? other.lo[axis] : lo[axis];
            hi[axis] = other.hi[axis] > hi[axis] ? other.hi[axis] : hi[axis];
        }
    }
};

/// How finely a cluster may be divided, and where its grid lies.
struct OctreeGrid {
    int depth = 0; ///< There are 2 to this power cells along each axis; a cell is never split.
    Vec3 step;     ///< The size of one step of the grid, in centimetres.
    Vec3 origin;   ///< Where the grid's first step begins.
    Vec3 margin;   ///< That every face's box has around the face, in steps.
};

/// A node's index together with its kind, so that a walk knows what it will find before it fetches the node. A narrow
/// node is an inner one of four octants or fewer, which takes in their octants when a ray first reaches it. The two
/// kinds that a ray must first open are odd.
enum class NodeKind { leaf, unsplit, inner, narrow };
using NodeLink = std::int32_t;

constexpr NodeLink node_link(NodeKind kind, int index) {
    return index << 2 | static_cast<int>(kind);
}
constexpr NodeKind link_kind(NodeLink link) {
    return static_cast<NodeKind>(link & 3);
}
constexpr int link_index(NodeLink link) {
    return link >> 2;
}
constexpr bool link_unopened(NodeLink link) {
    return (link & 1) != 0;
}

constexpr int node_slots = 8;
constexpr std::int32_t empty_slot = -1;

struct OctreeNode {
    using Lanes = std::array<std::uint16_t, node_slots>;
    static constexpr Lanes far_end{grid_max, grid_max, grid_max, grid_max, grid_max, grid_max, grid_max, grid_max};

    /// The low ends along x, y and z, then the high ends: laid out to be tested eight at a time.
    std::array<Lanes, 6> bounds{far_end, far_end, far_end};
    /// Links in an inner node; otherwise face indices.
    std::array<std::int32_t, node_slots> slots{empty_slot, empty_slot, empty_slot, empty_slot,
                                               empty_slot, empty_slot, empty_slot, empty_slot};

    GridBox box(int slot) const {
        return {{bounds[0][slot], bounds[1][slot], bounds[2][slot]},
                {bounds[3][slot], bounds[4][slot], bounds[5][slot]}};
    }
    /// The box around every slot's; a slot without content is inside out and adds nothing.
    GridBox around() const {
        GridBox box;
        for (int axis = 0; axis < 3; ++axis)
            for (int slot = 0; slot < node_slots; ++slot) {
                box.lo[axis] = std::min(box.lo[axis], bounds[axis][slot]);
                box.hi[axis] = std::max(box.hi[axis], bounds[3 + axis][slot]);
            }
        return box;
    }
    /// Widens the box of each slot to take in the same slot's box of the other node.
    void add_boxes(const OctreeNode& other) {
        for (int axis = 0; axis < 3; ++axis)
            for (int slot = 0; slot < node_slots; ++slot) {
                bounds[axis][slot] = std::min(bounds[axis][slot], other.bounds[axis][slot]);
                bounds[3 + axis][slot] = std::max(bounds[3 + axis][slot], other.bounds[3 + axis][slot]);
            }
    }
    void set(int slot, std::int32_t content, const GridBox& box) {
        slots[slot] = content;
        for (int axis = 0; axis < 3; ++axis) {
            bounds[axis][slot] = box.lo[axis];
            bounds[3 + axis][slot] = box.hi[axis];
        }
    }
};

static_assert(sizeof(OctreeNode) == 128);

/// A block of a chain holds seven faces, and in its last slot the index of the next block.
constexpr int block_faces = node_slots - 1;
constexpr int block_next = node_slots - 1;

/// The nodes of all clusters. The blocks of a chain that has been split are used again.
class NodeStore {
public:
    OctreeNode& operator[](int index) { return nodes_[index]; }
    int size() const { return nodes_.size(); }

    int add(const OctreeNode& node);
    /// Removes a node and returns what it held.
    OctreeNode take(int index);

private:
    PagedArray<OctreeNode> nodes_;
    int free_head_ = empty_slot;
};

/// Collects faces into a chain of blocks, newest block first.
class FaceChain {
public:
    void add(NodeStore& nodes, int face, const GridBox& box) {
        if (filled_ == block_faces)
            start_block(nodes);
        block_.set(filled_++, face, box);
    }
    bool empty() const { return filled_ == 0; }

    struct Closed {
        int head;    ///< The index of the first block.
        GridBox box; ///< Around all the faces.
    };
    /// Stores the last block. The chain must not be empty.
    Closed close(NodeStore& nodes);

private:
    int store_block(NodeStore& nodes);
    void start_block(NodeStore& nodes);

    OctreeNode block_;
    int filled_ = 0;
    /// Its slots' boxes are around the same slots' of the blocks stored so far, so that only the chain's box is
    /// taken across the slots.
    OctreeNode stored_;
};

/// Turns a chain into an inner node whose octants are chains, or into a leaf when it is short or cannot be divided.
NodeLink octree_node_split(NodeStore& nodes, const OctreeGrid& grid, const FaceChain::Closed& chain);

/// Takes into a narrow node, where they fit, the octants of its octants, and returns its link as an inner node.
NodeLink octree_node_widen(NodeStore& nodes, const OctreeGrid& grid, int index);
