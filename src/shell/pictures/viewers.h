// shell/pictures/viewers.h: single pictures, each in a window of its own.
#pragma once

/// Asks for a picture and shows it, reduced to fit the main window, each viewer a step beside the one before. At most
/// ten are open.
void image_viewer_open();
