// toolkit/dialogs/index_window.h: the maintenance commands of the index of picture sizes (imagefiles/size_index.h).
#pragma once

/// Shows each entry in turn in a small window.
void img_etoc_show();

/// Measures every picture that the index names and writes it anew. Esc stops and leaves the file as it was.
void img_etoc_build();
