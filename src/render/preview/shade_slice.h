// render/preview/shade_slice.h: refining the preview in slices, which the program's main loop runs between events.
//
// Nothing that an event could free is held from one slice to the next: an event may edit the scene, run a pre-pass
// or resize the preview.
#pragma once

/// Shades marked pixels from the top row down for about 25 ms, and draws the rows that it finishes. It serves no event
/// and needs no window. True while marked pixels remain.
bool preview_shade_slice();

/// Shades until no pixel is marked.
void preview_shade_pending();
