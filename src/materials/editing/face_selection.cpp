/*
 * Holds a selection twice, as a list in order of arrival and as a flag for each face, which adding
 * keeps in step. Growing walks the list while adding lengthens it, so newly taken faces are
 * examined in their turn. Showing looks up each pixel's hit record in the selection and draws on a
 * copy of the row, so the displayed image itself stays unmarked.
 */
#include "materials/editing/face_selection.h"

#include "render/preview/frame_buffers.h"
#include "render/preview/hit_records.h"
#include "render/preview/reshade.h"
#include "scene/geometry/geometry.h"
#include "scene/stage/view.h"
#include "toolkit/window/events.h"
#include "workbench/view/overlay.h"

#include <cmath>

namespace {

constexpr Pixel white = 0xFFFFFF, black = 0x000000;

/// The record that the modifier keys ask for behind a pixel's first one.
int seen_behind(const HitRecord& hit) {
    // With both keys held, Shift wins. A ray that ended on the background gives no record to look
    // up.
    if (evt_key_shift())
        return hit.flags & HIT_REFL_BACKGROUND ? hit_none : hit.reflected;
    if (evt_key_ctrl())
        return hit.flags & HIT_TRANS_BACKGROUND ? hit_none : hit.transmitted;
    return hit_none;
}

bool pixel_shows(const FaceSelection& selection, int column, int row) {
    const int index = pixel_hit_index(column, row);
    if (index == hit_none)
        return false;
    const HitRecord hit = hit_record_get(index);
    if (selection.contains(hit.polygon))
        return true;
    const int behind = seen_behind(hit);
    return behind != hit_none && selection.contains(hit_record_get(behind).polygon);
}

} // namespace

bool FaceSelection::contains(int face) const {
    // The flags are empty until the first face is added, so the range has to be tested first.
    return face >= 0 && face < std::ssize(selected_) && selected_[face];
}

int FaceSelection::material() const {
    return face_store()[faces_.front()].material;
}

bool FaceSelection::add(int face) {
    const int own_material = face_store()[face].material;
    // Emptiness is tested before the material is asked for, as that reads the first face.
    if (contains(face) || (!empty() && own_material != material()))
        return false;
    // Sized from the scene at each addition, so the flag set next is in range.
    selected_.resize(face_store().size());
    selected_[face] = true;
    faces_.push_back(face);
    return true;
}

void FaceSelection::grow(double least_cosine) {
    const PagedArray<Triangle>& faces = face_store();
    // Goes by index, because adding may move the list in memory.
    for (; grown_ < faces_.size(); ++grown_) {
        const Triangle face = faces[faces_[grown_]];
        for (const int vertex : face.vtx)
            vertex_for_each_face(vertex, [&](int neighbour) {
                if (!contains(neighbour) &&
                    std::abs(dot(face.unit_normal(), faces[neighbour].unit_normal())) >= least_cosine)
                    add(neighbour);
            });
    }
}

void FaceSelection::show() const {
    // Only pixels that the material contributes to are examined. Without such a bitmap nothing is
    // drawn.
    const PixelBitmap* candidates = empty() ? nullptr : dependency_bitmap(material());
    if (!candidates)
        return;
    const PreviewFrame& frame = preview_frame();
    std::vector<Pixel> shown;
    for (int row = 0; row < frame.height; ++row) {
        shown.assign(displayed_row(row).begin(), displayed_row(row).end());
        for (int column = 0; column < frame.width; ++column)
            if (candidates->test(row * frame.width + column) && pixel_shows(*this, column, row))
                shown[column] = (column + row) % 2 == 0 ? white : black;
        view_blit_row(row, shown);
    }
}
