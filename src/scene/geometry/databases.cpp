/*
 * Keeps the list of files that make up the scene in one static table of fixed size. db_register
 * fills the next record, and the first `count` records are the ones in use.
 */
#include "scene/geometry/databases.h"

#include "foundation/check.h"
#include "foundation/folders.h"
#include "scene/hooks.h"

#include <array>

namespace {

struct DatabaseTable {
    std::array<DatabaseRecord, DB_FILES_MAX> records;
    int count = 0;
    bool multi = false;
};

DatabaseTable& table() {
    static DatabaseTable loaded;
    return loaded;
}

} // namespace

std::span<DatabaseRecord> databases() {
    return std::span(table().records).first(table().count);
}

int db_count() {
    return table().count;
}

bool& db_multi() {
    return table().multi;
}

DatabaseRecord& db_register(std::string_view name, int source, const DatabaseRanges& ranges) {
    CHECK(db_count() < DB_FILES_MAX);
    const Folder folder = folder_get(FolderKind::document);
    DatabaseRecord& record = table().records[table().count++];
    // Assigns only the base part, the ranges; the other fields follow one by one.
    static_cast<DatabaseRanges&>(record) = ranges;
    record.source = source;
    record.saved_name = record.name = name;
    record.saved_folder = record.folder = folder.path;
    record.saved_volume = record.volume = folder.volume;
    // The count has already grown, so 1 means the first file, which names the scene. Each later
    // file marks the scene as mixed.
    if (db_count() == 1)
        scene_hooks().on_scene_named(record.name);
    else
        db_multi() = true;
    return record;
}

void databases_reset() {
    table() = {};
}
