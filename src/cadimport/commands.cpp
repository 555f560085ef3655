#include "cadimport/commands.h"

#include "cadimport/dxf/dialog.h"
#include "cadimport/gs1.h"
#include "cadimport/syn.h"
#include "foundation/files/file_dialogs.h"
#include "foundation/message_ids.h"
#include "materials/library/browser.h"
#include "render/preview/prepass.h"
#include "workbench/menus/command_sets.h"
#include "workbench/view/picking.h"
#include "workbench/view/tools.h"

namespace {

OpenType file_filter_of(CadType type) {
    return type == CadType::gs1 ? OpenType::gs1 : type == CadType::dxf ? OpenType::dxf : OpenType::syn;
}

bool import_without_options(const CadSource& source) {
    return source.type == CadType::gs1 ? gs1_import(source) : syn_import(source);
}

} // namespace

void cad_import_file(int /*still_pending*/, std::string_view name, CadType type) {
    // The scene may name more files, all as seen from its own folder.
    const Folder document = folder_get(FolderKind::document);
    const std::optional<CadSource> source = cad_source_find(name, type);
    if (source && type == CadType::dxf)
        dxf_dialog_open(*source);
    else if (source)
        import_without_options(*source);
    folder_set_document(document);
}

void cad_import_command(CadType type) {
    browser_close();
    const std::optional<ChosenFile> file = file_ask_open(Msg::title_open, file_filter_of(type));
    if (!file || !folder_change(file->folder.path))
        return;
    folder_set_document(file->folder);
    const std::optional<CadSource> source = cad_source_find(file->name, type);
    if (source && type == CadType::dxf)
        dxf_dialog_open(*source);
    else if (source)
        cad_import_and_show([&] { return import_without_options(*source); });
}

void cad_import_and_show(const std::function<bool()>& import) {
    // Reading serves events: no palette or pick may reach the scene while it grows.
    tool_save();
    pick_callbacks_clear();
    if (import()) {
        preview_recompute(ToolAfter::dropped);
        tool_reset();
        tool_select(ViewTool::viewpoints);
    } else {
        tool_restore();
    }
    commands_enable_normal();
}
