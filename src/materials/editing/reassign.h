// materials/editing/reassign.h: changing which material faces have, and which materials there are.
//
// The materials of a database are one run of the table, and faces name them by index. So moving or deleting a material
// renumbers the faces, the databases' ranges, the preview's hit records and its dependency bitmaps, all in step.
// The material that is current afterwards is the caller's to choose.
#pragma once

#include "scene/material/material.h"

#include <optional>
#include <span>
#include <utility>
#include <vector>

/// The database whose range holds a material; -1 for none.
int material_database(int material);

/// Moves a material that belongs to no database right behind one that does, whose smoothing and flags it takes on.
/// Returns its new index.
int material_join_database(int material, int neighbour);

/// Gives faces, which all have one material, another of the same database, and marks what that changes in the preview.
void medit_assign_faces(std::span<const int> faces, int material);

/// What an assignment changed, to take it back by.
struct Reassignment {
    std::vector<int> faces;
    int source = -1, target = -1; ///< The materials that the faces had and were given, as numbered after it.
    int taken_from_source = 0;    ///< MAT_* flags that the source lost with its last face.
    int added_to_target = 0;      ///< MAT_* flags that the target had not had.
    /// A target that joined the faces' database, as it was before, with the ranges of all the databases then.
    struct Join {
        int from = -1;
        MaterialSettings settings;
        std::vector<std::pair<int, int>> ranges;
    };
    std::optional<Join> join;
};

/// Gives faces, which all have one material, to another, which joins their database when it belongs to none.
Reassignment material_reassign(std::span<const int> faces, int material);
/// Takes an assignment back, with what it renumbered. Later assignments must have been taken back first, and no
/// material deleted since.
void material_reassign_undo(const Reassignment& change);

/// The material must have no faces.
void material_delete(int material);
