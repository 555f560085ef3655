/*
 * Turns the scene's state into an option file, renews the render part of an existing one, and
 * carries Save and Save As through. The small writers print keyword lines into one open File, and
 * those that print file names return false for a name that cannot be quoted; that result travels
 * up to replace_option_file, which then drops the whole file. A rewrite steps through the old text
 * with the reader's own keyword tables, cuts out the render keywords and appends fresh ones. Both
 * saves write the database first, because that leaves the scene's folder current for the option
 * file.
 */
#include "scene/files/option_writer.h"

#include "foundation/errors.h"
#include "foundation/file.h"
#include "foundation/files/config.h"
#include "foundation/files/path.h"
#include "foundation/folders.h"
#include "foundation/math/numeric.h"
#include "foundation/message_ids.h"
#include "foundation/tokenizer.h"
#include "scene/files/db_writer.h"
#include "scene/files/option_keywords.h"
#include "scene/files/option_reader.h"
#include "scene/files/tree_text.h"
#include "scene/files/versions.h"
#include "scene/geometry/databases.h"
#include "scene/hooks.h"
#include "scene/modified.h"
#include "scene/stage/environment.h"
#include "scene/stage/lights.h"
#include "scene/stage/render_settings.h"
#include "scene/stage/viewpoints.h"

#include <algorithm>
#include <vector>

namespace {

/// Lets `write` fill a temporary file, which then replaces the target unless `write` returns false.
template <class Write>
bool replace_option_file(const std::string& name, Write write) {
    const std::string path = path_absolute(name);
    scene_abandoned_files_remove(path_folder(path));
    SafeFile file(path, opt_temporary_pattern);
    if (!file) {
        err_show(Error::file_not_created, name);
        return false;
    }
    // A false from write ends here before the commit, so the target keeps its old content.
    if (!write(file) || !file.commit())
        return false;
    file_version_note(path);
    return true;
}

/// False for a name that would not be read back.
bool write_file_name(File& file, std::string_view keyword, std::string_view name) {
    // The line is printed before the name is checked, so a caller must pass a false on: that is
    // what keeps this file from replacing the old one.
    file.print("%s \"%s\"\n", keyword, name);
    return text_is_quotable(name);
}

void write_colour(File& file, std::string_view keyword, RgbColour colour) {
    file.print("%s ", keyword);
    prop_write_rgb(file, colour);
    file.put('\n');
}

bool write_background(File& file) {
    const BackgroundSettings& background = background_settings();
    // Equal colours collapse into one -bg line; the direction, power and level are then left out
    // of the file.
    if (background.bg_top == background.bg_bottom) {
        write_colour(file, "-bg", background.bg_top);
    } else {
        write_colour(file, "-bgtop", background.bg_top);
        write_colour(file, "-bgbot", background.bg_bottom);
        file.print("-bgup %lf %lf %lf\n", background.bg_up.x, background.bg_up.y, background.bg_up.z);
        file.print("-bgpow %lf\n", background.bg_power);
        file.print("-bglevel %lf\n", background.bg_level);
    }
    return !background.bg_map_named || write_file_name(file, "-bgmap", background.bg_map_name);
}

void write_light_and_air(File& file) {
    const RgbColour ambient = ambient_colour();
    file.print("-ambiant %d %d %d\n", ambient.r, ambient.g, ambient.b);

    const AtmosphereSettings& atmosphere = atmosphere_settings();
    file.print("-atm_on %d\n", atmosphere.atm_on);
    write_colour(file, "-atm_color", atmosphere.atm_colour);
    file.print("-atm_mini %lf\n", atmosphere.atm_near2);
    file.print("-atm_maxi %lf\n", atmosphere.atm_far2);

    // Oldest first, as they were read.
    const std::span<const FogBox> boxes = fog_boxes();
    for (auto box = boxes.rbegin(); box != boxes.rend(); ++box) {
        file.write("-brou_boite ");
        prop_write_vec3(file, box->lo);
        prop_write_vec3(file, box->hi);
        prop_write_rgb(file, box->colour);
        file.print("%lf\n", box->density);
    }
}

// Also called by write_render_settings, so the pair can stand twice in a file. Both copies hold
// the same values: opt_read skips the second line, and apply_all applies it again.
void write_depths(File& file) {
    file.print("-reflex %d\n", render_settings().reflex);
    file.print("-refrac %d\n", render_settings().refrac);
}

bool write_render_settings(File& file) {
    const RenderSettings& settings = render_settings();
    const bool quotable = write_file_name(file, "-output", settings.output);
    file.print("-resolution %d %d\n", settings.width, settings.height);
    file.print("-antialias %d\n", settings.antialias);
    write_depths(file);
    // Only a switch that is on gets a line. A rewrite therefore has to cut the old lines first, or
    // a stale -render_alpha would outlive a switch that is now off.
    for (const auto& [on, line] : {std::pair{settings.render_shadows, "-render_shadows\n"},
                                   {settings.render_transparency, "-render_transparency\n"},
                                   {settings.render_raytracing, "-render_raytracing\n"},
                                   {settings.render_alpha, "-render_alpha\n"}})
        if (on)
            file.write(line);
    return quotable;
}

/// Those of the view; a keyword only turns one on.
void write_view_switches(File& file) {
    const ShadingSwitches& switches = shading_switches();
    for (const auto& [on, line] : {std::pair{switches.switch_raytracing, "-raytracing\n"},
                                   {switches.switch_transparency, "-transparency\n"},
                                   {switches.switch_shadows, "-shadows\n"}})
        if (on)
            file.write(line);
}

void write_viewpoint(File& file, const Viewpoint& viewpoint) {
    // An unquotable name is altered rather than refused, so it does not make the save fail. The
    // values after it are read by position, so their order is part of the format.
    file.print("-mpov \"%s\" ", text_make_quotable(viewpoint.name));
    for (const Vec3& vector : {viewpoint.eye, viewpoint.target, viewpoint.up, viewpoint.spare_vec})
        prop_write_vec3(file, vector);
    file.print("%d  %d  %d  ", viewpoint.flags, viewpoint.spare_int, to_int(viewpoint.spare_num));
    for (const double number : {viewpoint.pitch, viewpoint.focal, viewpoint.spare_num2})
        prop_write_number(file, number);
    file.put('\n');
}

bool write_scene_options(File& file) {
    bool quotable = true;
    // As a comment this line is passed over, and the first word is still a keyword, which
    // read_option_file demands.
    file.print("#%s\n", cfg_header());
    // One name is enough, as a save puts the whole scene into the first database. A scene that
    // came from another source gets no -dbfile line.
    if (db_count() > 0 && databases().front().source & DB_SOURCE_DATABASE)
        quotable &= write_file_name(file, "-dbfile", databases().front().name);
    quotable &= write_background(file);
    write_light_and_air(file);
    write_depths(file);
    quotable &= write_render_settings(file);
    write_view_switches(file);
    // opt_read lets -mpov act repeatedly, so each viewpoint can have its own line.
    for (const Viewpoint& viewpoint : viewpoint_table())
        write_viewpoint(file, viewpoint);
    return quotable;
}

struct TextRange {
    std::size_t begin, end;
};

/// Where the render keywords stand, each with its arguments.
std::vector<TextRange> find_render_keywords(std::string text) {
    // The tokenizer would make one character of CR LF, and its offsets would drift.
    std::ranges::replace(text, '\r', '\n');
    // Each replacement was one byte for one byte, so the offsets found here also fit the caller's
    // unchanged text.
    const TokInput input = tok_open_memory(text, TokEof::ok);
    const auto offset = [] { return static_cast<std::size_t>(tok_offset()); };

    std::vector<TextRange> ranges;
    while (tok_peek() != tok_end) {
        const std::size_t begin = offset();
        const std::string word = tok_read_word();
        if (!option_is_keyword(word))
            continue;
        // The full table decides, as in opt_read, because an abbreviation may stand for an earlier
        // keyword that is not a render keyword.
        const OptionKeyword* keyword = option_keyword_find(option_keyword_table(), word);
        if (!keyword) {
            // Arguments of an unknown keyword could look like keywords themselves, as "-3" does,
            // so the rest of the line is passed over.
            tok_skip_line();
            continue;
        }
        keyword->read(KeywordUse::skip);
        if (std::ranges::count(render_keyword_table(), keyword->name, &OptionKeyword::name) != 0)
            ranges.push_back({begin, offset()});
    }
    return ranges;
}

bool at_line_start(std::string_view text) {
    return text.empty() || text.ends_with('\n') || text.ends_with('\r');
}

/// A line that held nothing else goes with its keywords.
std::string without_render_keywords(std::string_view text) {
    // In "-bg 0 0 0\n-reflex 3\n-atm_on 1" the middle line vanishes whole. In "-atm_on 1 -reflex
    // 3\n" the kept text ends in a blank, so the line end stays and the next line is not joined
    // on.
    std::string kept;
    std::size_t next = 0;
    for (const TextRange range : find_render_keywords(std::string(text))) {
        kept += text.substr(next, range.begin - next);
        // When only blanks follow, the search gives npos; the limit to the text's size keeps the
        // later substr calls in range.
        next = std::min(text.find_first_not_of(" \t", range.end), text.size());
        if (at_line_start(kept))
            for (const char line_end : {'\r', '\n'})
                next += text.substr(next).starts_with(line_end);
    }
    kept += text.substr(next);
    // The closing line end lets the caller append keywords on a line of their own.
    return at_line_start(kept) ? kept : kept + '\n';
}

bool has_extension(std::string_view name, std::string_view extension) {
    // The size test comes first, since the subtraction would wrap around for a name shorter than
    // the extension.
    return name.size() >= extension.size() && util_str_iequal(name.substr(name.size() - extension.size()), extension);
}

/// The name without the first of the extensions that it has.
std::string stem_of(const std::string& name, std::initializer_list<std::string_view> extensions) {
    for (const std::string_view extension : extensions)
        if (has_extension(name, extension))
            return name.substr(0, name.size() - extension.size());
    return name;
}

/// The first database's name after Save As under that name.
std::string database_name_as(const std::string& name) {
    // Needs at least one database. For a scene from a database, "house" and "house.opt" both give
    // "house.db", while "house.DB" stays; for other sources the name is used as given.
    const bool is_database = databases().front().source & DB_SOURCE_DATABASE;
    return is_database && !has_extension(name, ".db") ? stem_of(name, {".opt"}) + ".db" : name;
}

std::string option_name_as(const std::string& name) {
    return stem_of(name, {".db", ".opt", ".cad"}) + ".opt";
}

bool write_database() {
    return db_count() > 0 && db_write_file(db_whole_scene);
}

/// Follows write_database, which leaves the scene's folder current.
bool finish_save() {
    // A scene without an option file skips this step and still counts as saved. If the option file
    // fails, the scene stays marked as modified although its database is written.
    if (!scene_opt_name().empty() && !opt_write()) {
        err_show(Error::option_file_not_saved);
        return false;
    }
    scene_modified() = false;
    return true;
}

} // namespace

bool opt_write() {
    return !scene_opt_name().empty() && replace_option_file(scene_opt_name(), write_scene_options);
}

bool opt_rewrite_render(const std::string& name) {
    // The whole text is in memory before the file is replaced; the current settings then go after
    // everything that was kept.
    const std::optional<std::string> text = file_read_all(name);
    return text && replace_option_file(name, [&](File& file) {
               file.write(without_render_keywords(*text));
               const bool quotable = write_render_settings(file);
               write_depths(file);
               return quotable;
           });
}

bool scene_write_files() {
    if (write_database())
        return finish_save();
    err_show(Error::database_not_saved);
    return false;
}

bool scene_write_files_as(const std::string& folder, const std::string& name) {
    // With no database the plain save fails at once and reports it, so nothing below meets an
    // empty list.
    if (db_count() == 0)
        return scene_write_files();
    DatabaseRecord& first = databases().front();
    const bool is_database = first.source & DB_SOURCE_DATABASE;
    // The database writer takes its target from this record, so the new names go in before the
    // write and this copy restores them if it fails.
    const DatabaseRecord before = first;
    first.volume = Folder{}.volume;
    first.folder = folder;
    first.name = database_name_as(name);
    // The name is tested before writing, because the option file's -dbfile line would refuse it
    // only after the database had been written.
    if (!text_is_quotable(first.name) || !write_database()) {
        first = before;
        err_show(Error::database_not_saved);
        return false;
    }

    // From here the new names stay, even if finish_save fails on the option file, because the
    // database already exists under them.
    first.saved_volume = first.volume;
    first.saved_folder = first.folder;
    first.saved_name = first.name;
    db_multi() = false;
    // Set before finish_save, so that opt_write uses the new name.
    if (is_database)
        scene_opt_name() = option_name_as(name);
    folder_set_document({folder});
    scene_hooks().on_scene_named(name);
    return finish_save();
}

std::vector<std::string> scene_files_written() {
    std::vector<std::string> paths;
    if (db_count() == 0)
        return paths;
    const DatabaseRecord& first = databases().front();
    paths.push_back(path_join(first.folder, first.name));
    if (!scene_opt_name().empty())
        paths.push_back(path_join(first.folder, scene_opt_name()));
    return paths;
}

std::vector<std::string> scene_files_written_as(const std::string& folder, const std::string& name) {
    if (db_count() == 0)
        return {};
    // The names come from the same helpers as in scene_write_files_as, so the two must change
    // together.
    std::vector<std::string> paths{path_join(folder, database_name_as(name))};
    if (databases().front().source & DB_SOURCE_DATABASE)
        paths.push_back(path_join(folder, option_name_as(name)));
    return paths;
}
