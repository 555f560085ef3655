// shell/app/main_loop.h: the program's main loop, which refines the preview between events.
//
// Work comes in slices (`preview_shade_slice`), and nothing that an event could free is held from one slice to the
// next. With nothing to shade the loop sleeps until an event or a timer.
#pragma once

/// Runs the first pre-pass, then serves events and shades until `quit_requested` is set.
void main_loop();
