// shell/staging/background_palette.h: the palette for what rays see when they hit nothing.
//
// It edits the two colours, and the shape and tilt of the gradient between them. The tilt is an angle in the picture,
// so showing it turns the gradient's direction into the picture plane; with Ctrl held, the direction stays as stored.
#pragma once

/// The routines of the palette table.
void background_palette_open();
void background_palette_close();
void background_palette_snapshot();
void background_palette_restore();

/// Shows the settings anew in the open palette.
void background_palette_refresh();
/// The same, while the palette is the open one.
void palette_refresh_background();

/// Sets the gradient's direction from the dial's angle.
void background_up_from_dial();
