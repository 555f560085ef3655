// scene/files/db_reader.h: reads a scene database (".db") into the scene.
//
// A database holds materials with their trees, points, polygons and lights, in that order; its indices are its own.
// What it holds is added to the scene, except that its lights, when it has any, replace the scene's. Polygons are cut
// into triangles as they are read. Loading is all or nothing: a damaged file leaves the scene as it was.
#pragma once

#include <string_view>

constexpr int PROPS_MAX = 300;
/// The most points, and the most polygons, of one file.
constexpr int DB_COUNT_MAX = 10'000'000;

/// Loads a file of the document folder, attaches its shaders, loads its images and registers it. The caller rebuilds
/// the scene box. False, after an error message, when the scene has no room for it.
///
/// A missing or damaged file is a fatal error, unless that would lose unsaved changes: then it is reported, and the
/// result is false. A load stopped with Esc keeps the polygons read so far and sets `db_multi`.
bool db_load(std::string_view name);
