#include "scene/geometry/edges.h"

#include "foundation/arena.h"
#include "scene/geometry/geometry.h"
#include "scene/material/material.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

struct EdgeTable {
    PagedArray<Edge> edges;
    std::array<EdgeRange, MATERIALS_MAX> ranges{};
    bool built = false;
};

EdgeTable& table() {
    static EdgeTable& edges = *new EdgeTable; // Never destroyed: the memory manager may go first.
    return edges;
}

/// An edge as seen from its lower vertex.
struct Spoke {
    int material, far_vertex, face;

    friend auto operator<=>(const Spoke&, const Spoke&) = default;
};

/// Calls `visit(material, edge)` once for each edge of each material. The faces around a vertex are already listed, so
/// doubles are found among a handful of candidates, without a table of all edges.
template <class Visit>
void for_each_edge(Visit visit) {
    std::vector<Spoke> spokes;
    for (int vertex = 0; vertex < vertex_store().size(); ++vertex) {
        spokes.clear();
        vertex_for_each_face(vertex, [&](int index) {
            const Triangle& face = face_store()[index];
            for (const int other : face.vtx)
                if (other > vertex)
                    spokes.push_back({face.material, other, index});
        });
        std::ranges::sort(spokes);
        const Spoke* previous = nullptr;
        for (const Spoke& spoke : spokes) {
            if (!previous || previous->material != spoke.material || previous->far_vertex != spoke.far_vertex)
                visit(spoke.material, Edge{vertex, spoke.far_vertex, spoke.face});
            previous = &spoke;
        }
    }
}

struct EdgeLink {
    Edge edge;
    EdgeLink* next = nullptr;
};

/// Edges are found vertex by vertex but stored material by material, so each material's wait in a chain.
void edges_build(EdgeTable& built) {
    const ArenaHandle arena = arena_begin();
    std::array<EdgeLink*, MATERIALS_MAX> first{}, last{};
    for_each_edge([&](int material, const Edge& edge) {
        EdgeLink* const link = arena_copy(*arena, EdgeLink{edge});
        (last[material] ? last[material]->next : first[material]) = link;
        last[material] = link;
    });

    built.edges.clear();
    for (int material = 0; material < MATERIALS_MAX; ++material) {
        const int start = built.edges.size();
        for (const EdgeLink* link = first[material]; link; link = link->next)
            page_array_append(built.edges) = link->edge;
        built.ranges[material] = {start, built.edges.size()};
    }
    built.built = true;
}

const EdgeTable& fresh_table() {
    if (!table().built)
        edges_build(table());
    return table();
}

} // namespace

const PagedArray<Edge>& edge_store() {
    return fresh_table().edges;
}

int edge_total() {
    return edge_store().size();
}

EdgeRange material_edges(int material) {
    CHECK(material >= 0 && material < MATERIALS_MAX);
    return fresh_table().ranges[material];
}

void edges_invalidate() {
    if (table().built)
        table() = EdgeTable{};
}
