/*
 * Finds or adds points through a hash table whose chains run through the points themselves, by
 * number. Each bucket holds the newest point of its chain, or -1 when it is empty.
 */
#include "cadimport/weld.h"

#include "foundation/errors.h"
#include "foundation/message_ids.h"
#include "scene/files/db_reader.h"

#include <bit>

namespace {

constexpr std::size_t first_bucket_count = 8192;
constexpr Vec3 far_corner{cad_coordinate_max, cad_coordinate_max, cad_coordinate_max};

/// Round coordinates differ only in their highest bits, which the shifts bring down.
std::uint32_t hash_of(Vec3 position) {
    constexpr std::uint64_t golden_ratio = 0x9E3779B97F4A7C15;
    std::uint64_t hash = 0;
    for (const double coordinate : {position.x, position.y, position.z}) {
        hash ^= std::bit_cast<std::uint64_t>(coordinate);
        hash = (hash ^ hash >> 32) * golden_ratio;
    }
    return static_cast<std::uint32_t>(hash >> 32);
}

} // namespace

// The box starts inside out, so that the first point sets both of its corners.
CadPoints::CadPoints()
    : slot_(page_slot_take(), page_slot_release), pool_(slot_.get()),
      buckets_(first_bucket_count, -1), box_{far_corner, -far_corner} {}

int CadPoints::cad_weld_vertex(Vec3 position) {
    position += Vec3{}; // Turns -0.0 into 0.0, so that equal positions have equal bits.
    const std::uint32_t hash = hash_of(position);
    std::int32_t& head = bucket_of(hash);
    for (int number = head; number >= 0;) {
        const CadVertex& vertex = pool_[number];
        if (vertex.position == position)
            return number;
        number = vertex.next;
    }

    // Tested only after the search, so a full pool still finds the points it has.
    if (count() == DB_COUNT_MAX)
        err_raise(Error::scene_full);
    const int number = head = pool_.push_back({position, hash, head});
    box_.add(position);
    // Growing comes last, because it replaces the buckets that head refers to. With 8192 buckets,
    // the 4097th point triggers it.
    if (2 * count() > std::ssize(buckets_))
        grow();
    return number;
}

void CadPoints::grow() {
    // The count must stay a power of two, because bucket_of() masks with the count less one.
    // Stored hashes make relinking cheap: no position is hashed again.
    buckets_.assign(4 * buckets_.size(), -1);
    for (int number = 0; number < count(); ++number) {
        CadVertex& vertex = pool_[number];
        vertex.next = std::exchange(bucket_of(vertex.hash), number);
    }
}
