// cadimport/dxf/entity.h: one entity of a drawing, as it is read and as a block keeps it.
//
// One record serves every type. It is complete when it has been read and is never changed afterwards, so a block's
// entities are converted where they lie, however often the block is inserted.
#pragma once

#include "cadimport/dxf/groups.h"
#include "cadimport/dxf/layers.h"

#include <array>

enum DxfPolylineFlags {
    POLYLINE_CLOSED = 1, ///< A mesh is closed from its last row to its first.
    POLYLINE_3D = 8,
    POLYLINE_MESH = 16,
    POLYLINE_POLYFACE = 64,
};

/// Numbers of a polyface mesh's vertices, from 1, up to the first 0.
using DxfFace = std::array<int, 4>;

struct DxfEntity {
    DxfKeyword type = DxfKeyword::other;
    int layer = 0;
    /// Corners in the order of the outline, a line's ends, a centre, an insertion point, or a polyline's vertices with
    /// its bulges already turned into segments.
    std::vector<Vec3> points;
    double elevation = 0, thickness = 0;
    Vec3 extrusion; ///< The z axis of the entity's own coordinates; zero when it has none.

    double radius = 0;
    double angle = 0, end_angle = 0; ///< In degrees: an arc's start and end, or an insertion's rotation.

    std::string block_name;
    Vec3 scale{1, 1, 1};

    int flags = 0; ///< POLYLINE_*
    double start_width = 0, end_width = 0;
    int rows = 0, columns = 0;
    std::vector<DxfFace> faces; ///< Only those whose vertices exist.
};

/// What the readers of a drawing's parts share.
struct DxfInput {
    explicit DxfInput(DxfLog& log) : log(log), groups(log), layers(log) {}

    DxfLog& log;
    DxfGroups groups;
    DxfLayers layers;
};

/// Reads the record on which the groups stand, a polyline with its vertices, into `entity`, whose storage is reused.
/// False for a record that gives no geometry.
bool dxf_read_entity(DxfInput& input, DxfEntity& entity);
