#include "cadimport/scene_files.h"

#include "foundation/errors.h"
#include "foundation/message_ids.h"
#include "platform/events.h"
#include "scene/files/db_writer.h"
#include "scene/files/tree_text.h"
#include "scene/geometry/databases.h"
#include "scene/material/material.h"
#include "scene/stage/view.h"
#include "scene/stage/viewpoints.h"

namespace {

constexpr std::string_view kept_options_name = "lmxold.tmp";
/// A few milliseconds of writing.
constexpr int points_between_polls = 16384;
/// The part of the picture's half-width and half-height that a new model's box may take, so that no corner touches the
/// frame.
constexpr double first_view_fill = 0.95;

bool is_dxf(const CadRun& run) {
    return run.source.type == CadType::dxf;
}

bool starts_scene() {
    return db_count() == 0;
}

/// The comment shows the box of a DXF file in the drawing's own axes.
void write_box_comment(File& file, const CadRun& run) {
    const auto& [min, max] = run.points.box();
    const int second = is_dxf(run) ? 2 : 1, third = 3 - second;
    db_write_separator(file);
    file.print("%s# bbox = (%g %g %g) (%g %g %g)\n", is_dxf(run) ? "# " : "", min.x, min[second], min[third], max.x,
               max[second], max[third]);
}

void write_materials(File& file, const CadRun& run, std::span<const CadMaterial> materials) {
    db_write_separator(file);
    if (is_dxf(run))
        file.print("%d # the properties\n", materials.size());
    else
        file.print("# %s :\n%d\n", msg_text(Msg::word_materials), materials.size());
    for (const CadMaterial& material : materials)
        file.print("# %s\n%s\n", text_make_quotable(material.name), material.leaf);
}

void write_geometry(File& file, CadRun& run) {
    const auto heading = [&](int count, Msg word, std::string_view dxf_word) {
        db_write_separator(file);
        file.print("%d # %s\n", count, is_dxf(run) ? std::string(dxf_word) : msg_text(word));
    };
    heading(run.points.count(), Msg::word_points, "points");
    for (int number = 0; number < run.points.count(); ++number) {
        // The desktop is kept up to date, as while the drawing was read; events wait until the scene is open.
        if (number % points_between_polls == 0)
            platform::poll_events();
        const Vec3 point = run.points.at(number);
        file.print("%f %f %f\n", point.x, point.y, point.z);
    }
    heading(0, Msg::word_lines, "no lines");
    heading(run.polygons.count(), Msg::word_polygons, "polygons");
    if (!run.polygons.cad_append_file(file))
        err_raise(Error::write_failed);
}

/// One box size above the centre and one in front of it.
Vec3 above_and_in_front(const Box& box) {
    return box.centre() + Vec3{0, box.size().y, -box.size().z};
}

/// To the right of the model, above it and in front of it, far enough for the first view to show all of it.
std::optional<Vec3> first_eye(const Box& box) {
    // The camera keywords fill a new viewpoint, which keeps its own angle, up and roll.
    const Viewpoint fresh;
    const Camera lens{.up = fresh.up, .pitch = fresh.pitch, .focal_angle = fresh.focal};
    const PreviewSize frame = preview_size_requested();
    const Vec3 size = box.size();
    return view_eye_framing(box, {size.x, size.y, -size.z}, lens, static_cast<double>(frame.width) / frame.height,
                            first_view_fill);
}

void write_default_light(File& file, const Box& box) {
    const Vec3 position = box.empty() ? Vec3{} : above_and_in_front(box);
    db_write_separator(file);
    file.print("#%s\n1 # %s\n%f %f %f\t1. 1. 1.\n", msg_format(Msg::default_light_name, 0), msg_text(Msg::word_lights),
               position.x, position.y, position.z);
}

void write_database(File& file, CadRun& run, std::span<const CadMaterial> materials) {
    write_box_comment(file, run);
    write_materials(file, run, materials);
    write_geometry(file, run);
    if (starts_scene())
        write_default_light(file, run.points.box());
    else
        db_write_lights(file);
}

void write_options(File& file, const CadRun& run) {
    if (is_dxf(run)) {
        db_write_separator(file);
        file.write("# ");
        db_write_separator(file);
    } else {
        file.print("# %s\n", starts_scene() ? msg_format(Msg::default_light_name, 0) : "");
    }
    if (const std::optional<Vec3> eye = starts_scene() ? first_eye(run.points.box()) : std::nullopt) {
        // Twelve digits, for buildings that are drawn in the coordinates of a national survey.
        const Vec3 target = run.points.box().centre();
        file.print("-target %.12g %.12g %.12g\n", target.x, target.y, target.z);
        file.print("-eye %.12g %.12g %.12g\n", eye->x, eye->y, eye->z);
    }
    file.print("-dbfile \"%s\"\n", run.source.named(".db"));
}

/// The old option file is kept until the database is in place too.
bool commit_both(SafeFile& database, SafeFile& options, const CadSource& source) {
    const std::string path = source.beside(source.named(".opt")), kept = source.beside(kept_options_name);
    const bool replaces = file_exists(path);
    const bool options_placed = database.close() && options.commit(kept_options_name);
    const bool committed = options_placed && database.commit();
    if (committed || !options_placed)
        file_remove(kept);
    else if (replaces)
        file_rename(kept, path);
    else
        file_remove(path);
    return committed;
}

} // namespace

RealRgb cad_material_colour(int index) {
    if (index < 6)
        return hls_to_rgb_real({60.0 * index, 0.5, 1});
    if (index < 12)
        return hls_to_rgb_real({60.0 * (index - 6) + 30, 0.7, 1});
    return index < 18 ? hls_to_rgb_real({90.0 * (index % 4) + 45, 0.7, 0.5}) : RealRgb{};
}

void db_write_scene(CadRun& run, std::span<const CadMaterial> materials) {
    const CadSource& source = run.source;
    if (!material_table_has_room(static_cast<int>(materials.size())))
        err_raise(Error::scene_full);
    SafeFile database(source.beside(source.named(".db")), "lmxdb%d.tmp");
    SafeFile options(source.beside(source.named(".opt")), "lmxopt%d.tmp");
    if (!database || !options || !text_is_quotable(source.name))
        err_raise(Error::write_failed);
    write_database(database, run, materials);
    write_options(options, run);
    if (!commit_both(database, options, source))
        err_raise(Error::write_failed);
}
