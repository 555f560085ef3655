#include "render/trace/octree.h"

#include "render/trace/kernels.h"
#include "scene/geometry/geometry.h"
#include "scene/material/material.h"
#include "scene/stage/octree_settings.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <vector>

namespace {

/// A material with fewer faces keeps a plain list of them.
constexpr int octree_faces_min = 16;

/// A few milliseconds of a build.
constexpr int faces_per_step = 65536;

/// The materials of one cluster.
struct MaterialGroup {
    std::vector<int> materials;
    int count = 0;
    Box box;
};

double largest(const Vec3& v) {
    return std::max({v.x, v.y, v.z});
}

Box face_box(const Triangle& face, const PagedArray<Vertex>& vertices) {
    const Vec3 a = vertices[face.vtx[0]].pos, b = vertices[face.vtx[1]].pos, c = vertices[face.vtx[2]].pos;
    return {vec_min(a, vec_min(b, c)), vec_max(a, vec_max(b, c))};
}

/// A thousandth larger, and never flat.
Box enlarged(const Box& box) {
    constexpr double flat = 0.00001;
    Vec3 half = box.size() * 0.5005;
    const double thickness = largest(half) * flat;
    for (int axis = 0; axis < 3; ++axis)
        if (half[axis] < flat)
            half[axis] = std::max(half[axis], thickness);
    return {box.centre() - half, box.centre() + half};
}

/// The boxes must overlap and be alike in shape; the fewer faces are at stake, the less alike.
bool should_merge(const MaterialGroup& group, const MaterialGroup& candidate, int scene_faces) {
    double ratios = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (group.box.max[axis] < candidate.box.min[axis] || group.box.min[axis] > candidate.box.max[axis])
            return false;
        const double one = group.box.size()[axis], other = candidate.box.size()[axis];
        ratios += std::max(one, other) / std::min(one, other);
    }
    const int base = scene_faces < 10'000 ? 30 : scene_faces < 30'000 ? 20 : 10;
    const int leniency = candidate.count < 100 ? 6 : candidate.count < 500 ? 2 : 1;
    return ratios / 3 < base * leniency;
}

/// Greedily, from the last material to the first. The plain lists come first in the result.
std::vector<MaterialGroup> groups_merge(std::vector<MaterialGroup> groups, int scene_faces) {
    std::vector<MaterialGroup> merged, candidates;
    for (auto group = groups.rbegin(); group != groups.rend(); ++group)
        (group->count < octree_faces_min ? merged : candidates).push_back(std::move(*group));

    while (!candidates.empty()) {
        MaterialGroup group;
        for (auto next = candidates.begin(); next != candidates.end();) {
            group.materials.push_back(next->materials.front());
            group.count += next->count;
            group.box.add(next->box);
            candidates.erase(next);
            next = std::find_if(candidates.begin(), candidates.end(), [&](const MaterialGroup& candidate) {
                return should_merge(group, candidate, scene_faces);
            });
        }
        merged.push_back(std::move(group));
    }
    return merged;
}

/// About as many cells on a side of the grid as there are faces.
int cluster_depth(int count) {
    if (count < octree_faces_min)
        return 0;
    const int bits = static_cast<int>(std::bit_width(static_cast<unsigned>(count - 1)));
    return std::min(octree_settings().bsp_depth, (bits + 1) / 2);
}

/// A cluster while its faces are collected.
class ClusterDraft {
public:
    explicit ClusterDraft(const MaterialGroup& group) {
        // Planes are stored in single precision, so a hit can lie this far off its face.
        const double off_plane = 1e-6 * largest(vec_max(group.box.max, -group.box.min)) + RAY_T_MIN;
        margin_ = Vec3{off_plane, off_plane, off_plane};
        // The walk starts a ray on a whole step, and follows it to within a few hundredths of one.
        margin_ += (group.box.size() + margin_ * 2) * (0.625 / grid_max);

        cluster_.count = group.count;
        cluster_.box = {group.box.min - margin_, group.box.max + margin_};
        const Vec3 step = cluster_.box.size() / grid_max;
        cluster_.steps_per_cm = {1 / step.x, 1 / step.y, 1 / step.z};
        const Vec3& scale = cluster_.steps_per_cm;
        cluster_.grid = {cluster_depth(group.count),
                         step,
                         cluster_.box.min,
                         {margin_.x * scale.x, margin_.y * scale.y, margin_.z * scale.z}};
    }

    void add(NodeStore& nodes, int face, const Triangle& record, const Box& box) {
        plane_add(record);
        const Vec3 lo = box.min - margin_ - cluster_.box.min, hi = box.max + margin_ - cluster_.box.min;
        const Vec3& scale = cluster_.steps_per_cm;
        faces_.add(nodes, face,
                   {{on_grid(lo.x * scale.x), on_grid(lo.y * scale.y), on_grid(lo.z * scale.z)},
                    {on_grid(hi.x * scale.x + 1), on_grid(hi.y * scale.y + 1), on_grid(hi.z * scale.z + 1)}});
    }

    OctreeCluster finish(NodeStore& nodes) {
        cluster_.root = octree_node_split(nodes, cluster_.grid, faces_.close(nodes));
        return cluster_;
    }

private:
    /// Keeps the cluster's plane only where it holds this face as well. A face whose normal lies along an axis has
    /// zeros in the other two, so the face test finds its distance from that axis alone.
    void plane_add(const Triangle& face) {
        ClusterPlane& plane = cluster_.plane;
        const int axis = face.axis();
        const double across = face.normal[axis], at = face.plane_d / across;
        const bool along_axis = face.normal[(axis + 1) % 3] == 0 && face.normal[(axis + 2) % 3] == 0;
        if (!planar_ || !along_axis || !std::isfinite(at) || (plane.axis >= 0 && plane.axis != axis)) {
            planar_ = false;
            plane = {};
        } else if (plane.axis < 0) {
            plane = {axis, at, at};
        } else {
            plane.low = std::min(plane.low, at);
            plane.high = std::max(plane.high, at);
        }
    }

    static std::uint16_t on_grid(double steps) {
        return static_cast<std::uint16_t>(steps > 0 ? std::min<double>(steps, grid_max) : 0);
    }

    OctreeCluster cluster_;
    Vec3 margin_; ///< Added around every face.
    FaceChain faces_;
    bool planar_ = true; ///< While the faces so far lie in one plane across an axis.
};

/// A build that can be put down between any two steps: it measures the materials, files the faces under their
/// clusters, and splits one root after the other.
class OctreeBuilder {
public:
    /// The structure, once it is complete.
    std::unique_ptr<Octree> step() {
        if (material_of_face_.size() < face_count_)
            measure_some();
        else if (filed_ < face_count_)
            file_some();
        else if (tree_->clusters.size() < drafts_.size())
            tree_->clusters.push_back(drafts_[tree_->clusters.size()].finish(tree_->nodes));
        else
            return std::move(tree_);
        return nullptr;
    }

private:
    /// The boxes that the materials keep need not follow every change of a face's material.
    void measure_some() {
        groups_.resize(std::max<std::size_t>(groups_.size(), material_count()));
        const int end = std::min(material_of_face_.size() + faces_per_step, face_count_);
        for (int index = material_of_face_.size(); index < end; ++index) {
            const Triangle& face = faces_[index];
            const Box box = face_box(face, vertices_);
            MaterialGroup& group = groups_[face.material];
            ++group.count;
            group.box = {vec_min(group.box.min, box.min), vec_max(group.box.max, box.max)};
            material_of_face_.push_back(face.material);
        }
        if (end == face_count_)
            draft_clusters();
    }

    void draft_clusters() {
        draft_of_material_.resize(groups_.size());
        for (int material = 0; material < std::ssize(groups_); ++material) {
            groups_[material].materials = {material};
            groups_[material].box = enlarged(groups_[material].box);
        }
        std::erase_if(groups_, [](const MaterialGroup& group) { return group.count == 0; });
        for (const MaterialGroup& group : groups_merge(std::move(groups_), face_count_)) {
            for (const int material : group.materials)
                draft_of_material_[material] = drafts_.size();
            drafts_.emplace_back(group);
        }
    }

    void file_some() {
        for (const int end = std::min(filed_ + faces_per_step, face_count_); filed_ < end; ++filed_) {
            ClusterDraft& draft = drafts_[draft_of_material_[material_of_face_[filed_]]];
            const Triangle& face = faces_[filed_];
            draft.add(tree_->nodes, filed_, face, face_box(face, vertices_));
        }
    }

    const PagedArray<Triangle>& faces_ = face_store();
    const PagedArray<Vertex>& vertices_ = vertex_store();
    const int face_count_ = faces_.size();
    std::vector<MaterialGroup> groups_;
    /// As it was measured: the user may give a face another material between two steps.
    PagedArray<decltype(Triangle::material)> material_of_face_;
    std::vector<std::size_t> draft_of_material_;
    std::vector<ClusterDraft> drafts_;
    int filed_ = 0;
    std::unique_ptr<Octree> tree_ = std::make_unique<Octree>();
};

struct {
    std::unique_ptr<OctreeBuilder> builder;
    std::unique_ptr<Octree> built;
} state;

[[gnu::cold]] void octree_build() {
    while (!octree_build_step()) {
    }
}

} // namespace

bool octree_build_step() {
    if (state.built)
        return true;
    // A step that runs out of memory takes its half-done build with it.
    std::unique_ptr<OctreeBuilder> builder =
        state.builder ? std::move(state.builder) : std::make_unique<OctreeBuilder>();
    state.built = builder->step();
    if (!state.built)
        state.builder = std::move(builder);
    return state.built != nullptr;
}

Octree& octree() {
    if (!state.built) [[unlikely]]
        octree_build();
    return *state.built;
}

void octree_invalidate() {
    state = {};
    normal_cache_reset();
}

void octree_free_all() {
    octree_invalidate();
    octree_set_split(bsp_split_default);
}
