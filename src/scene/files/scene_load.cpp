/*
 * Gathers the names of databases and CAD files that option files queue, then loads them once
 * reading is over. scene_load_pushed runs the whole sequence: opt_read fills the list,
 * scene_load_pending empties it, and the background picture is read last. Databases are loaded
 * before CAD files are handed to the caller's import function.
 */
#include "scene/files/scene_load.h"

#include "foundation/errors.h"
#include "foundation/file.h"
#include "foundation/files/file_types.h"
#include "foundation/message_ids.h"
#include "foundation/progress.h"
#include "foundation/text/strings.h"
#include "scene/files/db_reader.h"
#include "scene/files/option_reader.h"
#include "scene/geometry/databases.h"
#include "scene/geometry/geometry.h"
#include "scene/material/material.h"
#include "scene/stage/environment.h"
#include "scene/stage/viewpoints.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> scene_pending_list;

/// A material whose faces asked for no smoothing gets none.
void settle_smoothing() {
    for (Material& material : material_table())
        if (material.smooth_cos == smooth_cos_unset && material.face_count > 0)
            material.smooth_cos = smooth_cos_none;
}

} // namespace

void scene_pending_add(std::string_view name) {
    // Duplicates are dropped before the limit is tested, so repeating a name in a full list
    // reports no error. Case is ignored.
    if (std::ranges::any_of(scene_pending_list, [&](const std::string& other) { return util_str_iequal(name, other); }))
        return;
    if (scene_pending_list.size() < DB_FILES_MAX)
        scene_pending_list.emplace_back(name);
    else
        err_show(Error::scene_full);
}

bool scene_load_pending(CadImport import_cad) {
    // An import queues and loads its own result, so the list must be free for it.
    const std::vector<std::string> names = std::exchange(scene_pending_list, {});
    // A file with "atm_density" would otherwise open as solid fog.
    atmosphere_settings().atm_on = false;

    std::vector<std::string> cad_files;
    for (const BusyScope busy(Busy::cursor); const std::string& name : names) {
        if (cad_file_type(name))
            cad_files.push_back(name);
        else
            db_load(name);
    }
    // These steps need the loaded databases, and smoothing is settled by the face counts; they run
    // before an import can start a load of its own.
    viewpoint_apply_loaded();
    scene_box_update();
    settle_smoothing();

    int still_pending = static_cast<int>(cad_files.size());
    for (const std::string& name : cad_files) {
        // The import is told how many files follow it: three files get 2, 1 and 0.
        --still_pending;
        if (import_cad)
            import_cad(still_pending, name);
    }
    // True when CAD files were queued, even if no import function was given.
    return !cad_files.empty();
}

void scene_bgmap_reload() {
    BackgroundSettings& background = background_settings();
    if (!background.bg_map_named)
        return;
    // The picture's name is looked up in the document folder, so that must be current before the
    // test.
    folder_document();
    if (file_exists(background.bg_map_name))
        return background_map_read();
    background.bg_map_named = false;
    err_show(Error::background_not_opened, std::exchange(background.bg_map_name, {}));
}

bool scene_load_pushed(CadImport import_cad) {
    try {
        opt_read(FolderKind::document);
    } catch (const FatalError&) {
        // What the file queued before its error is not to be loaded with the next one.
        scene_pending_list.clear();
        throw;
    }
    const bool imported = scene_load_pending(import_cad);
    scene_bgmap_reload();
    return imported;
}

bool scene_accepts_more() {
    // An empty scene accepts more; otherwise the first database's source needs at least one of
    // these bits.
    constexpr int known_sources = DB_SOURCE_DATABASE | DB_SOURCE_GS1 | DB_SOURCE_DXF | DB_SOURCE_SYN;
    return db_count() == 0 || (databases().front().source & known_sources) != 0;
}
