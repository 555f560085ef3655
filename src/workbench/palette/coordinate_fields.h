// workbench/palette/coordinate_fields.h: a point of the scene as three number fields with a caption.
//
// The fields show x, then z, then y: the two ground axes, and the height last. They are the three items that follow
// their list's item, and the caption is the item after those. The widgets die with their window, after which every
// call does nothing.
#pragma once

#include "foundation/vec3.h"
#include "toolkit/widgets/widget.h"
#include "toolkit/window_ids.h"

#include <functional>

struct CoordinateFields {
    Widget list, caption;
};

/// `on_typed` gets the axis of a Vec3, at every key that leaves a number in a field, within `coordinate_max`. Any other
/// text beeps two seconds later, unless it is put right first.
CoordinateFields coordinate_fields_create(WindowId window, int list_item,
                                          std::function<void(int axis, double centimetres)> on_typed);

/// Does not call back. Not for use from `on_typed`, where it would rewrite what is being typed.
void coordinate_fields_show(const CoordinateFields& fields, Vec3 point);
void coordinate_fields_enable(const CoordinateFields& fields, bool on);
