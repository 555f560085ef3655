/*
 * Keeps the hit records in one growing store, together with a table that gives each pixel the
 * index of its first hit. Records refer to their children by index, so the store is only appended
 * to until it is cleared as a whole. After an edit, the two follow functions bring the records up
 * to date in place, by comparing them with the faces and lights of the moment. An empty pixel
 * table means that no records exist.
 */
#include "render/preview/hit_records.h"

#include "foundation/memory.h"
#include "foundation/paged_array.h"
#include "render/shade/lighting.h"
#include "render/trace/kernels.h"
#include "scene/geometry/geometry.h"
#include "scene/material/material.h"
#include "scene/stage/camera.h"
#include "scene/stage/view.h"

namespace {

/// All that decides where a light's shadows fall.
struct LightPlace {
    // A light's colour is left out, so changing it alone keeps the cached shadows.
    LightKind kind = LightKind::point;
    Vec3 position, direction;

    friend bool operator==(const LightPlace&, const LightPlace&) = default;
};

struct HitStore {
    PagedArray<HitRecord> hit_records;
    MemVector<std::int32_t> first_hits;
    std::array<LightPlace, shadow_cache_lights> cached_lights;
} store;

/// Notes where the lights are now, and returns the cache bits of those that were elsewhere.
ShadowCache take_moved_lights() {
    const std::span<const Light> table = lights();
    ShadowCache moved = 0;
    for (int index = 0; index < shadow_cache_lights && index < std::ssize(table); ++index) {
        const LightPlace place{table[index].kind, table[index].position, table[index].direction};
        // The exchange stores the new place even when it differs, so a move is reported once only.
        if (std::exchange(store.cached_lights[index], place) != place)
            moved |= shadow_cache_bits(index);
    }
    return moved;
}

} // namespace

int pixel_hit_index(int column, int row) {
    const PreviewFrame& frame = preview_frame();
    // Existence is tested first, since the table is empty without records. In a frame 640 wide,
    // column 5 of row 2 is entry 1285.
    if (!hit_records_exist() || column < 0 || column >= frame.width || row < 0 || row >= frame.height)
        return hit_none;
    return store.first_hits[row * frame.width + column];
}

int hit_record_count() {
    return store.hit_records.size();
}

HitRecord hit_record_get(int index) {
    CHECK(index >= 0 && index < hit_record_count());
    // Hands out a copy, so a change reaches the store only through hit_record_put.
    return store.hit_records[index];
}

void hit_record_put(int index, const HitRecord& record) {
    CHECK(index >= 0 && index < hit_record_count());
    store.hit_records[index] = record;
}

int hit_record_new(const HitRecord& record) {
    return store.hit_records.push_back(record);
}

std::optional<FaceHit> picked_hit(int index) {
    // hit_none is negative, so a background pixel ends here too.
    if (index < 0 || index >= hit_record_count())
        return std::nullopt;
    const HitRecord record = hit_record_get(index);
    return FaceHit{record.polygon, record.hit_point, (record.flags & HIT_SMOOTH) != 0};
}

RayState primary_hit(int face, Vec3 direction) {
    RayState ray{.origin = camera().eye, .dir = direction, .face_index = face};
    // The face is already known, so only this one is met and the scene is not searched.
    ray_hit_on_face(ray);
    return ray;
}

void hit_record_pack(const RayState& ray, HitRecord& record) {
    // Replaces all the flags, so the marks of rays that left the scene go as well; a smooth hit
    // gets 0x31. The child indices are left alone, which lets a later trace reuse the child
    // records.
    record.flags = HIT_REFL_STALE | HIT_TRANS_STALE | (ray.normal_flags & normal_smooth ? HIT_SMOOTH : 0);
    record.material = static_cast<std::uint8_t>(face_store()[ray.face_index].material);
    record.shadow_cache = 0;
    record.polygon = ray.face_index;
    record.hit_point = PackedVec3(ray.hit_point);
    record.normal = PackedVec3(ray.normal);
    record.direction = PackedVec3(ray.dir);
}

RayState hit_record_unpack(const HitRecord& record) {
    const std::span<const Material> materials = material_table();
    return {.origin = camera().eye,
            .dir = record.direction,
            .face_index = record.polygon,
            .tree = record.material < materials.size() ? materials[record.material].tree.get() : nullptr,
            .hit_point = record.hit_point,
            .normal = record.normal,
            .normal_flags = record.flags & HIT_SMOOTH ? normal_smooth : 0};
}

void hit_records_create() {
    hit_records_free();
    store.first_hits.assign(preview_frame().pixel_count(), hit_none);
    // The result is dropped: new records have no cached shadows, and this call only sets the
    // places that later moves are measured from.
    take_moved_lights();
}

void hit_records_free() {
    store.hit_records.clear();
    store.first_hits = MemVector<std::int32_t>();
}

bool hit_records_exist() {
    return !store.first_hits.empty();
}

void pixel_hit_add(int pixel, const HitRecord& record) {
    store.first_hits[pixel] = hit_record_new(record);
}

void hit_records_follow_faces() {
    const PagedArray<Triangle>& faces = face_store();
    for (int index = 0; index < hit_record_count(); ++index) {
        HitRecord record = hit_record_get(index);
        const auto material = static_cast<std::uint8_t>(faces[record.polygon].material);
        // The exchange changes the local copy only; an unchanged record is skipped without being
        // written back.
        if (std::exchange(record.material, material) == material)
            continue;
        record.flags |= HIT_REFL_STALE | HIT_TRANS_STALE;
        hit_record_put(index, record);
    }
}

void hit_records_follow_lights() {
    const ShadowCache moved = take_moved_lights();
    if (moved == 0)
        return;
    for (int page = 0; page < store.hit_records.page_count(); ++page)
        for (HitRecord& record : store.hit_records.page(page))
            record.shadow_cache &= ~moved;
}
