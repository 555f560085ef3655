// shell/staging/zoom/vignette.h: the full view as it looked before the first zoom, kept in a file for re-framing.
//
// The file lies in the document folder, under a name that nothing else there has. In spite of its extension it is a
// raw dump: the length of a row in bytes and the number of rows, two bytes each with the high one first, and then the
// pixels from the bottom row up, each with its low byte first.
#pragma once

/// Keeps the displayed image in place of the one kept before. A failure is reported.
void zoom_vignette_write();

/// Draws it in the preview window. False, after an error, when it is missing or the preview has another size now.
bool zoom_vignette_draw();

void zoom_vignette_remove();
