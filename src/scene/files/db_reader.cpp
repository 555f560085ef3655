/*
 * Reads a database token by token in its fixed order of sections and puts materials, points and
 * triangles straight into the scene's stores. db_load notes where those stores end before reading,
 * and read_whole_or_nothing cuts them back to these marks when an error is raised. The Reader
 * carries what the sections share: the ranges, which turn the file's own indices into the scene's,
 * the references to images, and the lights, which wait there until the rest has succeeded. After
 * that come the commit of the geometry, the lights, the registration, and last the shaders and
 * images.
 */
#include "scene/files/db_reader.h"

#include "foundation/errors.h"
#include "foundation/folders.h"
#include "foundation/math/numeric.h"
#include "foundation/math/triangulate.h"
#include "foundation/progress.h"
#include "foundation/tokenizer.h"
#include "scene/files/reading.h"
#include "scene/files/versions.h"
#include "scene/geometry/databases.h"
#include "scene/geometry/geometry.h"
#include "scene/hooks.h"
#include "scene/modified.h"
#include "scene/shader/attach.h"
#include "scene/stage/camera.h"
#include "scene/stage/lights.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr int points_bar = 0, polygons_bar = 1;
// progress_serve runs after each full group of this many: a section of 1200 items is served twice,
// at 512 and at 1024.
constexpr int items_between_events = 512;
constexpr std::size_t light_name_max = 24;
/// Room for a header line with the longest file name.
constexpr std::size_t header_line_max = 2 * max_text_length;

/// The file being read.
struct Reader {
    // The first indices are set before reading, and each section fills in its end. Vertices and
    // faces end with the last index, materials with the index one past the last.
    DatabaseRanges ranges;
    MapRefs map_refs;
    std::vector<Light> lights;
    // Set by read_polygons alone. It ends the loop over polygons, skips the lights, and makes
    // db_load set db_multi.
    bool cancelled = false;
    bool bad_material_reported = false;

    // The polygon in hand. Its contours index these two.
    std::vector<int> vertices;
    // Runs parallel to vertices: the same place in both is the same corner, so the two must grow
    // and be cleared together.
    std::vector<Vec3> positions;
};

struct HeaderLine {
    std::string text;
    bool quoted = false;
};

/// What stands between the first double quote and the next, or the end.
std::string_view quoted_part(std::string_view text) {
    const std::size_t open = text.find('"');
    if (open == std::string_view::npos)
        return {};
    text.remove_prefix(open + 1);
    // Without a closing quote find gives npos, and substr then takes all the rest.
    return text.substr(0, text.find('"'));
}

/// The next of the comment lines that introduce a material or a light; an empty one ends them.
std::optional<HeaderLine> read_header_line() {
    if (tok_peek_blank() != '#')
        return std::nullopt;
    tok_getc();
    HeaderLine line;
    line.quoted = tok_peek_inline() == '"';
    // The line number is noted before the text is read. If it has not changed afterwards, the
    // reading stopped short of the line's end, and the rest must be skipped or it would be taken
    // for data.
    const int number = tok_line();
    tok_read_line(line.text, header_line_max);
    if (tok_line() == number)
        tok_skip_line();
    // The quotes go, but the flag remains, so that the caller can still tell a quoted name from a
    // tag.
    if (line.quoted)
        line.text = std::string(quoted_part(line.text));
    return line.text.empty() ? std::nullopt : std::optional(line);
}

/// Takes the flags, the smoothing cosine and the scale from a "#-P" text; false when it does not have all three.
bool parse_settings(std::string_view fields, Material& material) {
    // The values are gathered apart and the material is changed only when all three are there, so
    // a failed attempt leaves its settings untouched.
    std::array<double, 3> values{};
    for (double& value : values) {
        fields = util_str_trim(fields);
        const std::optional<double> number = util_str_to_real(fields);
        if (!number)
            return false;
        value = *number;
        // After the last number find_first_of gives npos. The minimum turns that into the length
        // that is left, which remove_prefix may take.
        fields.remove_prefix(std::min(fields.find_first_of(" \t"), fields.size()));
    }
    // No other bits are taken over from the file.
    material.flags = to_int(values[0]) & (MAT_HIDDEN | MAT_NO_SHADOW);
    material.smooth_cos = values[1];
    material.tex_scale = values[2];
    return true;
}

// A name made from the stem, the number and a letter for the file serves until a line gives
// another: material 4 of the second file, with db_count() at 1, ends in "4b". The last line that
// is neither a shader nor complete settings gives the name.
void db_read_material_header(Material& material, int index_in_file) {
    std::string name = text_format("%s%d%c", msg_text(Msg::material_stem), index_in_file, 'a' + db_count());
    while (const std::optional<HeaderLine> line = read_header_line()) {
        // The writer's "##-P" arrives here as "#-P", as read_header_line has taken the first mark.
        // A quoted line gets an empty tag, so even a material named "#-P" keeps its name.
        const std::string_view text = line->text, tag = line->quoted ? "" : text.substr(0, 3);
        if (tag == "#-S") {
            if (!quoted_part(text).empty())
                material.shader_file = util_str_copy(quoted_part(text));
        } else if (tag != "#-P" || !parse_settings(text.substr(tag.size()), material)) {
            name = text;
        }
    }
    material.name = util_str_copy(name, material_name_max);
}

/// False, after an error message, when the scene has no room for them.
bool read_materials(Reader& reader) {
    // Both checks on the count come before the first material is added. A refusal for lack of room
    // therefore leaves nothing to undo, which read_whole_or_nothing relies on when it passes the
    // false on.
    const int count = tok_read_int();
    if (count < 0 || count > PROPS_MAX) {
        msg_format(Msg::bad_material_count, count);
        progress_status(StatusNote::alert);
        raise_malformed_line();
    }
    if (!material_table_has_room(count)) {
        err_show(Error::scene_full);
        return false;
    }
    for (int index = 0; index < count; ++index) {
        Material material;
        // The file is registered after it has been read, so the present count is the index that
        // its record will have. The writer compares against it.
        material.db_index = db_count();
        db_read_material_header(material, index);
        material.tree = prop_read_tree(reader.map_refs);
        material_flags_update(material);
        // The material is finished outside the table and then moved in; an error in its tree
        // leaves no half-read entry.
        material_table_grow(1).front() = std::move(material);
    }
    reader.ranges.end_material = material_count();
    return true;
}

// Gives 0 to DB_COUNT_MAX for the points and the polygons; anything else is raised as a malformed
// line.
int read_section_count() {
    const int count = tok_read_int();
    if (count < 0 || count > DB_COUNT_MAX)
        raise_malformed_line();
    return count;
}

void read_points(Reader& reader) {
    const int count = read_section_count();
    BatchedProgress progress(points_bar, count);
    for (int done = 1; done <= count; ++done) {
        vertex_add(read_coordinates());
        progress.step();
        if (done % items_between_events == 0) {
            progress_serve();
        }
    }
    progress_fill(points_bar);
    // This is the last index itself, not one past it, so the number of points is last - first + 1.
    reader.ranges.last_vertex = page_array_last(vertex_store());
}

int read_material_index(Reader& reader) {
    const int count = reader.ranges.end_material - reader.ranges.first_material;
    int index = tok_read_int();
    // Must stand before the remainder below, which would divide by zero.
    if (count == 0)
        err_raise_at(tok_name(), tok_line(), Error::polygons_without_materials);
    if (index < 0 || index >= count) {
        // Once is enough: each report waits for a click, and a faulty exporter repeats itself for every polygon.
        if (!std::exchange(reader.bad_material_reported, true))
            err_show_at(tok_name(), tok_line(), Error::bad_material_index, index);
        // Wraps a wrong index into the file's materials so that loading can go on. The remainder
        // keeps its sign in C++, hence the addition: with 5 materials, 7 becomes 2, and -1 becomes
        // -1, then 4.
        index = (index % count + count) % count;
    }
    return reader.ranges.first_material + index;
}

/// Appends a counted list of points to the polygon in hand.
void read_contour(Reader& reader) {
    // Corners are appended, never cleared here, so a polygon with holes can gather several
    // contours. A count of zero or less adds no corner.
    const int stated = tok_read_int();
    const int count = stated > 4 ? count_checked(stated) : stated;
    for (int corner = 0; corner < count; ++corner) {
        const int index = tok_read_int();
        // The difference is the highest index of the file. With vertices 100 to 149 in the scene,
        // 0 to 49 are accepted, and 49 becomes 149.
        if (index < 0 || index > reader.ranges.last_vertex - reader.ranges.first_vertex)
            err_raise_at(tok_name(), tok_line(), Error::bad_point_index, tok_line());
        reader.vertices.push_back(reader.ranges.first_vertex + index);
        reader.positions.push_back(vertex_store()[reader.vertices.back()].pos);
    }
}

/// The points of the polygon in hand from `first` on.
TriContour contour_from(const Reader& reader, std::size_t first) {
    // The contour holds places in the reader's two lists, not vertex indices of the scene: if 4
    // corners stood there before and 3 were added, it is 4, 5, 6.
    TriContour contour(reader.vertices.size() - first);
    std::iota(contour.begin(), contour.end(), static_cast<int>(first));
    return contour;
}

// The triangles refer to places in the reader's lists, and this is where they become scene
// vertices. The box takes in each corner once, before cutting multiplies them: a pentagon has 5
// corners, but its 3 triangles name 9.
void add_faces(const Reader& reader, int material, std::span<const TriIndexTriple> triangles, bool smooth) {
    Box& box = material_at(material).box;
    for (const Vec3& position : reader.positions)
        box.add(position);
    for (const auto& [a, b, c] : triangles)
        triangle_add(material, {reader.vertices[a], reader.vertices[b], reader.vertices[c]},
                     {reader.positions[a], reader.positions[b], reader.positions[c]}, smooth);
}

// A triangle skips the triangulation. With fewer than three corners no face is added, but the
// fields have been consumed, so the next polygon is read from the right place.
void db_read_polygon(Reader& reader, bool smooth) {
    const int material = read_material_index(reader);
    read_contour(reader);
    constexpr std::array<TriIndexTriple, 1> itself{{{0, 1, 2}}};
    if (reader.vertices.size() == 3)
        add_faces(reader, material, itself, smooth);
    else if (reader.vertices.size() > 3)
        add_faces(reader, material, tri_triangulate({contour_from(reader, 0)}, reader.positions), smooth);
}

// All contours share the reader's lists and are cut together, so their places must not overlap:
// contours of 4 and 3 corners become 0 to 3 and 4 to 6. These faces are never smooth.
void db_read_polygon_holes(Reader& reader) {
    const int material = read_material_index(reader);
    std::vector<TriContour> contours;
    for (int left = count_checked(tok_read_int()); left > 0; --left) {
        const std::size_t first = reader.vertices.size();
        read_contour(reader);
        contours.push_back(contour_from(reader, first));
    }
    add_faces(reader, material, tri_triangulate(std::move(contours), reader.positions), false);
}

void read_polygons(Reader& reader) {
    const int count = read_section_count();
    BatchedProgress progress(polygons_bar, count);
    for (int done = 1; done <= count && !reader.cancelled; ++done) {
        // Clearing keeps the memory of both lists for the next polygon.
        reader.vertices.clear();
        reader.positions.clear();
        switch (tok_next_char()) {
        case 'O':
        case 'o': db_read_polygon(reader, true); break;
        case 'P':
        case 'p': db_read_polygon(reader, false); break;
        case 'h': db_read_polygon_holes(reader); break;
        default: raise_malformed_line();
        }
        progress.step();
        if (done % items_between_events == 0) {
            progress_serve();
            // Looked at only after each group of items, so a stop takes effect at the end of a
            // group, with whole polygons in the store.
            reader.cancelled = progress_cancelled();
        }
    }
    progress_fill(polygons_bar);
    // Also set after a stop, so that the range covers just the faces that were read.
    reader.ranges.last_face = page_array_last(face_store());
}

/// The file need not end with a line end, but it must not end before that field.
void allow_end_after_next_field() {
    // The peek comes first, while the end of the file still counts as an error; only then is the
    // end allowed.
    tok_peek();
    tok_eof_ok() = true;
}

/// What tells a directional light or a spot from a point light.
void read_light_aim(Light& light) {
    light.target = camera().target;
    // The letters are those that read_light_options accepts. One of them here, or the end of the
    // line, means that no aim follows and the light keeps its kind.
    if (!line_goes_on() || std::string_view("NZRDHP").find(static_cast<char>(tok_peek_inline())) != std::string::npos)
        return;
    light.target = read_coordinates();
    const double angle = tok_read_real_in(0, 180);
    const double softness = tok_read_real_in(0, 1);
    // An angle of exactly 0 marks a directional light. Its softness is still read, since the field
    // is there, and then dropped.
    light.kind = angle == 0 ? LightKind::directional : LightKind::spot;
    if (light.kind == LightKind::spot) {
        light_set_cone_angle(light, angle);
        light.softness = softness;
    }
}

// Each option may be missing, but those present must come in this order: distances, shadow letter,
// H pair, shadow strength.
void read_light_options(Light& light) {
    if (line_accept("D")) {
        light.near = tok_read_real();
        light.far = tok_read_real();
        if (light.far < light.near)
            std::swap(light.near, light.far);
        // Tested after the swap: "D 500 0" gives near 0 and far 500 and turns the falloff on,
        // while "D 0 0" leaves it off.
        if (light.kind != LightKind::directional && light.far > 0)
            light.flags |= LIGHT_FALLOFF;
    }
    const char shadows = line_accept("NZR");
    light.casts_shadows = shadows == 'R' || shadows == 'Z';
    if (line_accept("H")) {
        // Braces guarantee that the two numbers are read from left to right.
        light.h_pair = {tok_read_real(), tok_read_real()};
        light.flags |= LIGHT_HAS_H_PAIR;
    }
    if (line_accept("P"))
        light.shadow_strength = tok_read_real_in(0, 1);
    if (light.shadow_strength < 1)
        light.flags |= LIGHT_PARTIAL_SHADOW;
}

Light db_read_light(int index, bool last) {
    Light light;
    light.name = msg_format(Msg::default_light_name, index);
    while (const std::optional<HeaderLine> line = read_header_line())
        light.name = line->text;
    light.name = util_str_copy(light.name, light_name_max);
    light.position = read_coordinates();

    // The colour is the last field that a light must have. Aim and options may be missing, so the
    // file may stop after it.
    if (last)
        allow_end_after_next_field();
    const RgbColour colour = light.colour = tok_read_rgb();
    const bool grey = colour.r == colour.g && colour.g == colour.b;
    // This assignment replaces the flags, so it must come before the aim and the options, which
    // add theirs. A black light is grey and not on.
    light.flags = (grey ? LIGHT_GREY : 0) | (colour != RgbColour{} ? LIGHT_ON : 0);
    read_light_aim(light);
    read_light_options(light);
    light_direction_update(light);
    return light;
}

void read_lights(Reader& reader) {
    allow_end_after_next_field();
    const int count = tok_read_int();
    if (count > LIGHTS_MAX)
        err_raise_at(tok_name(), tok_line(), Error::too_many_lights);
    // The count may be the last thing in the file only when no lights follow. Otherwise the end is
    // an error again until the last light allows it.
    tok_eof_ok() = count <= 0;
    tok_skip_line();
    for (int index = 0; index < count; ++index)
        reader.lights.push_back(db_read_light(index, index == count - 1));
}

bool read_file(Reader& reader, std::string_view name) {
    const TokInput input = folder_document() ? tok_open(name) : TokInput();
    if (!input)
        err_raise(Error::file_not_found, name);
    file_version_note(name);
    scene_abandoned_files_remove(folder_current());
    if (!read_materials(reader))
        return false;

    // Clears a stop left from earlier work, which would otherwise end this load at the first look.
    progress_cancelled() = false;
    const ProgressWindow progress(Msg::reading, name);
    progress_add_bar(points_bar, 0, Msg::points_read, BarLabel::counted);
    progress_add_bar(polygons_bar, 0, Msg::polygons_read, BarLabel::counted);
    read_points(reader);
    tok_read_int(); // The count of lines, which no file has.
    read_polygons(reader);
    // After a stop the tokenizer stands among the polygons, so the lights cannot be read.
    if (!reader.cancelled)
        read_lights(reader);
    return true;
}

/// As read_file; after a failure, nothing of the file stays in the scene.
bool read_whole_or_nothing(Reader& reader, std::string_view name) {
    // Asked before reading, so the answer concerns the work that was there before this file.
    const bool work_at_stake = scene_modified() && db_count() > 0;
    try {
        return read_file(reader, name);
    } catch (const FatalError& error) {
        // The error may come in any section; cutting back to the starting marks also covers
        // sections not yet reached.
        geometry_truncate(reader.ranges.first_vertex, reader.ranges.first_face);
        material_table_truncate(reader.ranges.first_material);
        if (!work_at_stake)
            throw;
        err_show(error);
        return false;
    }
}

} // namespace

bool db_load(std::string_view name) {
    if (db_count() == DB_FILES_MAX) {
        err_show(Error::scene_full);
        return false;
    }
    const BusyScope suspended(Busy::commands);
    Reader reader;
    reader.ranges.first_vertex = vertex_store().size();
    reader.ranges.first_face = face_store().size();
    reader.ranges.first_material = material_count();
    const bool loaded = read_whole_or_nothing(reader, name);
    progress_status(StatusNote::standard);
    if (!loaded)
        return false;

    geometry_commit();
    scene_hooks().on_scene_changed(CHANGED_FACES | CHANGED_NORMALS);
    // A stopped load has no lights in the reader, so the scene keeps its own.
    if (!reader.lights.empty())
        lights_assign(reader.lights);
    db_register(name, DB_SOURCE_DATABASE, reader.ranges);
    if (reader.cancelled)
        db_multi() = true;

    // The map references go through the attaching of the shaders before the images are loaded,
    // with the document folder made current in between.
    db_attach_shaders(reader.ranges.first_material, reader.map_refs);
    material_shader_names_update();
    folder_document();
    db_load_textures(reader.map_refs);
    return true;
}
