// scene/stage/viewpoints.h: the scene's saved cameras.
//
// An option file describes viewpoints in two ways: whole, one to a line, and piecemeal through the camera keywords,
// which all fill one slot. The table is a fixed array whose unused slots hold the default record and a default name,
// since a slot that the camera keywords claim keeps whatever they do not mention.
#pragma once

#include "foundation/vec3.h"

#include <cstddef>
#include <span>
#include <string>

constexpr int VIEWPOINT_SLOTS = 255;
constexpr int viewpoints_max = VIEWPOINT_SLOTS - 1;
constexpr std::size_t viewpoint_name_max = 23;

constexpr int VIEWPOINT_CURRENT = 1;
constexpr int VIEWPOINT_RENDER = 2; ///< A render to a file makes a picture of this viewpoint.

/// The spare fields mean nothing here; they are carried from the option file and written back.
struct Viewpoint {
    int flags = 0;
    int spare_int = 0;
    double spare_num = 0;
    double pitch = 0;  ///< Roll about the line of sight, in radians.
    double focal = 48; ///< Degrees.
    double spare_num2 = 0;
    Vec3 eye{0, 0, -200};
    Vec3 dir; ///< Unit, from the eye toward the target.
    Vec3 target;
    Vec3 up{0, 1, 0};
    Vec3 spare_vec, spare_vec2;
    std::string name;

    friend bool operator==(const Viewpoint&, const Viewpoint&) = default;
};

/// The viewpoints in use, in list order.
std::span<Viewpoint> viewpoint_table();
int viewpoint_count();

/// The index of the current viewpoint, or -1.
int& viewpoint_current();
/// The current viewpoint, or null.
Viewpoint* viewpoint_current_record();

void viewpoints_reset();
/// Gives every nameless slot, in use or not, the catalogue's default name.
void viewpoints_name_defaults();

/// Puts a copy at `index` (0 to the count), moving the later ones down the list; null when the table is full.
Viewpoint* viewpoint_insert(int index, Viewpoint viewpoint);
/// Removes one. When it was current, none is.
void viewpoint_remove(int index);
/// Takes a viewpoint out and puts it back at another index. The current viewpoint stays the same viewpoint.
void viewpoint_move(int from, int to);

/// The camera keywords. The first claims a slot, which becomes current; the others fill the same slot.
void viewpoint_set_eye(Vec3 eye);
void viewpoint_set_target(Vec3 target);
void viewpoint_set_up(Vec3 up);
void viewpoint_set_focal(double degrees);
void viewpoint_set_pitch(double radians);

/// Appends a viewpoint read from a file; one marked current replaces what the camera keywords filled.
/// A full table drops it.
void viewpoint_add(Viewpoint viewpoint);

/// To be called after every change of `eye` or `target`.
void viewpoint_direction_update(Viewpoint& viewpoint);

/// Makes it the live camera, whose sub-window stays. A focal angle below 2 degrees first becomes 1.
void viewpoint_apply(Viewpoint& viewpoint);

/// Ends a load: marks the viewpoint that the file called current for rendering, and applies the current one.
void viewpoint_apply_loaded();
