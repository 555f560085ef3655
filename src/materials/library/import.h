// materials/library/import.h: brings the shaders of another folder, and of those below it, into the library.
//
// Only shaders that the catalogue does not list are copied, each with its picker and its images, so an import can be
// repeated safely. The folder's own catalogue supplies their categories; without one they share a new category.
#pragma once

void catalogue_import_command();
/// Saves the catalogue, unless Ctrl is held: that is how the user discards changes.
void catalogue_write();
/// Also gives the catalogue a column of names for the interface language, for a translator to fill.
void catalogue_import_with_language();
