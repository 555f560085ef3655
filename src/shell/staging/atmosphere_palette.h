// shell/staging/atmosphere_palette.h: the palette for the scene's fog.
//
// It edits the fog's colour and the two distances between which it thickens. While it is open it also has the preview:
// a press there picks a distance, and the keys "+", "-" and "=" change them.
#pragma once

/// The routines of the palette table. Cancel leaves the fog switched as it is.
void atmosphere_palette_open();
void atmosphere_palette_close();
void atmosphere_palette_snapshot();
void atmosphere_palette_restore();
