/*
 * Reads a polygon file line by line and hands each finished polygon to the run, together with the
 * materials that its colours call for. convert() gathers one polygon at a time; the next polygon's
 * header, or the end of the loop, passes it to syn_write_polygon(). That function makes a material
 * when a colour first appears. The list of materials goes to db_write_scene() last, when it is
 * complete.
 */
#include "cadimport/syn.h"

#include "cadimport/number_lines.h"
#include "cadimport/scene_files.h"

#include <algorithm>
#include <array>

namespace {

constexpr int levels = 16, palette_size = 256;

/// One component of a family of colours, from dark to light.
using Ramp = std::array<int, levels>;

// The ramps are combined per family. In Red, full reaches 255 at level 8 and none starts to rise
// at level 9, so the upper levels fade towards white: level 12 is 255 136 136.
constexpr Ramp grey{0, 17, 34, 51, 68, 85, 102, 119, 136, 153, 170, 187, 204, 221, 238, 255};
constexpr Ramp full{0, 34, 68, 102, 136, 170, 204, 238, 255, 255, 255, 255, 255, 255, 255, 255};
constexpr Ramp half = grey;
constexpr Ramp none{0, 0, 0, 0, 0, 0, 0, 0, 0, 34, 68, 102, 136, 170, 204, 238};
constexpr Ramp soft{0, 17, 51, 68, 102, 119, 153, 170, 204, 204, 221, 221, 238, 238, 255, 255};
constexpr Ramp faint{0, 0, 17, 17, 34, 34, 51, 51, 68, 85, 119, 136, 170, 187, 221, 238};

struct Family {
    std::string_view name;
    const Ramp &red, &green, &blue;
};

constexpr Family syn_palette[palette_size / levels] = {
    {"Grey", grey, grey, grey},
    {"Red", full, none, none},
    {"Red-magenta", full, none, half},
    {"Magenta", full, none, full},
    {"Magenta-blue", half, none, full},
    {"Blue", none, none, full},
    {"Blue-cyan", none, half, full},
    {"Cyan", none, full, full},
    {"Cyan-green", none, full, half},
    {"Green", none, full, none},
    {"Green-yellow", half, full, none},
    {"Yellow", full, full, none},
    {"Yellow-red", full, half, none},
    {"Unsaturated-red", soft, faint, faint},
    {"Unsaturated-green", faint, soft, faint},
    {"Unsaturated-blue", faint, faint, soft},
};

// Entries count from 0 and run through one family after another. Entry 19 is family 19 / 16 = 1
// and level 19 % 16 = 3, which gives the name Red(3) and the colour 102 0 0.
CadMaterial palette_material(int entry) {
    const Family& family = syn_palette[entry / levels];
    const int level = entry % levels;
    return {text_format("%s(%d)", family.name, level),
            text_format("%d %d %d\t0 0 0\t0 0 0\t0 0 0\t10\t1", family.red[level], family.green[level],
                        family.blue[level])};
}

struct Polygon {
    int colour = 0; ///< From 1.
    std::vector<CadContour> contours{1};
};

/// The colours in order of first use.
struct Materials {
    // The index in this list is the material number that the polygons carry, so entries must keep
    // their places.
    std::vector<CadMaterial> used;
    std::array<std::optional<int>, palette_size> of_entry;
};

void syn_write_polygon(CadRun& run, Polygon& polygon, Materials& materials) {
    // This drops the empty polygon that convert() starts with, and with it any vertices that come
    // before the first header.
    if (polygon.colour < 1 || polygon.colour > palette_size)
        return;
    std::optional<int>& material = materials.of_entry[polygon.colour - 1];
    if (!material) {
        material = static_cast<int>(materials.used.size());
        materials.used.push_back(palette_material(polygon.colour - 1));
    }
    // The contours are turned round in place, so a polygon must be written only once.
    for (CadContour& contour : polygon.contours)
        std::ranges::reverse(contour);
    run.polygons.add_contours(*material, polygon.contours);
}

void convert(CadRun& run) {
    NumberLines lines(StrayText::skipped);
    Materials materials;
    Polygon polygon;
    Vec3 point;
    int is_vertex = 0, starts_polygon = 0, colour = 0;
    // The stop is tested before the next line is read; a polygon that is open at that moment is
    // still written below.
    while (!lines.stopped() && lines.read(point, is_vertex, starts_polygon, colour)) {
        if (is_vertex != 0) {
            polygon.contours.back().push_back(run.points.cad_weld_vertex(point));
        } else if (starts_polygon > 0) {
            syn_write_polygon(run, polygon, materials);
            // Starts again with one empty contour, which the back() above relies on.
            polygon = {colour};
        } else {
            polygon.contours.emplace_back();
        }
    }
    // No header follows the last polygon, so it is written here.
    syn_write_polygon(run, polygon, materials);
    db_write_scene(run, materials.used);
}

} // namespace

bool syn_import(const CadSource& source) {
    return cad_import(source, convert);
}
