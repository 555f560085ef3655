// cadimport/syn.h: the importer of SYN polygon files.
//
// Every line has x, y, z in centimetres and the scene's own axes, and three integers. When the first of them is not 0
// the line is a vertex. Otherwise it starts a polygon, when the second is above 0, with the third as its colour in a
// fixed palette; or else a hole. Contours run the other way round than the scene's.
#pragma once

#include "cadimport/source.h"

/// Adds the model to the scene, with a material for each colour that it uses; false after an error message. Esc keeps
/// the polygons read so far.
bool syn_import(const CadSource& source);
