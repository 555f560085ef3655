#include "scene/geometry/edges.h"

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

void edges_build(EdgeTable& built) {
    std::array<int, MATERIALS_MAX> counts{};
    for_each_edge([&](int material, const Edge&) { ++counts[material]; });

    int total = 0;
    for (int material = 0; material < MATERIALS_MAX; ++material) {
        built.ranges[material] = {total, total};
        total += counts[material];
    }
    built.edges.set_size(total);
    for_each_edge([&](int material, const Edge& edge) { built.edges[built.ranges[material].end++] = edge; });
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
