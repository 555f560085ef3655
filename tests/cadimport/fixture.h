// What the importers' tests share: importing a text without a window, and measuring the result.
#pragma once

#include "cadimport/dxf/reader.h"
#include "cadimport/gs1.h"
#include "cadimport/syn.h"
#include "scene/geometry/databases.h"
#include "scene/geometry/geometry.h"
#include "scene/material/material.h"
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
