// toolkit/window/printing.h: printing what a window shows.
#pragma once

/// Lets the user choose the paper.
void print_setup();

/// Asks for a printer and prints the picture in front: the preview, the running render's (their windows' roles) or one
/// that a window shows (`WIN_SHOWS_PICTURE`), in the middle of one page at four printer pixels to one, or two when that
/// is too wide. Beeps when nothing was printed.
void print_window();
