// cadimport/dxf/dialog.h: the dialog that asks for the options of a DXF import, and then runs it.
//
// It is not a palette: it stays up, with its drawing, whatever tool is chosen or scene is opened meanwhile. The options
// of the last import are offered again until the program ends.
#pragma once

#include "cadimport/dxf/options.h"
#include "cadimport/source.h"

/// When the dialog is open already, this drawing takes the place of the one that was waiting.
void dxf_dialog_open(const CadSource& source);
/// Without importing.
void dxf_dialog_close();
/// Gives an open dialog the keyboard, with the scale selected for typing over.
void dxf_dialog_to_front();

/// The options of this drawing's last import, or else those that the dialog would offer it.
DxfOptions dxf_options_for(const CadSource& source);
