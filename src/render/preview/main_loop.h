// render/preview/main_loop.h: the program's main loop, which refines the preview between events.
//
// Work comes in slices, and nothing that an event could free is held from one slice to the next: an event may edit
// the scene, run a pre-pass or resize the preview. With nothing to shade the loop sleeps until an event or a timer.
#pragma once

/// Runs the first pre-pass, then serves events and shades until `quit_requested` is set.
void main_loop();

/// Shades marked pixels from the top row down for about 25 ms, and draws the rows that it finishes. It serves no event
/// and needs no window. True while marked pixels remain.
bool preview_shade_slice();

/// Shades until no pixel is marked.
void preview_shade_pending();
