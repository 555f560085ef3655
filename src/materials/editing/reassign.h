// materials/editing/reassign.h: changing which material faces have, and which materials there are.
//
// The materials of a database are one run of the table, and faces name them by index. So moving or deleting a material
// renumbers the faces, the databases' ranges, the preview's hit records and its dependency bitmaps, all in step.
// The material that is current afterwards is the caller's to choose.
#pragma once

#include <span>

/// The database whose range holds a material; -1 for none.
int material_database(int material);

/// Moves a material that belongs to no database right behind one that does, whose smoothing and flags it takes on.
/// Returns its new index.
int material_join_database(int material, int neighbour);

/// Gives faces, which all have one material, another of the same database, and marks what that changes in the preview.
void medit_assign_faces(std::span<const int> faces, int material);

/// The material must have no faces.
void material_delete(int material);
