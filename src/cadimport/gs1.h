// cadimport/gs1.h: the importer of GS1 polygon files.
//
// After a title line come records, one polygon each: four integers, of which the second is negative for a record to be
// skipped and the last counts its lines, then those lines of a code and x, y, z in metres with z up. The first line is
// no vertex. Code -555 starts a hole; the first other code that is not 0 gives the material, whatever its sign.
#pragma once

#include "cadimport/source.h"

/// Adds the model to the scene; false after an error message. Esc keeps the polygons read so far.
bool gs1_import(const CadSource& source);
