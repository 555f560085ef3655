// scene/stage/camera.h: the live camera.
//
// Option files, viewpoints and the navigation tools write this record freely; nothing derived from it
// (scene/stage/view.h) is valid again until the next view_build.
#pragma once

#include "foundation/vec3.h"

/// Lengths are in centimetres.
struct Camera {
    Vec3 eye{0, 0, -200};
    Vec3 direction{0, 0, 1}; ///< Unit; derived from `eye` and `target`, never set on its own.
    Vec3 target;
    Vec3 up{0, 1, 0};        ///< Need be neither unit nor perpendicular to the line of sight.
    double pitch = 0;        ///< Roll about the line of sight, in radians.
    double focal_angle = 50; ///< The full opening angle, in degrees.

    /// The sub-window is a crop of the full frame that is rendered enlarged, in pixels from the frame's top left.
    bool subwindow_on = false;
    int subwindow_x = 0, subwindow_y = 0, subwindow_w = 0, subwindow_h = 0;

    friend bool operator==(const Camera&, const Camera&) = default;
};

inline Camera& camera() {
    static Camera live;
    return live;
}

void camera_reset();

/// Derives `direction` from the eye and the target.
void camera_direction_update();
