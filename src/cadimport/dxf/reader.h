// cadimport/dxf/reader.h: the importer of DXF drawings in text form.
//
// It knows the entities of release 12 that have a surface, and reads the files of any release by passing over what it
// does not know. It goes through the file once: a block must be defined before the entities that insert it.
#pragma once

#include "cadimport/dxf/options.h"
#include "cadimport/source.h"

/// Adds the drawing to the scene, with a material for each layer; false after an error message.
bool dxf_import(const CadSource& source, const DxfOptions& options);
