/*
 * Fixes a chosen file as a CadSource with its full folder, bare name and size, and derives from
 * that the names and paths of files beside it.
 */
#include "cadimport/source.h"

#include "foundation/errors.h"
#include "foundation/file.h"
#include "foundation/files/path.h"
#include "foundation/message_ids.h"

std::string CadSource::named(std::string_view extension) const {
    return path_replace_ext(name, extension);
}

std::string CadSource::beside(std::string_view file) const {
    return path_join(folder.path, file);
}

std::optional<CadSource> cad_source_find(std::string_view name, CadType type) {
    // When folder_document() fails, an empty File takes the same path as one that cannot be
    // opened, so both give the same message.
    const File file = folder_document() ? File::open(name) : File();
    if (!file) {
        err_show(Error::file_not_found, name);
        return std::nullopt;
    }
    const std::string path = path_absolute(name);
    return CadSource{type, {path_folder(path), folder_get(FolderKind::document).volume}, path_name(path), file.size()};
}
