/*
 * Finds the surfaces that a row of samples sees, from the highest row number down to 0.
 * render_bucket_pass first files triangles under their top row. Each call of scan_row or skip_row
 * then activates those filed under next_row_, draws them or not, and steps the edges to the row
 * below. Rows cannot be taken out of turn, because the edges carry their state from one row to the
 * next.
 */
#include "render/offline/scanner.h"

#include "render/trace/ray.h"
#include "scene/geometry/geometry.h"
#include "scene/material/material.h"

namespace {

constexpr int triangles_per_report = 512;

} // namespace

RowScanner::RowScanner(const ViewTransform& view)
    : projection_(view), columns_(view.raster_width), next_row_(view.raster_height - 1), rows_(view.raster_height),
      depths_(columns_) {}

bool RowScanner::render_bucket_pass(const std::function<bool(int done, int total)>& progress) {
    const int total = face_store().size();
    for (int face = 0; face < total; ++face) {
        // True at face 0 as well, so the host can stop before any triangle is sorted. An empty
        // store gets only the closing call.
        if (face % triangles_per_report == 0 && !progress(face, total))
            return false;
        scan_bucket_triangle(face);
    }
    return progress(total, total);
}

void RowScanner::scan_bucket_triangle(int face_index) {
    const Triangle& face = face_store()[face_index];
    if (material_at(face.material).flags & MAT_HIDDEN)
        return;
    const RasterPolygon polygon = projection_.project(face);
    if (polygon.count < 3)
        return;

    RasterVertex least = polygon.vertices[0], most = least;
    for (int i = 1; i < polygon.count; ++i) {
        const RasterVertex& vertex = polygon.vertices[i];
        least = {std::min(least.x, vertex.x), std::min(least.y, vertex.y), 0};
        most = {std::max(most.x, vertex.x), std::max(most.y, vertex.y), 0};
    }
    // In a large model most triangles fall between two rows or two columns of samples.
    const int top_row = raster_floor(most.y);
    // A triangle from y 4.2 to 4.9 has floor 4 at both ends and meets no row; one from 3.7 to 5.2
    // meets rows 4 and 5 and is filed under 5. Likewise x from 2.1 to 2.8 has ceiling 3 at both
    // ends and meets no column.
    if (top_row == raster_floor(least.y) || raster_ceil(least.x) == raster_ceil(most.x))
        return;

    RowBuckets& row = rows_[top_row];
    // A full bucket moves to the store only when another triangle arrives, so the newest faces of
    // a row are in its open bucket and the older ones in the chain.
    if (row.open.count == std::ssize(row.open.faces)) {
        const int stored = bucket_store_.push_back(row.open);
        (row.tail == end_of_chain ? row.head : bucket_store_[row.tail].next) = stored;
        row.tail = stored;
        row.open.count = 0;
    }
    row.open.faces[row.open.count++] = face_index;
}

void RowScanner::scan_lists_sort(const ShadingSwitches& switches) {
    // Records the new switches while comparing the old, so the work below is done only when they
    // change.
    if (std::exchange(sorted_for_, switches) == switches)
        return;
    for (Material& material : material_table()) {
        // A refractive surface counts as opaque while rays are traced, and as a layer otherwise if
        // it is transparent and transparency is on.
        const bool bends_rays = (material.flags & MAT_REFRACTIVE) && switches.switch_raytracing;
        const bool layered = switches.switch_transparency && (material.flags & MAT_TRANSPARENT) && !bends_rays;
        material.flags = (material.flags & ~MAT_FILE_TRANSPARENT) | (layered ? MAT_FILE_TRANSPARENT : 0);
    }
    // Polygons already active were listed under the old flags, so both lists are emptied and dealt
    // out again. Within each old list the order is kept, with the formerly opaque polygons first.
    for (const MemVector<ScanPolygon>& list : std::array{std::exchange(opaque_, {}), std::exchange(transparent_, {})})
        for (const ScanPolygon& polygon : list)
            list_for(face_store()[polygon.face]).push_back(polygon);
}

MemVector<RowScanner::ScanPolygon>& RowScanner::list_for(const Triangle& face) {
    return material_at(face.material).flags & MAT_FILE_TRANSPARENT ? transparent_ : opaque_;
}

void RowScanner::activate_row() {
    const auto activate = [this](const ScanBucket& bucket) {
        for (int i = 0; i < bucket.count; ++i)
            scan_polygon_activate(bucket.faces[i]);
    };
    // The chain comes before the open bucket, which gives the faces in ascending order again. That
    // order passes into the lists, where it settles ties of depth.
    const RowBuckets& row = rows_[next_row_];
    for (int index = row.head; index != end_of_chain; index = bucket_store_[index].next)
        activate(bucket_store_[index]);
    activate(row.open);
}

void RowScanner::scan_polygon_activate(int face_index) {
    const Triangle& face = face_store()[face_index];
    const ScanEdges list = polygon_edges(projection_.project(face));
    if (list.count < 2)
        return;
    // Two edges bound the polygon at a time and the others wait. The chain is built from the back
    // so that edge 2 is taken first: four edges give 2, then 3, then the end.
    int waiting = end_of_chain;
    for (int i = list.count - 1; i >= 2; --i)
        waiting = edge_chain(list.edges[i], waiting);
    list_for(face).push_back({{list.edges[0], list.edges[1]}, face_index, waiting});
}

int RowScanner::edge_chain(const ScanEdge& edge, int next) {
    if (free_edges_ == end_of_chain)
        return edge_store_.push_back({edge, next});
    const int index = free_edges_;
    // The free slot's old next is the following free slot, so one exchange fills this slot and
    // takes it off the free list.
    free_edges_ = std::exchange(edge_store_[index], {edge, next}).next;
    return index;
}

/// Moves a polygon's edges down a row; false when it has ended.
inline bool RowScanner::step(ScanPolygon& polygon) {
    for (ScanEdge& edge : polygon.edges) {
        // next_row_ is still the row just drawn. At row 7 an edge with end_row 5 steps to row 6,
        // while one with end_row 7 is replaced by the next waiting edge, which is taken as it
        // stands, without a step.
        if (edge.end_row < next_row_) {
            edge.step();
            continue;
        }
        // No edge is left to go on with, so the polygon is dropped. Its waiting chain is empty by
        // then, and no slot of edge_store_ is lost with it.
        if (polygon.waiting == end_of_chain)
            return false;
        PolyEdge& successor = edge_store_[polygon.waiting];
        edge = successor.edge;
        // The link to the next waiting edge must be read before the slot's next is overwritten to
        // join the free list.
        const int used = std::exchange(polygon.waiting, successor.next);
        successor.next = std::exchange(free_edges_, used);
    }
    return true;
}

/// Draws and steps each polygon. The list keeps its order, which decides between surfaces at the same depth.
template <class Draw>
void RowScanner::advance(MemVector<ScanPolygon>& polygons, Draw draw) {
    auto kept = polygons.begin();
    for (ScanPolygon& polygon : polygons) {
        draw(polygon);
        *kept = polygon;
        // Moves on by one only if the polygon goes on; otherwise the next polygon overwrites this
        // place. If the second of three ends, the third moves to the second place and the erase
        // leaves two.
        kept += step(*kept);
    }
    polygons.erase(kept, polygons.end());
}

inline void RowScanner::scan_span_opaque(const ScanPolygon& polygon, SampleRow& samples) {
    ScanSpan span = scan_span(polygon.edges[0], polygon.edges[1], columns_);
    const int face = polygon.face;
    for (int column = span.first; column < span.end; ++column, span.w += span.dw) {
        // A larger w is nearer. The comparison is strict, so of two surfaces at the same depth the
        // one drawn first stays.
        if (span.w > depths_[column]) {
            depths_[column] = span.w;
            samples.faces[column] = face;
        }
    }
}

void RowScanner::scan_span_transparent(const ScanPolygon& polygon, SampleRow& samples) const {
    ScanSpan span = scan_span(polygon.edges[0], polygon.edges[1], columns_);
    for (int column = span.first; column < span.end; ++column, span.w += span.dw) {
        // depths_ is only read here: layers do not hide each other, but one at or behind the
        // opaque surface is left out.
        if (!(span.w > depths_[column]))
            continue;
        const int added = static_cast<int>(samples.layers.size());
        samples.layers.push_back({span.w, polygon.face, end_of_chain});
        // Taken after push_back, which may move the layers that link can point into.
        int* link = &samples.layer_heads[column];
        // Of two surfaces at the farthest depth, the one drawn first stays behind.
        if (*link != end_of_chain && samples.layers[*link].w == span.w)
            link = &samples.layers[*link].next;
        // Stops at the first layer that is not farther, so the chain ascends in w. A new 0.5 in a
        // chain of 0.2 and 0.5 goes between them, behind the older 0.5.
        while (*link != end_of_chain && samples.layers[*link].w < span.w)
            link = &samples.layers[*link].next;
        samples.layers.back().next = std::exchange(*link, added);
    }
}

void RowScanner::scan_row(SampleRow& samples) {
    samples.row = next_row_;
    // Zero stands for the farthest depth, so a surface needs a w above 0 to be seen.
    std::fill(depths_.begin(), depths_.end(), 0.0);
    std::fill(samples.faces.begin(), samples.faces.end(), no_face);
    std::fill(samples.layer_heads.begin(), samples.layer_heads.end(), end_of_chain);
    std::fill(samples.shadows.begin(), samples.shadows.end(), ShadowCache{0});
    samples.layers.clear();

    activate_row();
    // The whole opaque pass must come first, since the transparent one tests against the finished
    // depths_.
    advance(opaque_, [&](const ScanPolygon& polygon) { scan_span_opaque(polygon, samples); });
    advance(transparent_, [&](const ScanPolygon& polygon) { scan_span_transparent(polygon, samples); });
    // Comes last because activate_row and step both rely on the number of the row being drawn.
    --next_row_;
}

// Does the same activating and stepping as scan_row but draws nothing, so that polygons begun in a
// skipped row have the right edges when drawing starts.
void RowScanner::skip_row() {
    activate_row();
    advance(opaque_, [](const ScanPolygon&) {});
    advance(transparent_, [](const ScanPolygon&) {});
    --next_row_;
}
