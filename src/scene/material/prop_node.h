// scene/material/prop_node.h: the four kinds of node of a property tree, which describes a material's surface.
//
// A leaf holds surface parameters; a checker hands each point to one of two children; a magicmap lays an image over
// its child; a turbulence displaces the point for its child. Nodes own their children and their share of a texture,
// so dropping a PropTree frees everything below it. Whoever must remember a node that it does not own (a shader
// binding, a palette's selection) holds a PropRef, which turns null when the node goes.
//
// Every branch of a finished tree ends in a leaf.
#pragma once

#include "foundation/colour.h"
#include "foundation/non_copyable.h"
#include "foundation/vec3.h"
#include "scene/material/shading_block.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct PropNode;
struct TexEntry;

using PropTree = std::unique_ptr<PropNode>;

/// The values are the letters of the text form.
enum class PropKind : char { leaf = 'e', checker = 'c', magicmap = 'm', turbulence = 't' };

struct PropNode : private NonCopyable {
    const PropKind kind;
    int colour_row = 0; ///< the colour row last chosen for this node in a palette
    PropTree child;     ///< null in a leaf; side 1 of a checker

    virtual ~PropNode() = default;

    /// This node as a LeafNode, CheckerNode, MapNode or TurbulenceNode; null when it is of another kind.
    template <class Node>
    Node* as() {
        return kind == Node::node_kind ? static_cast<Node*>(this) : nullptr;
    }
    template <class Node>
    const Node* as() const {
        return kind == Node::node_kind ? static_cast<const Node*>(this) : nullptr;
    }

protected:
    explicit PropNode(PropKind own_kind) : kind(own_kind) {}

private:
    friend class PropRef;
    std::shared_ptr<PropNode*> self_ = std::make_shared<PropNode*>(this);
};

/// A reference to a node of somebody else's tree. It follows the node from tree to tree and is null once it is freed.
class PropRef {
public:
    PropRef() = default;
    PropRef(PropNode* node) {
        if (node)
            self_ = node->self_;
    }

    PropNode* get() const {
        const auto self = self_.lock();
        return self ? *self : nullptr;
    }
    template <class Node>
    Node* as() const {
        PropNode* node = get();
        return node ? node->as<Node>() : nullptr;
    }
    explicit operator bool() const { return !self_.expired(); }

private:
    std::weak_ptr<PropNode*> self_;
};

/// A node of a given kind: the common part, and parameters that can be copied on their own.
template <PropKind Kind, class Parameters>
struct PropNodeOf : PropNode, Parameters {
    static constexpr PropKind node_kind = Kind;
    explicit PropNodeOf(const Parameters& parameters = {}) : PropNode(Kind), Parameters(parameters) {}
};

struct Curve {
    std::vector<float> values; ///< empty when there is no curve
    bool per_axis = false;     ///< the values are three equal parts, for x, y and z
};

struct LeafParameters {
    ShadingBlock block;
};

struct LeafNode final : PropNodeOf<PropKind::leaf, LeafParameters> {
    using PropNodeOf::PropNodeOf;
};

/// A checker has either no curves or three of exactly this many values.
constexpr int CHECKER_CURVE_SIZE = 25;

enum class CheckerMode : std::uint8_t { box, spherical, cylindrical };

struct CheckerParameters {
    Vec3 origin{};
    Vec3 axis1{1, 0, 0}, axis2{0, 1, 0}, axis3{0, 0, 1}; ///< unit length
    Vec3 size{};                                         ///< the period along each axis
    Vec3 freq{};                                         ///< 1 / size; 0 where the size is 0
    Vec3 threshold{0.5, 0.5, 0.5};                       ///< where a cell splits, as a fraction of the period
    Vec3 half{};                                         ///< (size - origin) / 2
    bool variant = false; ///< single box: side 2 only where all three fractions pass their thresholds
    bool smoothed = false;
    CheckerMode mode = CheckerMode::box;
    std::array<Curve, 3> curves; ///< ramps of a smoothed checker, one an axis

    bool has_curves() const {
        return !curves[0].values.empty() && !curves[1].values.empty() && !curves[2].values.empty();
    }
};

struct CheckerNode final : PropNodeOf<PropKind::checker, CheckerParameters> {
    using PropNodeOf::PropNodeOf;
    PropTree child2; ///< side 2
};

constexpr int MAP_REPEAT_U = 0x1;
constexpr int MAP_REPEAT_V = 0x2;
constexpr int MAP_NO_MIRROR_U = 0x4;
constexpr int MAP_MIRROR_V = 0x8;
constexpr int MAP_FREE_ASPECT = 0x10;   ///< width / height is not the image's own ratio
constexpr int MAP_FACING_ONLY = 0x20;   ///< only faces nearly perpendicular to the axis receive the image
constexpr int MAP_UNBOUND = 0x40;       ///< read from text, and still waiting for its image
constexpr int MAP_BUMP_ONLY = 0x80;     ///< the image changes only the normal
constexpr int MAP_SHADER_IMAGE = 0x100; ///< part of the shader; without it, a layer that the user laid on top
constexpr int MAP_KEY_FROM = 0x200;     ///< texels equal to key_from let the child show
constexpr int MAP_KEY_TO = 0x400;       ///< texels equal to key_to let the child show
constexpr int MAP_KEY_RANGE = 0x800;    ///< with both keys on, so does every texel between them

/// In text: C, D, S, P and M.
enum class MapProjection : std::uint8_t { cylinder_u = 1, cylinder_v = 2, sphere = 4, plane = 8, flat = 16 };

/// The diffuse colour under which an image shows unchanged.
constexpr RgbColour map_neutral_tint{127, 127, 127};

struct MapParameters {
    Vec3 proj_axis{};
    Vec3 origin{};               ///< where the anchor of the image lies
    Vec3 u_turned{}, v_turned{}; ///< the two axes below, turned by `angle` about `proj_axis`
    Vec3 u_axis{}, v_axis{};     ///< the image's horizontal and vertical directions
    int angle = 0;               ///< degrees
    double width = 0, height = 0;
    double base_width = 0, base_height = 0; ///< what the size controls scale from
    double gap_u = 0, gap_v = 0;            ///< between repeated images
    double base_gap_u = 0, base_gap_v = 0;
    double anchor_u = 0.5, anchor_v = 0.5; ///< the fraction of the image that lies at `origin`
    int map_flags = 0;                     ///< MAP_*
    MapProjection projection = MapProjection::plane;
    std::shared_ptr<TexEntry> tex; ///< null when there is no image
    RgbColour key_from{}, key_to{};
    RgbColour tint{};
    double contrast = 0; ///< applied to `tint`, gives the diffuse colour of `own`
    double bump = 0;
    ShadingBlock own{.diffuse = map_neutral_tint}; ///< the finish of the image
};

struct MapNode final : PropNodeOf<PropKind::magicmap, MapParameters> {
    using PropNodeOf::PropNodeOf;
};

struct TurbulenceParameters {
    Vec3 origin{};
    Vec3 freq{};
    Vec3 weight{1, 1, 1}; ///< how far the displacement moves the point along x, y and z
    double amplitude = 0;
    Curve curve; ///< when present, followed in place of lattice noise
};

struct TurbulenceNode final : PropNodeOf<PropKind::turbulence, TurbulenceParameters> {
    using PropNodeOf::PropNodeOf;
};

/// A node with the defaults of its kind and no children.
PropTree prop_node_create(PropKind kind);
/// A leaf of mid grey, which shows its light and shade: what a material holds that has been given no surface yet.
PropTree prop_leaf_plain_grey();

/// Recomputes `half` from `size` and `origin`.
void prop_checker_half_size(CheckerParameters& checker);

/// Recomputes `freq` and `half` after `size` has changed.
void prop_checker_size_update(CheckerParameters& checker);

/// Cuts a curve that has values to CHECKER_CURVE_SIZE, or repeats its last value up to it.
void prop_checker_curve_fit(Curve& curve);

/// Recomputes the turned axes from the angle and the projection axis.
void material_map_axes_update(MapParameters& map);
