// scene/geometry/databases.h: which files the scene came from.
//
// Opening adds to the scene, so each file's materials, vertices and faces are one contiguous run of their tables.
#pragma once

#include <span>
#include <string>
#include <string_view>

constexpr int DB_FILES_MAX = 19;

constexpr int DB_SOURCE_DATABASE = 0x1;
constexpr int DB_SOURCE_GS1 = 0x8;
constexpr int DB_SOURCE_DXF = 0x10;
constexpr int DB_SOURCE_SYN = 0x20;

/// What a file brought. The last vertex and face are included; the end material is not.
struct DatabaseRanges {
    int first_vertex = 0, last_vertex = -1;
    int first_face = 0, last_face = -1;
    int first_material = 0, end_material = 0;
};

struct DatabaseRecord : DatabaseRanges {
    int source = 0; ///< DB_SOURCE_*
    std::string name, folder;
    int volume = 0;
    std::string saved_name, saved_folder; ///< where it was loaded from, or last saved
    int saved_volume = 0;
};

std::span<DatabaseRecord> databases();
int db_count();

/// Set when the scene is not simply the content of its first file, which Save must then not replace unasked.
bool& db_multi();

/// Appends a record for a file of the document folder. There must be room.
DatabaseRecord& db_register(std::string_view name, int source, const DatabaseRanges& ranges);

/// Forgets every record and clears `db_multi`.
void databases_reset();
