/*
 * Writes the scene as text in the order in which db_reader.cpp reads it: materials, points, an
 * empty section of lines, polygons and lights. db_write_file chooses the ranges, opens the
 * temporary file and calls one writer for each section. Indices are written relative to the start
 * of their range, so the file counts from 0. A section that cannot be expressed returns false, and
 * db_write_file then leaves without the commit that would replace the old file.
 */
#include "scene/files/db_writer.h"

#include "foundation/errors.h"
#include "foundation/file.h"
#include "foundation/files/config.h"
#include "foundation/folders.h"
#include "foundation/progress.h"
#include "foundation/text/strings.h"
#include "scene/files/db_reader.h"
#include "scene/files/tree_text.h"
#include "scene/files/versions.h"
#include "scene/geometry/databases.h"
#include "scene/geometry/geometry.h"
#include "scene/material/material.h"
#include "scene/stage/lights.h"

#include <algorithm>

namespace {

constexpr int points_bar = 0, polygons_bar = 1;
constexpr int separator_length = 56;
/// The smallest angle that six decimals tell from the 0 of a directional light.
constexpr double spot_angle_min = 0.000001;

void write_heading(File& file, Msg title, int count) {
    db_write_separator(file);
    file.print("# %s :\n%d\n", msg_text(title), count);
}

// A database's materials must all carry its index; one from elsewhere within the range makes the
// writing fail. For the whole scene the index is negative and that test is skipped. A shader's
// file name that cannot be quoted is also refused, since altering it would name another file,
// whereas a material's name is altered to fit.
bool write_materials(File& file, int database, const DatabaseRanges& ranges) {
    write_heading(file, Msg::word_materials, ranges.end_material - ranges.first_material);
    for (int index = ranges.first_material; index < ranges.end_material; ++index) {
        const Material& material = material_at(index);
        if ((database >= 0 && material.db_index != database) || !text_is_quotable(material.shader_file))
            return false;
        // The first mark makes the line a comment, and the reader matches the rest, "#-P", as the
        // tag.
        file.print("##-P %d %f %f\n", material.flags, material.smooth_cos, material.tex_scale);
        file.print("##-S \"%s\"\n", material.shader_file);
        file.print("#\"%s\"\n", text_make_quotable(material.name));
        if (!prop_write_tree(file, material.tree.get()))
            return false;
    }
    return true;
}

bool write_points(File& file, const DatabaseRanges& ranges) {
    // The last index is included: vertices 100 to 149 are 50 points.
    const int count = ranges.last_vertex - ranges.first_vertex + 1;
    if (count > DB_COUNT_MAX)
        return false;
    write_heading(file, Msg::word_points, count);
    BatchedProgress progress(points_bar, count);
    for (int index = ranges.first_vertex; index <= ranges.last_vertex; ++index) {
        const Vec3 point = vertex_store()[index].pos;
        // Tested at each point, so a failed write ends the loop at once.
        if (!file.print("%f\t%f\t%f\n", point.x, point.y, point.z))
            return false;
        progress.step();
    }
    progress_fill(points_bar);
    return true;
}

// The limit is the one that the reader puts on a section, so no file is written that it would
// refuse for its count.
bool db_write_polygons(File& file, const DatabaseRanges& ranges) {
    const int count = ranges.last_face - ranges.first_face + 1;
    if (count > DB_COUNT_MAX)
        return false;
    // The reader takes one number between the points and the polygons and drops it; without this 0
    // it would take the polygon count instead.
    write_heading(file, Msg::word_lines, 0);
    write_heading(file, Msg::word_polygons, count);
    BatchedProgress progress(polygons_bar, count);
    const int base = ranges.first_vertex;
    for (int index = ranges.first_face; index <= ranges.last_face; ++index) {
        const Triangle face = face_store()[index];
        // A face that was given a material from outside the file has no number there.
        if (face.material < ranges.first_material || face.material >= ranges.end_material)
            return false;
        // With first_material 10 and first_vertex 100, a smooth face of material 12 on vertices
        // 100, 101 and 102 becomes "o 2 3 0 1 2". The fixed 3 is the number of corners.
        if (!file.print("%c\t%d\t3\t%d  %d  %d\n", face.smooth() ? 'o' : 'p', face.material - ranges.first_material,
                        face.vtx[0] - base, face.vtx[1] - base, face.vtx[2] - base))
            return false;
        progress.step();
    }
    progress_fill(polygons_bar);
    return true;
}

void write_light(File& file, const Light& light) {
    file.print("#%s\n", text_make_quotable(light.name));
    prop_write_vec3(file, light.position);
    prop_write_rgb(file, light.colour);
    // The reader knows a point light by the lack of a target, so none is written for it.
    if (light.kind != LightKind::point) {
        const bool spot = light.kind == LightKind::spot;
        prop_write_vec3(file, light.target);
        // A spot's angle must not be printed as 0, which would be read back as a directional
        // light.
        prop_write_number(file, spot ? std::max(light.cone_angle, spot_angle_min) : 0.0);
        prop_write_number(file, spot ? light.softness : 0.0);
    }
    // The reader switches the falloff on for any far distance, unless the light is directional.
    const bool distances = (light.flags & LIGHT_FALLOFF) || light.kind == LightKind::directional;
    file.write("    D ");
    // Two zeros stand for no falloff; writing the stored distances of such a light would turn it
    // on when read.
    prop_write_number(file, distances ? light.near : 0.0);
    prop_write_number(file, distances ? light.far : 0.0);
    file.write(light.casts_shadows ? "R    P " : "N    P ");
    prop_write_number(file, light.shadow_strength);
    file.put('\n');
}

// The first indices are not named and keep their defaults.
DatabaseRanges whole_scene() {
    return {.last_vertex = page_array_last(vertex_store()),
            .last_face = page_array_last(face_store()),
            .end_material = material_count()};
}

} // namespace

// The maximum maps the whole scene, -1, to record 0, whose name and folder it uses. With no
// database at all, 0 >= 0 returns false.
bool db_write_file(int database) {
    if (std::max(database, 0) >= db_count())
        return false;
    const DatabaseRecord record = databases()[std::max(database, 0)];
    const DatabaseRanges ranges = database < 0 ? whole_scene() : DatabaseRanges(record);
    if (!folder_change(record.folder))
        return false;
    scene_abandoned_files_remove(record.folder);
    // Resolved after the change of folder, as the name belongs to the record's folder.
    const std::string path = path_absolute(record.name);
    // The caller's report says that the model was not saved, and why that may be: one window for one failure.
    SafeFile file(path, db_temporary_pattern);
    if (!file)
        return false;

    std::optional<ProgressWindow> progress;
    if (ranges.end_material > ranges.first_material) {
        progress.emplace(Msg::writing, record.name);
        progress_add_bar(points_bar, 0, Msg::points_written, BarLabel::counted);
        progress_add_bar(polygons_bar, 0, Msg::polygons_written, BarLabel::counted);
    }
    file.print("#%s\n", cfg_header());
    // The calls stop at the first failure, and their order is the order in the file.
    if (!write_materials(file, database, ranges) || !write_points(file, ranges) || !db_write_polygons(file, ranges))
        return false;
    db_write_lights(file);
    // The lights' writer returns nothing, so a failure there must come out here.
    if (!file.commit())
        return false;
    file_version_note(path);
    return true;
}

void db_write_lights(File& file) {
    write_heading(file, Msg::word_lights, static_cast<int>(lights().size()));
    for (const Light& light : lights())
        write_light(file, light);
}

void db_write_separator(File& file) {
    file.write(util_str_repeat('#', separator_length) + '\n');
}

std::optional<std::string> scene_free_file_name(std::string_view pattern) {
    std::string name = text_format(pattern, 0);
    // A pattern without a number would give the same name each time, and the loop below would
    // never end if that file existed.
    CHECK(name != text_format(pattern, 1));
    for (int number = 1; file_exists(name); ++number)
        name = text_format(pattern, number);

    // A trial file shows whether the folder can be written to. It is removed at once, so the name
    // is still free when it is returned.
    const bool created = File::create(name).close();
    file_remove(name);
    if (!created) {
        err_show(Error::file_not_created, name);
        return std::nullopt;
    }
    return name;
}
