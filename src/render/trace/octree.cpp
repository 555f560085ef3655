#include "render/trace/octree.h"

#include "render/trace/kernels.h"
#include "scene/geometry/geometry.h"
#include "scene/material/material.h"
#include "scene/stage/octree_settings.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <vector>

namespace {

/// A material with fewer faces keeps a plain list of them.
constexpr int octree_faces_min = 16;

std::unique_ptr<Octree> built;

/// The materials of one cluster.
struct MaterialGroup {
    std::vector<int> materials;
    int count = 0;
    Box box;
};

double largest(const Vec3& v) {
    return std::max({v.x, v.y, v.z});
}

/// Calls `visit(index, material, box)` for every face.
template <class Visit>
void for_each_face_box(Visit visit) {
    const PagedArray<Triangle>& faces = face_store();
    const PagedArray<Vertex>& vertices = vertex_store();
    for (int index = 0; index < faces.size(); ++index) {
        const Triangle& face = faces[index];
        const Vec3 a = vertices[face.vtx[0]].pos, b = vertices[face.vtx[1]].pos, c = vertices[face.vtx[2]].pos;
        visit(index, face.material, Box{vec_min(a, vec_min(b, c)), vec_max(a, vec_max(b, c))});
    }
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

/// One group for each material in use. The boxes are measured here, since those of the materials need not follow
/// every change of a face's material.
std::vector<MaterialGroup> groups_by_material() {
    std::vector<MaterialGroup> groups(material_count());
    for_each_face_box([&](int, int material, const Box& box) {
        MaterialGroup& group = groups[material];
        ++group.count;
        group.box = {vec_min(group.box.min, box.min), vec_max(group.box.max, box.max)};
    });
    for (int material = 0; material < material_count(); ++material) {
        groups[material].materials = {material};
        groups[material].box = enlarged(groups[material].box);
    }
    std::erase_if(groups, [](const MaterialGroup& group) { return group.count == 0; });
    return groups;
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
        cluster_.grid = {cluster_depth(group.count), step};
        cluster_.steps_per_cm = {1 / step.x, 1 / step.y, 1 / step.z};
    }

    void add(NodeStore& nodes, int face, const Box& box) {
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
    static std::uint16_t on_grid(double steps) {
        return static_cast<std::uint16_t>(steps > 0 ? std::min<double>(steps, grid_max) : 0);
    }

    OctreeCluster cluster_;
    Vec3 margin_; ///< Added around every face.
    FaceChain faces_;
};

std::unique_ptr<Octree> octree_build() {
    std::vector<ClusterDraft> drafts;
    std::vector<std::size_t> draft_of_material(material_count());
    for (const MaterialGroup& group : groups_merge(groups_by_material(), face_store().size())) {
        for (const int material : group.materials)
            draft_of_material[material] = drafts.size();
        drafts.emplace_back(group);
    }

    auto tree = std::make_unique<Octree>();
    for_each_face_box([&](int face, int material, const Box& box) {
        drafts[draft_of_material[material]].add(tree->nodes, face, box);
    });
    for (ClusterDraft& draft : drafts)
        tree->clusters.push_back(draft.finish(tree->nodes));
    return tree;
}

} // namespace

Octree& octree() {
    if (!built) [[unlikely]]
        built = octree_build();
    return *built;
}

void octree_invalidate() {
    built.reset();
    normal_cache_reset();
}

void octree_free_all() {
    octree_invalidate();
    octree_set_split(bsp_split_default);
}
