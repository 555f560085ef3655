/*
 * Ties each option word to a handler that reads its arguments and puts them into the scene's
 * settings. The main table is built on first use, and the render table copies a few of its
 * entries, so both act through the same handlers. The interface's words are in the main table from
 * the start with handlers that do nothing, and option_keywords_extend later overwrites them. Words
 * are looked up by option_keyword_find, which accepts abbreviations, so the order of a table
 * decides which entry wins.
 */
#include "scene/files/option_keywords.h"

#include "foundation/check.h"
#include "foundation/errors.h"
#include "foundation/file.h"
#include "foundation/folders.h"
#include "foundation/math/numeric.h"
#include "foundation/message_ids.h"
#include "foundation/tokenizer.h"
#include "scene/files/option_reader.h"
#include "scene/files/reading.h"
#include "scene/files/scene_load.h"
#include "scene/geometry/databases.h"
#include "scene/hooks.h"
#include "scene/modified.h"
#include "scene/stage/camera.h"
#include "scene/stage/environment.h"
#include "scene/stage/lights.h"
#include "scene/stage/octree_settings.h"
#include "scene/stage/slide_settings.h"
#include "scene/stage/view.h"
#include "scene/stage/viewpoints.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

using Word = std::string_view;

using Component = OptionComponent;

// The parameters of the handler say which arguments the keyword takes, so changing a handler's
// signature changes the option's syntax.
template <class Apply>
OptionKeyword keyword(std::string_view name, Apply apply) {
    return option_keyword(name, apply);
}

/// The names of the interface's keywords, which `option_keywords_extend` may replace.
std::vector<std::string_view>& interface_names() {
    // Filled while the main table is being built, so it is empty until option_keywords has run
    // once.
    static std::vector<std::string_view> names;
    return names;
}

/// Holds the place of an interface's keyword, and steps over its arguments until that puts its own entry here.
template <class... Parameters>
OptionKeyword interface_keyword(std::string_view name) {
    interface_names().push_back(name);
    return keyword(
        name, +[](Parameters...) {});
}

// Leaves the document folder current, also when the answer is false. A caller that must not change
// the folder has to restore it, as option_queue_database does. A folder of that name does not
// count as a file.
bool in_document_folder(Word name) {
    folder_document();
    return file_exists(name) && !file_is_folder(name);
}

// A missing file is a fatal error only when no unsaved work is at stake, by the same test that
// db_load makes; otherwise it is reported and reading goes on.
void include_option_file(Word name) {
    if (in_document_folder(name))
        opt_push(name);
    else if (scene_modified() && db_count() > 0) // Ending the program would lose the user's work.
        err_show_at(tok_name(), tok_line(), Error::file_not_found, name);
    else
        err_raise_at(tok_name(), tok_line(), Error::file_not_found, name);
}

// The parameters stand in the order of the arguments in the text. The last number is read so that
// it is stepped over, and is then dropped.
void add_long_viewpoint(Word name, Vec3 eye, Vec3 target, Vec3 up, Vec3 spare_vec, Vec3 spare_vec2, int flags,
                        int spare_int, int spare_num, double pitch, double focal, double spare_num2,
                        double /*ignored*/) {
    // A camera beyond the reach of single precision sees nothing, and says nothing.
    checked_coordinates(eye);
    checked_coordinates(target);
    // Designated initialisers must follow the order in which the fields are declared. The
    // direction is left empty, as the text gives only the eye and the target.
    viewpoint_add({.flags = flags,
                   .spare_int = spare_int,
                   .spare_num = static_cast<double>(spare_num),
                   .pitch = pitch,
                   .focal = focal,
                   .spare_num2 = spare_num2,
                   .eye = eye,
                   .dir = {},
                   .target = target,
                   .up = up,
                   .spare_vec = spare_vec,
                   .spare_vec2 = spare_vec2,
                   .name = std::string(name)});
}

// The shorter form of the same option: it has no second spare vector and no second spare number,
// for which an empty vector and 0 are passed on.
void add_viewpoint(Word name, Vec3 eye, Vec3 target, Vec3 up, Vec3 spare_vec, int flags, int spare_int, int spare_num,
                   double pitch, double focal, double ignored) {
    add_long_viewpoint(name, eye, target, up, spare_vec, {}, flags, spare_int, spare_num, pitch, focal, 0, ignored);
}

// An angle below 1 is not taken: 45 replaces the camera's angle, while 0 keeps it. The viewpoint
// receives the camera's angle in both cases, so the two agree.
void set_focal_angle(double degrees) {
    if (degrees >= 1)
        camera().focal_angle = degrees;
    viewpoint_set_focal(camera().focal_angle);
}

void set_subwindow(int x, int y, int width, int height) {
    Camera& live = camera();
    std::tie(live.subwindow_x, live.subwindow_y, live.subwindow_w, live.subwindow_h) = std::tie(x, y, width, height);
    // This can only switch the subwindow on. A width or height of 0 is stored like the others but
    // does not switch off one that is already on.
    live.subwindow_on |= width > 0 && height > 0;
}

// Zero and negative values leave the setting as it was, so such an argument means no change.
void set_if_positive(double& setting, double value) {
    if (value > 0)
        setting = value;
}

// The density is kept as a negative number in the field that otherwise holds the square of the far
// distance: 0.02 is stored as -0.02, with the near square at 0. A later "atm_maxi" with a positive
// value replaces it. Of the old settings only the colour is carried over; it is read before the
// assignment takes place.
void set_atmosphere_density(double density) {
    if (density > 0)
        atmosphere_settings() = {
            .atm_on = true, .atm_colour = atmosphere_settings().atm_colour, .atm_near2 = 0, .atm_far2 = -density};
}

void set_background_map(Word name) {
    background_settings().bg_map_name = name;
    background_settings().bg_map_named = true;
}

void add_fog_box(Vec3 lo, Vec3 hi, int red, int green, int blue, double density) {
    FogBox& box = fog_box_add(lo, hi);
    fog_box_set_density(box, density);
    fog_box_set_colour(box, {red, green, blue});
}

// The text gives the volume before the path, while the folder record takes the path first.
void set_shaders_folder(int volume, Word path) {
    folder_set_shaders({std::string(path), volume});
}

void set_output(Word name) {
    // A null name keeps the output that was set before.
    if (!util_is_null_name(name))
        render_settings().output = name;
}

// Both sizes end up between 1 and render_size_max, so 0 or a negative number becomes 1.
void set_resolution(int width, int height) {
    render_settings().width = std::clamp(width, 1, render_size_max);
    render_settings().height = std::clamp(height, 1, render_size_max);
}

// A name that begins other names must stand before them, because the search takes the first match:
// "-bg" finds "bg" only because it precedes "bgbot", "bglevel" and the rest, and "itf" must
// likewise precede "itfnum". Moving or inserting an entry can therefore change what an
// abbreviation means.
std::vector<OptionKeyword> make_option_keywords() {
    return {
        keyword("acam", add_long_viewpoint),
        keyword("ambiant",
                [](Component r, Component g, Component b) {
                    ambient_colour() = {r.value, g.value, b.value};
                }),
        keyword("antialias",
                [](int level) { render_settings().antialias = std::clamp(level, 0, render_antialias_max); }),
        keyword("atm_on", [](int on) { atmosphere_settings().atm_on = on != 0; }),
        keyword("atm_color", [](RgbColour colour) { atmosphere_settings().atm_colour = colour; }),
        keyword("atm_density", set_atmosphere_density),
        keyword("atm_mini", [](double square) { set_if_positive(atmosphere_settings().atm_near2, square); }),
        keyword("atm_maxi", [](double square) { set_if_positive(atmosphere_settings().atm_far2, square); }),
        keyword("big", [] { octree_set_split(1); }),
        keyword("bg",
                [](RgbColour colour) { background_settings().bg_top = background_settings().bg_bottom = colour; }),
        keyword("bgbot", [](RgbColour colour) { background_settings().bg_bottom = colour; }),
        keyword("bglevel", [](double level) { background_settings().bg_level = level; }),
        keyword("bgmap", set_background_map),
        keyword("bgpow", [](double power) { background_settings().bg_power = power; }),
        keyword("bgtop", [](RgbColour colour) { background_settings().bg_top = colour; }),
        keyword("bgup", [](Vec3 up) { background_settings().bg_up = up; }),
        keyword("bsp_depth", [](int depth) { octree_set_depth(depth); }),
        keyword("bsp_split", [](int split) { octree_set_split(split); }),
        keyword("brou_boite", add_fog_box),
        keyword("dbfile", option_queue_database),
        keyword("eye", [](Vec3 eye) { viewpoint_set_eye(camera().eye = checked_coordinates(eye)); }),
        keyword("focal-angle", set_focal_angle),
        keyword("mac_folder", set_shaders_folder),
        keyword("shaders_folder", set_shaders_folder),
        keyword("extensions_folder", [](int /*volume*/, Word path) { folder_find_resource(path); }),
        interface_keyword<int, int, int, int, int, int>("itf"),
        interface_keyword<int>("itfnum"),
        interface_keyword<int>("def_langue"),
        interface_keyword<Word>("langue"),
        keyword("mpov", add_viewpoint),
        keyword("nowait", [] { render_wait() = false; }),
        keyword("option-file", include_option_file),
        keyword("output", set_output),
        interface_keyword<int>("picker_mode"),
        keyword("pitch", [](double degrees) { viewpoint_set_pitch(camera().pitch = degrees * radians_per_degree); }),
        keyword("raytracing", [] { shading_switches().switch_raytracing = true; }),
        keyword("render_raytracing", [] { render_settings().render_raytracing = true; }),
        keyword("render_shadows", [] { render_settings().render_shadows = true; }),
        keyword("render_transparency", [] { render_settings().render_transparency = true; }),
        keyword("render_alpha", [] { render_settings().render_alpha = true; }),
        keyword("reflex", [](int depth) { render_settings().reflex = depth; }),
        keyword("refrac", [](int depth) { render_settings().refrac = depth; }),
        keyword("resolution", set_resolution),
        keyword("shadows", [] { shading_switches().switch_shadows = true; }),
        keyword("subwindow", set_subwindow),
        keyword("taille", preview_size_request),
        keyword("target", [](Vec3 target) { viewpoint_set_target(camera().target = checked_coordinates(target)); }),
        keyword("transparency", [] { shading_switches().switch_transparency = true; }),
        keyword("vup", [](Vec3 up) { viewpoint_set_up(camera().up = up); }),
        keyword("wait", [] { render_wait() = true; }),
        interface_keyword<Word, int, int>("win_big_font"),
        interface_keyword<Word, int, int>("win_small_font"),
    };
}

// The words carry a dash because the search skips the first character. Each must be found in the
// main table, since the result is dereferenced without a test; a keyword renamed there has to be
// renamed here too.
std::vector<OptionKeyword> make_render_keywords() {
    std::vector<OptionKeyword> keywords;
    for (const Word word : {"-antialias", "-output", "-render_raytracing", "-render_shadows", "-render_transparency",
                            "-render_alpha", "-reflex", "-refrac", "-resolution"})
        keywords.push_back(*option_keyword_find(option_keyword_table(), word));
    return keywords;
}

// Handed out as a changeable reference for option_keywords_extend; the rest of the program gets it
// through option_keyword_table.
std::vector<OptionKeyword>& option_keywords() {
    static std::vector<OptionKeyword> table = make_option_keywords();
    return table;
}

} // namespace

KeywordTable option_keyword_table() {
    return option_keywords();
}

// Replaces entries in place. None is added or moved, so the order stays, and with it the meaning
// of each abbreviation.
void option_keywords_extend(std::span<const OptionKeyword> entries) {
    // Must come before the checks: the first call builds the table, and that also fills
    // interface_names.
    std::vector<OptionKeyword>& table = option_keywords();
    for (const OptionKeyword& entry : entries) {
        // Only a name reserved with interface_keyword may be replaced, so the interface cannot
        // take over one of the scene's own options by mistake.
        CHECK(std::ranges::find(interface_names(), entry.name) != interface_names().end());
        const auto place = std::ranges::find(table, entry.name, &OptionKeyword::name);
        CHECK(place != table.end());
        *place = entry;
    }
}

// Holds copies made at the first call. None of its words is an interface keyword, so a later
// extension does not concern it.
KeywordTable render_keyword_table() {
    static const std::vector<OptionKeyword> table = make_render_keywords();
    return table;
}

KeywordTable slide_keyword_table() {
    // Static, so that the table outlives the call that returns it.
    static const OptionKeyword table[] = {
        keyword("delay", slide_set_delay),
        keyword("text", slide_set_text),
    };
    return table;
}

// An empty word is no keyword. Asking this first therefore also meets the precondition of
// option_keyword_find.
bool option_is_keyword(std::string_view word) {
    return word.starts_with('-') || word.starts_with('/');
}

// The word comes with its leading mark, of whichever kind, and must not be empty, as substr(1)
// would throw. What follows the mark may be any beginning of a name, in either case: "-resol"
// finds "resolution", while "-re" finds "render_raytracing", the first in the table that fits. The
// pointer leads into the table and is null when nothing fits.
const OptionKeyword* option_keyword_find(KeywordTable table, std::string_view word) {
    for (const OptionKeyword& entry : table)
        if (util_str_istarts_with(entry.name, word.substr(1)))
            return &entry;
    return nullptr;
}

void option_queue_database(std::string_view name) {
    // The check below makes the document folder current; the guard puts the former folder back on
    // return.
    const CurrentFolderGuard folder;
    if (in_document_folder(name))
        scene_pending_add(name);
    else
        err_show_at(tok_name(), tok_line(), Error::file_not_found, name);
}
