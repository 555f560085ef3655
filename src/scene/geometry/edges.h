// scene/geometry/edges.h: the edges that the wireframe views draw.
//
// The table holds each edge of each material once, material by material. It is as large as a third of the geometry and
// a scene that is only rendered never needs it, so it is built when it is first read after a change.
#pragma once

#include "foundation/paged_array.h"

#include <cstdint>

struct Edge {
    std::int32_t va = 0, vb = 0; ///< vertex indices, the lower first
    std::int32_t face = 0;       ///< the first face that has it
};

/// A run of `edge_store`: from `first` up to, and without, `end`.
struct EdgeRange {
    int first = 0, end = 0;
};

const PagedArray<Edge>& edge_store();
int edge_total();
EdgeRange material_edges(int material);

/// Frees the table. Call it when faces have come, gone or changed their material.
void edges_invalidate();
