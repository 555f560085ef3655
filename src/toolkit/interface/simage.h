// toolkit/interface/simage.h: drawing the named pictures of the interface (`imagefiles/simage.h`) into the port.
#pragma once

#include "imagefiles/simage.h"

/// Draws into the port, with the top-left corner at (x, y).
bool simage_draw(const SimageRef& picture, int x, int y);
bool simage_draw_file(std::string_view file, int x, int y);
