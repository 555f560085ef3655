// cadimport/weld.h: giving equal vertices one number.
//
// CAD files repeat a vertex for every face that touches it, and smooth shading needs to know which faces share one.
// There is no tolerance. The vertices can swap; only the hash table's bucket heads stay in memory.
#pragma once

#include "foundation/memory.h"
#include "foundation/paged_array.h"
#include "scene/geometry/box.h"

#include <memory>

constexpr double cad_coordinate_max = 1e30;

/// False for a position that no model can mean, infinities and not-a-number included. What passes, the database
/// reader takes.
inline bool cad_position_is_sound(Vec3 position) {
    return std::abs(position.x) + std::abs(position.y) + std::abs(position.z) <= coordinate_max;
}

struct CadVertex {
    Vec3 position;
    std::uint32_t hash = 0;
    std::int32_t next = -1; ///< In the same bucket.
};

class CadPoints {
public:
    CadPoints();

    /// The number of the point at this position, which must be sound. Numbers run from 0 in order of first appearance.
    /// Raises an error for more points than a database can hold.
    int cad_weld_vertex(Vec3 position);

    int count() const { return pool_.size(); }
    Vec3 at(int number) const { return pool_[number].position; }
    const Box& box() const { return box_; }

private:
    std::int32_t& bucket_of(std::uint32_t hash) { return buckets_[hash & (buckets_.size() - 1)]; }
    void grow();

    std::unique_ptr<SwapSlot, bool (*)(SwapSlot*)> slot_;
    PagedArray<CadVertex> pool_;
    MemVector<std::int32_t> buckets_;
    Box box_;
};
