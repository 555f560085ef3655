// What the importers' tests share: importing a text without a window, and measuring the result.
#pragma once

#include "cadimport/dxf/reader.h"
#include "cadimport/gs1.h"
#include "cadimport/syn.h"
#include "scene/geometry/databases.h"
#include "scene/geometry/geometry.h"
#include "scene/material/material.h"
#include "scene/stage/view.h"
#include "support/cadimport/drawings.h"
#include "support/scene/model_test.h"

/// The faces of the scene, in a drawing's axes.
struct Surface {
    Box box;
    double area = 0;

    static Surface of_scene() {
        Surface surface;
        for (int face = 0; face < face_store().size(); ++face) {
            Vec3 corners[3];
            for (int corner = 0; corner < 3; ++corner) {
                const Vec3 point = vertex_store()[face_store()[face].vtx[corner]].pos;
                surface.box.add(corners[corner] = {point.x, point.z, point.y});
            }
            surface.area += length(cross(corners[1] - corners[0], corners[2] - corners[0])) / 2;
        }
        return surface;
    }
};

/// How far the points of the scene reach across the view of its camera, in a preview of the size asked for: the
/// largest of |x / z| and |y / z| in view space, 1 at the frame's edge; infinite when one lies behind the eye.
inline double first_view_reach() {
    PreviewFrame& frame = preview_frame();
    const PreviewFrame kept = frame;
    frame.width = preview_size_requested().width;
    frame.height = preview_size_requested().height;
    view_set_preview_frame();
    view_build();
    double reach = 0;
    for (int vertex = 0; vertex < vertex_store().size(); ++vertex) {
        const Vec3 seen = view_point_to_camera(std::as_const(vertex_store())[vertex].pos);
        reach = seen.z > 0 ? std::max({reach, std::abs(seen.x / seen.z), std::abs(seen.y / seen.z)}) : INFINITY;
    }
    frame = kept;
    view_set_preview_frame();
    return reach;
}

class ImportTest : public ModelTest {
protected:
    /// Writes the source and adds it to the scene.
    static bool import(std::string_view name, std::string_view text, const DxfOptions& options = {}) {
        write_file(name, text);
        const CadSource source = cad_source_find(name, cad_file_type(name).value()).value();
        return source.type == CadType::dxf   ? dxf_import(source, options)
               : source.type == CadType::gs1 ? gs1_import(source)
                                             : syn_import(source);
    }

    /// Into an empty scene.
    bool import_drawing(std::string_view text, const DxfOptions& options = {}) {
        scene_empty();
        errors.clear();
        return import("plan.dxf", text, options);
    }

    /// "name:faces" for each material.
    static std::string materials() {
        std::string list;
        for (const Material& material : material_table())
            text_append(list, "%s%s:%d", list.empty() ? "" : " ", material.name, material.face_count);
        return list;
    }
};
