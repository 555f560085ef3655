// cadimport/commands.h: importing, as the user meets it.
//
// GS1 and SYN files are imported at once; a DXF file waits for its options dialog. An import that the user starts on
// its own ends in the viewpoints tool, where the new model is framed.
#pragma once

#include "cadimport/source.h"

#include <cstdint>
#include <functional>
#include <string>

/// For a file that a scene being opened has named, as seen from the document folder. Whoever opens the scene looks
/// after the tool and the preview.
void cad_import_file(int still_pending, std::string_view name, CadType type);
/// The same for a file that a CAD importer recognises by its extension: what the opening of a scene hands its CAD
/// files to.
void cad_import_named(int still_pending, const std::string& name);

/// What became of a drawing that a scene of a batch names.
enum class UnattendedImport : std::uint8_t { imported, would_replace, failed };

/// For a file that a scene of a batch names, as seen from the document folder, with nobody there to answer: imports it
/// without a question, and a DXF file without its dialog, with the options of the drawing's last import or else those
/// that the dialog would offer, which a message tells. A drawing whose scene files are there already is left alone,
/// since the import would replace them.
UnattendedImport cad_import_unattended(const std::string& name);

/// Asks for a file of that type, imports it and shows the result. The user has agreed to add to the scene.
void cad_import_command(CadType type);

/// Runs an import with no palette open, and shows what it has added. After a failure the tool is as it was.
void cad_import_and_show(const std::function<bool()>& import);
