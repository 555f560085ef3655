/*
 * Takes a CAD drawing from a menu command, an opened scene or an unattended batch to the importer
 * for its type. Each way in finds the source first, then checks whether scene files would be
 * replaced, and only then imports. With a user present a DXF file goes to its dialog instead,
 * while the unattended path picks the options itself. The ways in for named files put the document
 * folder back at the end; the menu command moves it to the folder of the chosen file.
 */
#include "cadimport/commands.h"

#include "cadimport/dxf/dialog.h"
#include "cadimport/dxf/reader.h"
#include "cadimport/gs1.h"
#include "cadimport/syn.h"
#include "foundation/errors.h"
#include "foundation/file.h"
#include "foundation/message_ids.h"
#include "materials/library/browser.h"
#include "materials/library/preview_recompute.h"
#include "toolkit/dialogs/dialogs.h"
#include "toolkit/dialogs/file_dialogs.h"
#include "workbench/menus/command_sets.h"
#include "workbench/view/picking.h"
#include "workbench/view/tools.h"

namespace {

OpenType file_filter_of(CadType type) {
    return type == CadType::gs1 ? OpenType::gs1 : type == CadType::dxf ? OpenType::dxf : OpenType::syn;
}

/// Importing writes the scene files of the source's name beside it, in place of any files that have those names.
bool scene_files_exist(const CadSource& source) {
    // One of the two files is enough to count as a scene.
    return file_exists(source.beside(source.named(".db"))) || file_exists(source.beside(source.named(".opt")));
}

bool may_replace_scene_files(const CadSource& source) {
    return !scene_files_exist(source) || dialog_confirm(Msg::ask_replace_import);
}

/// Asks first when files would be replaced. The DXF options come before the import itself.
void import_or_ask_options(const CadSource& source, const std::function<void()>& import) {
    if (!may_replace_scene_files(source))
        return;
    if (source.type == CadType::dxf)
        dxf_dialog_open(source);
    else
        import();
}

// Not for DXF: any type other than GS1 is read as SYN here.
bool import_without_options(const CadSource& source) {
    return source.type == CadType::gs1 ? gs1_import(source) : syn_import(source);
}

UnattendedImport import_unattended(const CadSource& source) {
    if (scene_files_exist(source))
        return UnattendedImport::would_replace;
    if (source.type != CadType::dxf)
        return import_without_options(source) ? UnattendedImport::imported : UnattendedImport::failed;
    const DxfOptions options = dxf_options_for(source);
    if (!dxf_import(source, options))
        return UnattendedImport::failed;
    err_show(Error::drawing_imported_unattended, source.name, options.dxf_unit_scale);
    return UnattendedImport::imported;
}

} // namespace

void cad_import_named(int still_pending, const std::string& name) {
    // The extension must be one that cad_file_type knows, since value() throws on an empty result.
    cad_import_file(still_pending, name, cad_file_type(name).value());
}

void cad_import_file(int /*still_pending*/, std::string_view name, CadType type) {
    // The scene may name more files, all as seen from its own folder.
    const Folder document = folder_get(FolderKind::document);
    // The lambda may hold the source by reference because it runs, if at all, before
    // import_or_ask_options returns.
    if (const std::optional<CadSource> source = cad_source_find(name, type))
        import_or_ask_options(*source, [&] { import_without_options(*source); });
    // Also reached when the source was not found or the user declined, so the next name is still
    // looked up from the right folder.
    folder_set_document(document);
}

UnattendedImport cad_import_unattended(const std::string& name) {
    const Folder document = folder_get(FolderKind::document);
    const std::optional<CadSource> source = cad_source_find(name, cad_file_type(name).value());
    const UnattendedImport result = source ? import_unattended(*source) : UnattendedImport::failed;
    folder_set_document(document);
    return result;
}

void cad_import_command(CadType type) {
    browser_close();
    const std::optional<ChosenFile> file = file_ask_open(Msg::title_open, file_filter_of(type));
    // After a cancelled dialog or a failed change of folder, the document folder stays as it was.
    if (!file || !folder_change(file->folder.path))
        return;
    folder_set_document(file->folder);
    if (const std::optional<CadSource> source = cad_source_find(file->name, type))
        import_or_ask_options(*source, [&] { cad_import_and_show([&] { return import_without_options(*source); }); });
}

void cad_import_and_show(const std::function<bool()>& import) {
    // Reading serves events: no palette or pick may reach the scene while it grows.
    tool_save();
    // Done before the import, as events served during it could otherwise still lead to a pick.
    pick_callbacks_clear();
    if (import()) {
        preview_recompute(ToolAfter::dropped);
        tool_reset();
        tool_select(ViewTool::viewpoints);
    } else {
        tool_restore();
    }
    // Needed after success and failure alike.
    commands_enable_normal();
}
