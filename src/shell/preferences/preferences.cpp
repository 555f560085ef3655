/*
 * Keeps the installed languages and the chosen one, and reads and writes the preferences as option
 * lines. On reading, the languages are found first, so that an option can choose among them by
 * name, and the catalogue is loaded last, when the choice is settled. Writing takes the values
 * from the live settings, not from a copy held here.
 */
#include "shell/preferences/preferences.h"

#include "foundation/file.h"
#include "foundation/files/config.h"
#include "foundation/folders.h"
#include "foundation/messages.h"
#include "foundation/text/strings.h"
#include "foundation/tokenizer.h"
#include "scene/files/option_reader.h"
#include "scene/stage/octree_settings.h"
#include "scene/stage/render_settings.h"
#include "scene/stage/view.h"
#include "toolkit/interface/loader.h"
#include "toolkit/interface/positions.h"
#include "toolkit/window/fonts.h"

#include <tuple>
#include <vector>

namespace {

constexpr int language_numbers = 10;

// `chosen` is a position in `languages`, not a file number: with files 0, 2 and 5 installed,
// position 1 has number 2. While the list is empty it must not be used as an index.
struct {
    std::vector<Language> languages;
    int chosen = 0;
} state;

void find_languages() {
    // This also returns the choice to position 0, so the lowest number found is used unless an
    // option names another language.
    state = {};
    for (int number = 0; number < language_numbers; ++number)
        if (const TokInput input = tok_open_found(path_mes(number), TokEof::ok))
            state.languages.push_back({tok_read_quoted(), number});
}

void write_font(File& file, std::string_view title, std::string_view keyword, const FontSetting& font) {
    file.print("#Windows specific, %s Font:\n-%s \"%s\" %d %d\n", title, keyword, font.face, font.height, font.width);
}

void write_folder(File& file, std::string_view title, std::string_view keyword, FolderKind kind) {
    // A folder without a path gets no line at all, not an empty option.
    if (const Folder folder = folder_get(kind); !folder.path.empty())
        file.print("# %s folder :\n-%s %ld \"%s\"\n", title, keyword, folder.volume, folder.path);
}

} // namespace

void languages_and_preferences_read() {
    find_languages();
    folder_resource();
    // Once a preferences file exists, the defaults file is not read in addition to it.
    if (file_exists(path_prf())) {
        opt_push(path_prf());
        opt_read(FolderKind::unchanged);
    } else if (file_find(path_def())) {
        opt_push(path_def());
        opt_read(FolderKind::resource);
    }
    msg_load(prefs_language_number());
}

void preferences_write() {
    if (!folder_resource())
        return;
    SafeFile file(path_prf());
    file.write("#\n# Lumivex preferences\n#\n");
    file.print("-reflex %d\n-refrac %d\n", render_settings().reflex, render_settings().refrac);
    write_font(file, "Big", "win_big_font", font_big());
    write_font(file, "Small", "win_small_font", font_small());
    file.write("#Windows, reserved:\n-video_etr_step_value 128 (default)\n");
    // Written by name, not by number, so the choice still holds if the catalogue files are
    // renumbered.
    if (!state.languages.empty())
        file.print("# Default language :\n-langue \"%s\"\n", state.languages[state.chosen].name);
    // In the frame's units, which are also what the preferences window edits.
    file.print("# Preview size :\n-taille %d %d\n", preview_frame().units_width(), preview_frame().units_height());
    write_folder(file, "Shaders", "shaders_folder", FolderKind::shaders);
    write_folder(file, "Extensions", "extensions_folder", FolderKind::resource);
    file.write("# Default itf format :\n# BSP tune for Ray Tracing:\n");
    file.print("-bsp_depth %d\n-bsp_split %d\n", octree_settings().bsp_depth, octree_settings().bsp_split);
    file.print("# Interface positions:\n-itfnum %d\n", itfnum());
    file.write(itf_save_positions());
    // An installation may well be read-only, which is no reason for a complaint at every exit.
    std::ignore = file.commit();
}

// The view points into `state` and is valid until the languages are searched again.
std::span<const Language> prefs_languages() {
    return state.languages;
}

int prefs_language_index() {
    return state.chosen;
}

int prefs_language_number() {
    // With no language installed, the number is 0, and the caller still asks for that catalogue.
    return state.languages.empty() ? 0 : state.languages[state.chosen].number;
}

void prefs_language_by_name(std::string_view name) {
    for (int index = 0; index < std::ssize(state.languages); ++index)
        if (util_str_iequal(state.languages[index].name, name))
            state.chosen = index;
}

void prefs_language_by_index(int index) {
    if (index >= 0 && index < std::ssize(state.languages))
        state.chosen = index;
}
