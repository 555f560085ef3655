/*
 * Keeps the viewpoints in one table whose first `count` slots are in use, with two indices beside
 * it: the current viewpoint and the one that the camera keywords fill. Inserting and removing go
 * through viewpoint_move, which carries both indices along with their entries. After a load,
 * viewpoint_apply_loaded settles the flags and hands the current viewpoint to the live camera.
 */
#include "scene/stage/viewpoints.h"

#include "foundation/message_ids.h"
#include "foundation/messages.h"
#include "foundation/text/strings.h"
#include "scene/stage/camera.h"
#include "scene/stage/reorder.h"

#include <array>

namespace {

struct ViewpointTable {
    std::array<Viewpoint, VIEWPOINT_SLOTS> slots;
    int count = 0;
    int viewpoint_current = -1;
    int viewpoint_filled = -1; ///< The one that the camera keywords describe.

    bool holds(int index) const { return index >= 0 && index < count; }
} table;

/// With the table full this is the slot that always stays free, so that the keywords have no effect on the list.
Viewpoint& filled_viewpoint() {
    // The index is -1 after a reset or once its viewpoint is removed, so the next keyword claims a
    // new slot at the end of the list.
    if (!table.holds(table.viewpoint_filled)) {
        if (table.count == viewpoints_max)
            return table.slots.back();
        table.viewpoint_current = table.viewpoint_filled = table.count++;
    }
    return table.slots[table.viewpoint_filled];
}

} // namespace

std::span<Viewpoint> viewpoint_table() {
    return std::span(table.slots).first(table.count);
}

int viewpoint_count() {
    return table.count;
}

int& viewpoint_current() {
    return table.viewpoint_current;
}

Viewpoint* viewpoint_current_record() {
    return table.holds(table.viewpoint_current) ? &table.slots[table.viewpoint_current] : nullptr;
}

void viewpoints_reset() {
    // This empties the names as well, so viewpoints_name_defaults has to run again before a
    // claimed slot has one.
    table.slots.fill({});
    table.count = 0;
    table.viewpoint_current = table.viewpoint_filled = -1;
}

void viewpoints_name_defaults() {
    for (int index = 0; index < VIEWPOINT_SLOTS; ++index)
        if (std::string& name = table.slots[index].name; name.empty())
            name = util_str_copy(msg_format(Msg::default_viewpoint_name, index), viewpoint_name_max);
}

Viewpoint* viewpoint_insert(int index, Viewpoint viewpoint) {
    if (table.count == viewpoints_max)
        return nullptr;
    viewpoint.name = util_str_copy(viewpoint.name, viewpoint_name_max);
    // Appended first and then moved, so that the indices follow: inserting at 1 in a list of three
    // turns a current index of 1 into 2.
    table.slots[table.count++] = std::move(viewpoint);
    viewpoint_move(table.count - 1, index);
    return &table.slots[index];
}

void viewpoint_remove(int index) {
    // Moved to the end, the doomed entry is the one index that `holds` refuses after the
    // decrement. Removing 1 of four turns a kept 1 into 3 and then -1, and a kept 2 into 1.
    viewpoint_move(index, table.count - 1);
    --table.count;
    for (int* kept : {&table.viewpoint_current, &table.viewpoint_filled})
        if (!table.holds(*kept))
            *kept = -1;
}

void viewpoint_move(int from, int to) {
    list_move(viewpoint_table(), from, to);
    for (int* kept : {&table.viewpoint_current, &table.viewpoint_filled})
        *kept = index_after_move(*kept, from, to);
}

void viewpoint_set_eye(Vec3 eye) {
    Viewpoint& viewpoint = filled_viewpoint();
    viewpoint.eye = eye;
    viewpoint_direction_update(viewpoint);
}

void viewpoint_set_target(Vec3 target) {
    Viewpoint& viewpoint = filled_viewpoint();
    viewpoint.target = target;
    viewpoint_direction_update(viewpoint);
}

void viewpoint_set_up(Vec3 up) {
    filled_viewpoint().up = up;
}

void viewpoint_set_focal(double degrees) {
    filled_viewpoint().focal = degrees;
}

void viewpoint_set_pitch(double radians) {
    filled_viewpoint().pitch = radians;
}

void viewpoint_add(Viewpoint viewpoint) {
    viewpoint_direction_update(viewpoint);
    if (!(viewpoint.flags & VIEWPOINT_CURRENT)) {
        viewpoint_insert(table.count, std::move(viewpoint));
        return;
    }
    viewpoint.name = util_str_copy(viewpoint.name, viewpoint_name_max);
    filled_viewpoint() = std::move(viewpoint);
    // The user may have chosen another viewpoint since the slot was claimed. With a full table and
    // no claimed slot the record went to the spare one, and the current index stays.
    if (table.holds(table.viewpoint_filled))
        table.viewpoint_current = table.viewpoint_filled;
}

void viewpoint_direction_update(Viewpoint& viewpoint) {
    viewpoint.dir = normalised(viewpoint.target - viewpoint.eye);
}

void viewpoint_apply(Viewpoint& viewpoint) {
    if (viewpoint.focal < 2)
        viewpoint.focal = 1;
    Camera& live = camera();
    live.eye = viewpoint.eye;
    live.target = viewpoint.target;
    live.up = viewpoint.up;
    live.pitch = viewpoint.pitch;
    live.focal_angle = viewpoint.focal;
    camera_direction_update();
}

void viewpoint_apply_loaded() {
    // Done before the current flags are cleared: if another viewpoint is current, this one loses
    // that flag again but is still marked for rendering.
    if (table.holds(table.viewpoint_filled))
        table.slots[table.viewpoint_filled].flags |= VIEWPOINT_CURRENT | VIEWPOINT_RENDER;
    Viewpoint* const current = viewpoint_current_record();
    if (!current)
        return;
    // The user may have chosen another since the first file. Of two that are saved as current, one would be lost.
    for (Viewpoint& viewpoint : viewpoint_table())
        viewpoint.flags &= ~VIEWPOINT_CURRENT;
    current->flags |= VIEWPOINT_CURRENT;
    viewpoint_apply(*current);
}
