// cadimport/dxf/convert.h: turning the entities of a drawing into polygons.
//
// Each entity is converted as soon as it has been read, so only blocks are ever held in memory. Its points go through
// its own axes and those of the insertions around it, are scaled, and are welded with the drawing's z as the scene's
// up.
#pragma once

#include "cadimport/dxf/entity.h"
#include "cadimport/dxf/options.h"
#include "foundation/matrix.h"

struct DxfBlock {
    Vec3 base;
    std::vector<DxfEntity> entities;
};

class DxfConverter {
public:
    DxfConverter(CadRun& run, const DxfOptions& options, DxfInput& input)
        : run_(run), options_(options), input_(input) {}

    /// An empty block, in place of any that has that name in whatever case.
    DxfBlock& define_block(std::string_view name, Vec3 base);
    /// Only drawings from before there were z coordinates use their entities' elevations.
    void use_elevations(bool on) { flatland_ = on; }

    /// False for an undefined block or a mesh that lacks vertices. Raises an error when the model grows too large.
    bool dxf_convert_entity(const DxfEntity& entity) { return convert(entity, {{}, entity.layer}); }

private:
    /// Where points go.
    struct Place {
        Matrix4 matrix;
        int layer = 0;
    };
    enum class Outline : bool { open, closed };

    bool convert(const DxfEntity& entity, Place place);
    bool expand(const DxfEntity& insert, const Place& place);
    int layer_in_block(const DxfEntity& entity, int insert_layer) const;

    void emit_line(const DxfEntity& line, const Place& place);
    bool emit_any_polyline(const DxfEntity& polyline, const Place& place);
    void dxf_emit_polyline(const DxfEntity& polyline, std::span<const Vec3> path, const Place& place);
    bool dxf_emit_mesh(const DxfEntity& mesh, const Place& place);
    void dxf_emit_polyface(const DxfEntity& mesh, const Place& place);

    void emit_prism(std::span<const Vec3> base, Outline outline, double thickness, const Place& place);
    void dxf_emit_thickness(std::span<const Vec3> base, Outline outline, double thickness, const Place& place);
    void dxf_emit_polygon(std::span<const Vec3> points, const Place& place);

    CadRun& run_;
    const DxfOptions options_;
    DxfInput& input_;
    bool flatland_ = false;

    std::unordered_map<std::string, DxfBlock> blocks_; ///< By their names in upper case.
    int depth_ = 0;                                    ///< Of the insertions being expanded.
    bool runaway_ = false;                             ///< The greatest depth was passed and is being left.
    int expanded_ = 0;

    // The polygon in hand.
    std::vector<Vec3> positions_;
    std::vector<int> numbers_;
};
