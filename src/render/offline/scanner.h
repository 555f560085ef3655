// render/offline/scanner.h: what each sample of a picture sees, one row at a time.
//
// Every triangle is filed under its top row. Going down the picture, a row activates its triangles, draws the spans of
// all active polygons into one row of depths and steps their edges, so a triangle costs nothing outside its own rows.
// Surfaces that rays pass straight through are not drawn but listed, for the samples where they lie in front.
#pragma once

#include "foundation/colour.h"
#include "foundation/memory.h"
#include "foundation/paged_array.h"
#include "render/scan/polygon.h"
#include "render/shade/lighting.h"
#include "scene/stage/render_settings.h"

#include <functional>
#include <optional>

/// Ends a chain of buckets, edges or layers.
constexpr int end_of_chain = -1;

/// A transparent surface in front of a sample's opaque one.
struct ScanLayer {
    double w;
    int face;
    int next; ///< The next nearer layer.
};

struct SampleRow {
    explicit SampleRow(int columns)
        : faces(columns), layer_heads(columns, end_of_chain), colours(columns), shadows(columns), prints(columns) {}

    int columns() const { return static_cast<int>(faces.size()); }

    int row = 0;
    MemVector<int> faces;       ///< The opaque face of each sample; no_face for background.
    MemVector<int> layer_heads; ///< Each sample's farthest layer.
    MemVector<ScanLayer> layers;
    MemVector<Pixel> colours; ///< Left to the shading.
    /// What the shadow rays of each sample's opaque surface found, once they have been cast; empty before.
    MemVector<ShadowCache> shadows;
    /// The answers of those rays that no cache keeps, such as the tints of glass; written anew by each shading.
    MemVector<ShadowPrint> prints;
};

class RowScanner {
public:
    /// For the raster of `view`.
    explicit RowScanner(const ViewTransform& view);

    /// Files all triangles; false when `progress` refused to go on.
    bool render_bucket_pass(const std::function<bool(int done, int total)>& progress);

    /// Sets MAT_FILE_TRANSPARENT of every material for these switches, and moves the active polygons accordingly.
    void scan_lists_sort(const ShadingSwitches& switches);

    /// The row that comes next, from the top row down; -1 after the last.
    int next_row() const { return next_row_; }
    void scan_row(SampleRow& samples);
    void skip_row();

private:
    struct ScanBucket {
        std::array<int, 8> faces;
        int count = 0;
        int next = end_of_chain;
    };
    /// The full buckets of a row are chained in the store, in the order of the faces.
    struct RowBuckets {
        int head = end_of_chain, tail = end_of_chain;
        ScanBucket open;
    };
    struct PolyEdge {
        ScanEdge edge;
        int next;
    };
    struct ScanPolygon {
        std::array<ScanEdge, 2> edges;
        int face;
        int waiting; ///< The edges that are still to take over.
    };

    void scan_bucket_triangle(int face_index);
    void activate_row();
    void scan_polygon_activate(int face_index);
    MemVector<ScanPolygon>& list_for(const Triangle& face);
    int edge_chain(const ScanEdge& edge, int next);
    bool step(ScanPolygon& polygon);
    template <class Draw>
    void advance(MemVector<ScanPolygon>& polygons, Draw draw);
    void scan_span_opaque(const ScanPolygon& polygon, SampleRow& samples);
    void scan_span_transparent(const ScanPolygon& polygon, SampleRow& samples) const;

    RasterProjection projection_;
    int columns_, next_row_;
    MemVector<RowBuckets> rows_;
    PagedArray<ScanBucket> bucket_store_;
    PagedArray<PolyEdge> edge_store_;
    int free_edges_ = end_of_chain;
    MemVector<ScanPolygon> opaque_, transparent_;
    std::optional<ShadingSwitches> sorted_for_;
    MemVector<double> depths_;
};
