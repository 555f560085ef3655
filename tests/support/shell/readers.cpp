/*
 * Feeds arbitrary file contents to the program's readers and reports whether they were taken
 * without an error. A table pairs each format with the path its file is written to, a function
 * that makes the program read it, and one that gives sample inputs. `ReaderBench` starts one app
 * and runs input after input in it, so readers reset the global state they depend on. Many go on
 * to render, save or edit what was read, since damaged data may only show its effect there.
 */
#include "support/shell/readers.h"

#include "cadimport/commands.h"
#include "cadimport/dxf/reader.h"
#include "cadimport/gs1.h"
#include "cadimport/source.h"
#include "cadimport/syn.h"
#include "foundation/check.h"
#include "foundation/file.h"
#include "foundation/files/path.h"
#include "foundation/folders.h"
#include "foundation/message_ids.h"
#include "foundation/non_copyable.h"
#include "imagefiles/mif.h"
#include "imagefiles/resample.h"
#include "materials/colour/colour_picker.h"
#include "materials/library/browser.h"
#include "render/offline/offline.h"
#include "render/preview/shade_slice.h"
#include "scene/files/option_reader.h"
#include "scene/files/option_writer.h"
#include "scene/files/scene_load.h"
#include "scene/geometry/databases.h"
#include "scene/geometry/geometry.h"
#include "scene/material/current.h"
#include "scene/material/material.h"
#include "scene/shader/catalogue.h"
#include "scene/shader/custom_picker.h"
#include "scene/shader/shader_file.h"
#include "scene/stage/render_settings.h"
#include "scene/stage/view.h"
#include "shell/app/document.h"
#include "support/scene/shader_text.h"
#include "toolkit/interface/loader.h"
#include "toolkit/interface/windows.h"
#include "toolkit/menu/menus.h"
#include "toolkit/window/window.h"
#include "workbench/menus/command_sets.h"
#include "workbench/palette/palettes.h"
#include "workbench/view/tools.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {

using Seeds = std::vector<std::string>;

constexpr Size small{32, 8};

// Draws the scene both ways, in the preview and offline at 8 by 6 pixels, with the antialiasing
// that the scene itself asks for. The offline pixels are discarded; only getting through matters.
void render_small() {
    preview_size_request(small.width, small.height);
    prepass_run_with_commands(win_display_scale());
    preview_shade_pending();
    render_offline({8, 6, render_settings().antialias}, {[](std::span<const Pixel>) { return true; }});
}

void start_afresh(const std::string& folder) {
    // The palette is closed while the scene it works on still exists.
    palette_close();
    scene_reset();
    // All three on, whatever an earlier input has set, so that rendering goes through mirrors,
    // glass and shadows.
    shading_switches() = {true, true, true};
    folder_set_document({folder});
}

void load(const std::string& path) {
    // The option file is pushed by its bare name, so its folder has to be the document folder
    // first.
    start_afresh(path_folder(path));
    opt_push(path_name(path));
    scene_load_pushed(cad_import_named);
}

/// For readers that show nothing: drawing their progress would take most of the time.
template <void (*read)(const std::string&)>
void unseen(const std::string& path) {
    itf_unload();
    read(path);
}

void read_image(const std::string& path) {
    // Larger ones are sound too, but slow.
    constexpr std::size_t most_pixels = 1 << 18;
    // The limit is 262,144 pixels: 512 by 512 is still loaded, one row more is not. A file whose
    // size cannot be told goes on to the loader, which has to cope with it.
    if (const auto size = mif_get_size(path); size && pixel_count(*size) > most_pixels)
        return;
    // A file that ends early still gives a picture, with the rest black. Only one that gives none
    // is reported, which the bench counts as an error.
    if (const std::optional<Picture> picture = picture_load(path, ShortFile::fill_black))
        img_resample(picture->pixels, picture->size(), small);
    else
        err_show(Error::image_unreadable, path);
}

/// What Lumivex has saved, it must be able to open.
void read_database(const std::string& path) {
    const std::string options = path_replace_ext(path, ".opt");
    // A database has no camera of its own, so an option file beside it supplies one and names it:
    // "in.db" gets "in.opt".
    write_file(options, "-eye 0 200 -750 -target 0 100 0 -dbfile " + path_name(path) + '\n');
    load(options);
    render_small();
    // An input that left no database, or a scene that could not be written, has nothing to reopen.
    if (db_count() == 0 || !scene_write_files())
        return;
    const int materials = material_count();
    try {
        load(options);
    } catch (const FatalError&) {
        // A fatal error in the first load only means that the input was refused, and `feed` counts
        // it. Here the file is the program's own work, so the same error becomes a failed check.
        CHECK(!"a saved scene opens");
    }
    CHECK(material_count() == materials);
}

void read_options(const std::string& path) {
    load(path);
    render_small();
}

/// The room, with its floor current.
Material& floor_of_room(const std::string& file_of_app) {
    const std::string home = folder_get(FolderKind::program).path;
    // Loading the room anew undoes what the previous input did to its floor. The scenes folder
    // lies beside the program folder.
    load(path_folder(home) + "/scenes/room.opt");
    prepass_run_with_commands(win_display_scale());
    tool_reset();
    // Has to follow the load, which sets folders of its own. The callers then name their file
    // without a path.
    folder_change(path_folder(file_of_app));
    return material_at(room::floor);
}

void read_shader(const std::string& path) {
    Material& floor = floor_of_room(path);
    ShaderFile shader = shader_read(path_name(path), ShaderRead::with_tree);
    // Without a tree there is nothing to put on the floor. The room stays as it was loaded.
    if (!shader.tree)
        return;
    // Written before the next lines move the tree and the document out of `shader`.
    shader_write(shader.doc.get(), shader.tree.get(), "written.ash");
    prop_tree_replace(std::move(shader.tree), TreePart::shader);
    floor.shader = std::move(shader.doc);
    floor.shader_file = path_name(path);
    // The palette is brought up only once the floor holds both the new tree and its document, so
    // that it shows the two together.
    palette_follow_material(room::floor);
    render_small();
    palette_snapshot();
    palette_cancel();
}

void read_picker(const std::string& path) {
    palette_close();
    // A custom picker is looked up by the name of its shader, so "in.cpk" is asked for as
    // "in.ash".
    const auto picker = custom_picker_read(path_replace_ext(path_name(path), ".ash"));
    // The window is opened only when a picker was read, so neither early return leaves it open.
    if (!picker || !itf_open(WindowId::background, {}))
        return;
    custom_picker_select(picker);
    colour_picker_host(WindowId::background);
    colour_picker_use_custom(true);
    colour_picker_open();
    colour_picker_set({90, 60, 30}, Notify::never);
    // The picker is closed before the window that hosts it.
    colour_picker_close();
    itf_close(WindowId::background);
}

void read_catalogue(const std::string&) {
    // Freed first, so that the browser does not go on with the list of an earlier input.
    catalogue_free();
    browser_open();
    catalogue_save();
    browser_close();
}

void read_interface(const std::string&) {
    itf_reload();
    tool_select(ViewTool::lights);
    tool_select(ViewTool::render_dialog);
    tool_select(ViewTool::background);
    itf_paint_id(WindowId::background);
}

void read_menus(const std::string&) {
    menu_file_read(0);
    menu_bar_rebuild();
    menu_bar_present();
}

void read_messages(const std::string&) {
    msg_load(0);
    // Each number gets the same string, integer and real, whatever placeholders the loaded text
    // has for it.
    for (int number = 0; number < 100; ++number)
        err_format(static_cast<Error>(number), "name", number, 0.5);
}

/// Blocks inserted within blocks can make a drawing of a few kilobytes into millions of faces. That is sound, and
/// bounded by what a database holds, but takes minutes; here the files of an import stop at a few megabytes, and the
/// write that passes them fails as on a full disk.
class ImportFileSizeLimit : NonCopyable {
public:
    ImportFileSizeLimit() {
        // By default this signal ends the process when a file passes the limit. Ignored, the write
        // fails with an error instead. It stays ignored after the destructor, which restores only
        // the limit.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before_);
        rlimit limited = before_;
        // 4 << 20 is 4,194,304 bytes. The soft limit may not exceed the hard one, hence the
        // minimum; the hard one is left alone, so the destructor may raise the soft one again.
        limited.rlim_cur = std::min<rlim_t>(4 << 20, before_.rlim_max);
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~ImportFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &before_); }

private:
    rlimit before_{};
};

bool import_model(const CadSource& source, bool odd) {
    // Ends with this function, so only the import is limited and not the rendering after it.
    const ImportFileSizeLimit limit;
    return source.type == CadType::dxf   ? dxf_import(source, {100, odd, odd})
           : source.type == CadType::gs1 ? gs1_import(source)
                                         : syn_import(source);
}

void read_model(const std::string& path) {
    start_afresh(path_folder(path));
    folder_document();
    const std::string name = path_name(path);
    // Both `value` calls throw for an extension that is no CAD type, so the table may use this
    // reader only for names that have one.
    const CadSource source = cad_source_find(name, cad_file_type(name).value()).value();
    // The two DXF switches follow the parity of the file's size: 1001 bytes turn them on, 1000
    // off. Inputs thus cover both settings, and the same input always gets the same one.
    const bool odd = read_file(path).size() % 2;
    if (import_model(source, odd))
        render_small();
}

// Reads the installed file, which `feed` overwrites, so the seeds have to be fetched before the
// first input.
Seeds as_installed(const std::string& path) {
    return {read_file(path)};
}

Seeds shipped(std::string_view folder, std::string_view extension) {
    Seeds seeds;
    for (const std::string& name : list_files(source_path(folder)))
        if (path_extension(name) == extension)
            seeds.push_back(read_file(path_join(source_path(folder), name)));
    return seeds;
}

/// One from each driver that writes what the file's extension reads.
Seeds image_seeds(const std::string& path) {
    // Width and height differ, so a reader that swaps them is noticed. The diagonal ends at (8, 8)
    // with 224, 247 and 64, and no channel passes 255 on the way.
    Picture picture(9, 12, 0x336699);
    for (int at = 0; at < picture.width; ++at)
        picture.at(at, at) = make_pixel(28 * at, 255 - at, at * at);
    Seeds seeds;
    // Every format is tried under the same path. Files that do not load again under this extension
    // are left out, so one extension may give several seeds or few.
    for (const MifFormat& format : mif_formats())
        if (picture_save(path, picture, format.name) && picture_load(path))
            seeds.push_back(read_file(path));
    return seeds;
}

/// The room in the tree of each shipped shader, with holes, a spot and smoothing.
Seeds database_seeds(const std::string&) {
    Seeds seeds{room::database(), read_file(source_path("tests/desktop/yard.db"))};
    // The `h` line has material 0 and two outlines of three corners: 0 1 2 around, and 3 4 5 as
    // the small hole near the origin. Vertex 6, at height 300, is the top of both `o` faces.
    const std::string rest = "\n7\n-400 0 -400\n400 0 -400\n0 0 400\n-9 0 0\n9 0 0\n0 0 9\n0 300 0\n0\n"
                             "3\nh 0 2 3 0 1 2 3 3 4 5\no 0 3 0 1 6\no 0 3 1 2 6\n"
                             "1\n#Spot\n0 500 -300 250 240 200 0 0 0 40 0.5 D 100 2000 R H 0 10 P 0.7\n";
    for (const std::string& name : list_files(source_path("shaders"))) {
        if (path_extension(name) != ".ash")
            continue;
        const std::string shader = read_file(source_path("shaders/" + name));
        // The tree is what follows the last "!#" of a shader file. It brings its own line break,
        // which ends the line with the shader's name.
        seeds.push_back("1\n#\"A\"\n##-P 0 0.5 1\n##-S \"" + name + '"' + shader.substr(shader.rfind("!#") + 2) + rest);
    }
    return seeds;
}

Seeds option_seeds(const std::string&) {
    std::string staged = read_file(source_path("samples/pavilion.opt"));
    // The options are read from "scenes", where the room's database is installed and the
    // pavilion's is not. If the sample stops naming "pavilion.db", `replace` throws.
    staged.replace(staged.find("pavilion.db"), std::strlen("pavilion.db"), "room.db");
    return {room::options(), staged, read_file(source_path("resources/Lumivex.def")),
            room::options() +
                "-atm_color 9 9 9 -atm_mini 9 -atm_maxi 99999 -brou_boite 0 0 0 99 99 99 1 2 3 0.5\n"
                "-subwindow 1 2 9 4 -pitch 9 -bsp_depth 3 -bsp_split 1 -reflex 99 -refrac 99 -itf 3 1 2 3 4 1\n"};
}

Seeds model_seeds(const std::string& path) {
    return shipped("samples/cad", path_extension(path));
}

// The paths are seen from the test's folder, and their extensions matter, as they choose the image
// or CAD format. "shader" and "older_shader" differ only in their seeds.
constexpr Reader table[] = {
    {"targa", "in.tga", read_image, image_seeds},
    {"bmp", "in.bmp", read_image, image_seeds},
    {"sgi", "in.rgb", read_image, image_seeds},
    {"aro", "in.aro", read_image, image_seeds},
    {"dat", "in.dat", read_image, image_seeds},
    {"prw", "in.prw", read_image, image_seeds},
    {"database", "scenes/in.db", unseen<read_database>, database_seeds},
    {"options", "scenes/in.opt", unseen<read_options>, option_seeds},
    {"shader", "app/shaders/in.ash", read_shader, [](const std::string&) { return shipped("shaders", ".ash"); }},
    {"older_shader", "app/shaders/in.ash", read_shader, [](const std::string&) { return Seeds{older_tiles()}; }},
    {"catalogue", "app/shaders/-shaders.lst", read_catalogue, as_installed},
    {"picker", "app/shaders/in.cpk", read_picker, [](const std::string&) { return shipped("shaders", ".cpk"); }},
    {"palette", "app/resources/Lumivex.pal", [](const std::string&) { picker_palette_read(150); }, as_installed},
    {"interface", "app/resources/Lumivex0.itf", read_interface, as_installed},
    {"menus", "app/resources/Lumivex0.mnu", read_menus, as_installed},
    {"messages", "app/resources/Lumivex0.mes", read_messages, as_installed},
    {"dxf", "scenes/in.dxf", unseen<read_model>, model_seeds},
    {"gs1", "scenes/in.gs1", unseen<read_model>, model_seeds},
    {"syn", "scenes/in.syn", unseen<read_model>, model_seeds},
};

} // namespace

std::span<const Reader> readers() {
    return table;
}

const Reader* reader_named(std::string_view name) {
    const auto* found = std::ranges::find(table, name, &Reader::name);
    // Null for an unknown name. Otherwise the pointer is into the static table and stays valid.
    return found != std::end(table) ? found : nullptr;
}

// This sink passes nothing on: the count it returns is above zero, so true, and the report goes no
// further. No error window opens, and the app's own record stays empty, which would otherwise fail
// the test when the app ends.
ReaderBench::ReaderBench(const Reader& reader)
    : reader_(reader), app_({.scene = "", .preview = small, .with_library = true}),
      sink_([this](const ErrorReport&) { return ++errors_; }) {}

std::vector<std::string> ReaderBench::seeds() {
    return reader_.seeds(app_.path(reader_.file));
}

// True when the reader neither showed an error nor threw a fatal one. A refused input is a normal
// outcome, not a failure of the test.
bool ReaderBench::feed(std::string_view input) {
    errors_ = 0;
    write_file(app_.path(reader_.file), input);
    // Runs inside the program, where readers may use its windows and global state.
    app_.call([this] {
        // An option file can name other folders.
        folder_init(app_.path("app"));
        folder_set_shaders({app_.path("app/shaders")});
        try {
            reader_.read(app_.path(reader_.file));
        } catch (const FatalError&) {
            ++errors_;
        }
    });
    // One app serves all inputs, so what the driver has noted for this one is dropped before the
    // next.
    app_.beeps.clear();
    app_.message_boxes.clear();
    app_.file_dialogs.clear();
    return errors_ == 0;
}
