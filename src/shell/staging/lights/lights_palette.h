// shell/staging/lights/lights_palette.h: the palette in which the scene's lights are listed, edited and placed.
//
// It edits the current light in place. Cancel puts that light back as it was when it became current.
#pragma once

void lights_palette_open();
void lights_palette_close();
void lights_palette_snapshot();
void lights_palette_restore();

/// The palette's plan view, which only opens while the palette is open.
void lights_plan_open();
void lights_plan_close();
bool lights_plan_is_open();
