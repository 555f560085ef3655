/*
 * Resets the live camera and derives its unit direction of view.
 */
#include "scene/stage/camera.h"

void camera_reset() {
    camera() = {};
}

void camera_direction_update() {
    Camera& live = camera();
    live.direction = normalised(live.target - live.eye);
}
