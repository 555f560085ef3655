// shell/app/switches.h: the commands that switch ray tracing, transparency and shadows in the preview.
//
// A switch re-shades at most the current material, so that trying it costs little; refreshing the view shows the rest.
#pragma once

void switch_toggle_raytracing();
void switch_toggle_transparency();
void switch_toggle_shadows();
