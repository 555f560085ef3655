/*
 * Runs an importer's function between opening its source and loading the scene files it has
 * written. write_scene_files() turns the refusals listed here into a message and false, and lets
 * other errors pass. cad_reload() runs only after that has succeeded, and the output name and the
 * title change only once the new database is in.
 */
#include "cadimport/run.h"

#include "cadimport/commands.h"
#include "foundation/errors.h"
#include "foundation/tokenizer.h"
#include "scene/files/option_reader.h"
#include "scene/files/scene_load.h"
#include "scene/geometry/databases.h"
#include "toolkit/dialogs/progress.h"
#include "toolkit/menu/menus.h"
#include "toolkit/window/cursors.h"
#include "workbench/view/preview_window.h"

#include <algorithm>

namespace {

struct Format {
    Msg label;
    int source_bit;
};

Format format_of(CadType type) {
    return type == CadType::gs1   ? Format{Msg::reading_gs1, DB_SOURCE_GS1}
           : type == CadType::dxf ? Format{Msg::reading_dxf, DB_SOURCE_DXF}
                                  : Format{Msg::reading_syn, DB_SOURCE_SYN};
}

/// The errors that end only the import. Any other, such as a lack of memory, ends the program as it does elsewhere.
bool is_refusal(const FatalError& error) {
    using enum Error;
    constexpr Error refusals[] = {write_failed, unexpected_end_of_file, file_not_found, scene_full, malformed_line,
                                  dxf_binary,   dxf_too_many_layers,    dxf_unreadable};
    return error.number && std::ranges::count(refusals, *error.number) != 0;
}

/// Every format has at least one whole line.
TokInput cad_begin(const CadSource& source) {
    if (db_count() == DB_FILES_MAX)
        err_raise(Error::scene_full);
    TokInput input = folder_change(source.folder.path) ? tok_open(source.name) : TokInput();
    if (!input)
        err_raise(Error::file_not_found, source.name);
    folder_set_document(source.folder);
    // Reads a line on trial while the end of the input still counts as an error, then goes back.
    // Allowing the end any earlier would let an empty source through.
    tok_skip_line();
    tok_rewind();
    tok_eof_ok() = true;
    return input;
}

bool write_scene_files(const CadSource& source, const std::function<void(CadRun&)>& convert) {
    try {
        const ProgressWindow progress(Msg::reading, source.name);
        progress_add_bar(0, CadProgress::steps, format_of(source.type).label);
        // A cancel left from an earlier import would otherwise stop this one.
        progress_cancelled() = false;
        const TokInput input = cad_begin(source);
        // Made last, so it goes first, also when convert() raises: the work file is deleted, then
        // the input is released, then the window.
        CadRun run{source, {}, PolygonFile(source.beside(polygon_file_name))};
        convert(run);
        return true;
    } catch (const FatalError& error) {
        if (!is_refusal(error))
            throw;
        err_show(error);
        return false;
    }
}

/// False when the scene has refused the database.
bool cad_reload(const CadSource& source) {
    const int loaded_before = db_count();
    folder_set_document(source.folder);
    opt_push(source.named(".opt"));
    scene_load_pushed(cad_import_named);
    folder_document();
    if (db_count() == loaded_before)
        return false;
    databases().back().source |= format_of(source.type).source_bit;
    return true;
}

} // namespace

bool cad_import(const CadSource& source, const std::function<void(CadRun&)>& convert) {
    const CommandsSuspended suspended;
    const BusyCursor busy;
    if (!write_scene_files(source, convert) || !cad_reload(source))
        return false;
    render_settings().output = source.named(".tga");
    preview_window_title(source.name);
    return true;
}

// An input of 1000 that stands at 200 gets steps of 8. The least step of 1 keeps follow() from
// dividing by zero when fewer than 100 are left.
CadProgress::CadProgress(int bar)
    : bar_(bar), step_(std::max<std::int64_t>((tok_size() - tok_offset()) / steps, 1)), reported_(tok_offset()) {}

bool CadProgress::follow() {
    const std::int64_t done = (tok_offset() - reported_) / step_;
    if (done <= 0)
        return false;
    // Only whole steps are taken off: with steps of 8, an advance of 21 moves the bar by 2 and
    // leaves 5 for the next call.
    reported_ += done * step_;
    progress_advance(bar_, static_cast<int>(done));
    return true;
}
