// render/preview/hit_records.h: what each preview pixel sees, kept so that an edit can be shown without tracing a ray.
//
// A pixel has a small tree of records: its first hit and, below it, the hits of its reflected and transmitted rays.
// The pre-pass makes the roots and the shading grows the branches; none is freed before the next pre-pass.
#pragma once

#include "foundation/vec3.h"
#include "scene/geometry/face_hit.h"

#include <cstdint>
#include <optional>

struct RayState;

constexpr std::uint8_t HIT_SMOOTH = 0x01;           ///< The normal was interpolated.
constexpr std::uint8_t HIT_TRANS_BACKGROUND = 0x04; ///< The transmitted ray left the scene.
constexpr std::uint8_t HIT_REFL_BACKGROUND = 0x08;  ///< The reflected ray left the scene.
constexpr std::uint8_t HIT_REFL_STALE = 0x10;       ///< The reflected ray must be traced again before it is used.
constexpr std::uint8_t HIT_TRANS_STALE = 0x20;

/// In place of the index of a record.
constexpr int hit_none = -1;

/// Single precision keeps the store small.
struct PackedVec3 {
    float x = 0, y = 0, z = 0;

    PackedVec3() = default;
    explicit PackedVec3(Vec3 v) : x(float(v.x)), y(float(v.y)), z(float(v.z)) {}
    operator Vec3() const { return {x, y, z}; }
};

struct HitRecord {
    std::uint8_t flags = 0;
    std::uint8_t material = 0;
    std::uint16_t shadow_cache = 0; ///< Bit 8 + i: light i has been tested. Bit i: it is blocked.
    std::int32_t polygon = 0;       ///< The triangle's index.
    std::int32_t transmitted = hit_none;
    std::int32_t reflected = hit_none;
    PackedVec3 hit_point, normal;
    PackedVec3 direction; ///< Of the ray that made the hit.
};

/// The first record of a pixel; hit_none for the background, and for a pixel outside the picture.
int pixel_hit_index(int column, int row);

int hit_record_count();
HitRecord hit_record_get(int index);
void hit_record_put(int index, const HitRecord& record);
/// Appends a record and returns its index.
int hit_record_new(const HitRecord& record = {});

/// What a record saw; nothing when there is none of that index.
std::optional<FaceHit> picked_hit(int index);

/// The hit of the primary ray in `direction` on the face that the pre-pass found the pixel to see.
RayState primary_hit(int face, Vec3 direction);

/// Stores a ray's hit. The record's cached shadows are forgotten and its child rays become stale.
void hit_record_pack(const RayState& ray, HitRecord& record);
/// The ray and hit of a record, with the eye as its origin.
RayState hit_record_unpack(const HitRecord& record);

/// Starts over with no records: every pixel of the preview frame sees the background.
void hit_records_create();
void hit_records_free();
bool hit_records_exist();
/// Makes a new record the first hit of a pixel, which is numbered as in a PixelBitmap.
void pixel_hit_add(int pixel, const HitRecord& record);

/// Gives every record the material that its face has now. Where that is another, the child rays become stale.
void hit_records_follow_faces();
/// Forgets the cached shadows of every light that has moved, or taken another's place, since the last call.
void hit_records_follow_lights();
