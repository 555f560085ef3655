/*
 * Reads the source record by record and puts each polygon into the work file once its lines are
 * read, while its points are welded into the list of the whole run. Materials are made as their
 * numbers turn up and written at the end. A stop by the user is looked at only between records, so
 * it cuts none short.
 */
#include "cadimport/gs1.h"

#include "cadimport/number_lines.h"
#include "cadimport/scene_files.h"
#include "foundation/message_ids.h"
#include "foundation/messages.h"
#include "foundation/tokenizer.h"
#include "scene/geometry/databases.h"
#include "scene/material/material.h"

#include <algorithm>

namespace {

constexpr int hole_code = -555;
constexpr int material_code_max = 16;
constexpr double centimetres_per_metre = 100;

struct Header {
    int unused = 0, state = 0, line_count = 0;
};

/// From 1; 0 for a code that names none. Only positive codes are limited, so a negative one can overfill the scene.
int material_of(int code) {
    // The lower limit also keeps abs() from the least int, which has no positive counterpart. 16
    // gives 16, 17 gives 0 and -3 gives 3.
    return code > material_code_max ? 0 : std::abs(std::max(code, -MATERIALS_MAX));
}

/// Returns the record's material, from 1; 0 when it has none and was not written.
int read_record(CadRun& run, NumberLines& lines, const Header& header) {
    std::vector<CadContour> contours(1);
    int material = 0, code = 0;
    Vec3 point;
    for (int line = 0; line < header.line_count && lines.read(code, point); ++line) {
        // Skipped lines are still read, so that the next header is found.
        if (header.state < 0 || line == 0)
            continue;
        if (code == hole_code) {
            contours.emplace_back();
            continue;
        }
        // Tried again until a code names one: 0, 17, 5 gives 5.
        if (material == 0)
            material = material_of(code);
        // y and z change places: 1, 2, 3 in metres becomes 100, 300, 200.
        contours.back().push_back(run.points.cad_weld_vertex(Vec3{point.x, point.z, point.y} * centimetres_per_metre));
    }
    if (material > 0)
        run.polygons.add_contours(material - 1, contours);
    return material;
}

CadMaterial numbered_material(int index) {
    const auto [red, green, blue] = cad_material_colour(index);
    return {text_format("%s %d%c", msg_text(Msg::material_stem), index + 1, 'a' + db_count()),
            text_format("%.1f %.1f %.1f\t0.0 0.0 0.0\t0.0 0.0 0.0\t0.0 0.0 0.0\t10\t1", red, green, blue)};
}

void convert(CadRun& run) {
    tok_skip_line();
    NumberLines lines(StrayText::refused);
    std::vector<CadMaterial> materials;
    Header header;
    // Fills gaps too: if the first record has material 3, three materials are made.
    while (!lines.stopped() && lines.read(header.unused, header.state, header.unused, header.line_count))
        for (const int material = read_record(run, lines, header); std::ssize(materials) < material;)
            materials.push_back(numbered_material(static_cast<int>(materials.size())));
    db_write_scene(run, materials);
}

} // namespace

bool gs1_import(const CadSource& source) {
    return cad_import(source, convert);
}
