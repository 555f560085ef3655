// render/offline/offline.h: the render of the scene to rows of pixels, at any size and without a window.
//
// What each sample sees is found by scan conversion, one row at a time, so the memory needed grows with the width of
// the picture and not with its area. The renderer knows nothing of files, progress windows or events: it hands each
// finished row to its host, and asks the host often enough whether to go on.
#pragma once

#include "foundation/colour.h"

#include <functional>
#include <span>

struct OfflinePicture {
    int width = 0, height = 0; ///< At least 1.
    int antialias = 0;         ///< 0..3; a picture one pixel wide or high is rendered without.
    bool bottom_up = false;    ///< Deliver the bottom row first.
    int first_row = 0;         ///< The number of rows, in the order of delivery, that the host already has.
};

/// Every callback returns whether to go on. They may pump events, but the faces must stay as they are.
struct OfflineHost {
    /// A finished row. The top byte of a pixel is 255 for background and 0 for an opaque surface.
    std::function<bool(std::span<const Pixel> row)> output_row;

    /// Every few hundred triangles while they are sorted into rows, and with `done` equal to `total` at the end.
    std::function<bool(int done, int total)> bucket_progress = [](int, int) { return true; };

    /// Before each row of samples. This is the place to change the shading switches: the row follows them.
    std::function<bool(int done, int total)> row_progress = [](int, int) { return true; };

    /// Every few hundred shaded samples. A refusal takes effect when the row of samples is complete.
    std::function<bool()> tick = [] { return true; };
};

/// Renders the camera's full frame under the current shading switches; false when the host stopped it. It builds a
/// view of its own, and sets MAT_FILE_TRANSPARENT of the materials itself.
bool render_offline(const OfflinePicture& picture, const OfflineHost& host);
