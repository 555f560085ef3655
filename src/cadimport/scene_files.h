// cadimport/scene_files.h: the database and the option file that an import leaves beside its source.
//
// They replace files of the same names without asking, but only once both are complete. A first model gets a camera to
// its right, above and in front, far enough back to see all of it, and a light; one that joins a scene leaves that
// scene its own.
#pragma once

#include "cadimport/run.h"
#include "foundation/math/colour_models.h"

#include <span>

struct CadMaterial {
    std::string name;
    std::string leaf; ///< Its whole property tree, as one line of a database.
};

/// Tells the first eighteen materials of a model apart; later ones are black.
RealRgb cad_material_colour(int index);

/// Raises an error when the scene has no room for the materials, or a file cannot be written.
void db_write_scene(CadRun& run, std::span<const CadMaterial> materials);
