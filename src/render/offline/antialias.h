// render/offline/antialias.h: the renderer with antialiasing.
//
// Only the samples that fall on pixels are always shaded. Those between are shaded where their neighbours differ or
// something else lies between them, and averaged elsewhere, so a flat area costs about one sample a pixel. Each pixel
// is then a weighted sum of the samples around it, taken from a ring of the last few rows.
#pragma once

#include "render/offline/sampler.h"

/// Renders the remaining rows of a sampler with several samples a pixel; false when the host stops.
bool scan_render_aa(Sampler& sampler);
