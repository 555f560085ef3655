// scene/geometry/face_hit.h: a point picked on a face.
//
// This is what the placement of images needs of the renderer's hit records.
#pragma once

#include "foundation/vec3.h"

struct FaceHit {
    int face = 0; ///< index in `face_store`
    Vec3 point;
    bool smoothed = false; ///< the shading normal there is interpolated
};
