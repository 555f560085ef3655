// materials/library/preview_recompute.h: the pre-pass with all that the interface needs around it.
//
// Around `prepass_run` the library browser is suspended, the preview cannot be pressed, and the view tool's palette
// is closed or kept. It lives here, in the lowest folder that sees the palettes, the view tools and the browser, so
// that the renderer runs its pre-pass without knowing of any of them.
#pragma once

/// What becomes of the current view tool over a pre-pass.
enum class ToolAfter { dropped, kept };

/// Inside a pre-pass that is under way, only makes that one start over.
void preview_recompute(ToolAfter tool);
