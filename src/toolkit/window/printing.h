// toolkit/window/printing.h: printing what a window shows.
#pragma once

/// Lets the user choose the paper.
void print_setup();

/// Asks for a printer and prints the active window, else the running render's, else the preview, in the middle of one
/// page at four printer pixels to one, or two when that is too wide. Beeps when nothing was printed.
void print_window();
