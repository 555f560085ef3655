// support/imagefiles/pillow.h: pictures as Pillow decodes them, an oracle for our image files that we did not write.
//
// Pillow is asked through the system's own Python, which is where its Debian package puts it.
#pragma once

#include "imagefiles/picture.h"

#include <optional>
#include <string>

/// Whether the system's Python has Pillow.
bool pillow_installed();

struct PillowReading {
    /// Top row first, with the file's alpha in each top byte: 255 where the file has none.
    std::optional<Picture> picture;
    std::string refusal; ///< What Pillow said when it did not read the file.
};

PillowReading pillow_load(const std::string& path);
