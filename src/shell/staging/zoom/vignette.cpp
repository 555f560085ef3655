/*
 * Dumps the displayed preview into a file of its own and can later blit that dump back row by row.
 * The path of the file written in this run is the state that writing, drawing and removing share;
 * while it is empty there is nothing to draw or delete. The header is made from the present
 * preview frame both times: it goes in front of the pixels on writing, and is compared with the
 * start of the file before drawing.
 */
#include "shell/staging/zoom/vignette.h"

#include "foundation/errors.h"
#include "foundation/file.h"
#include "foundation/files/path.h"
#include "foundation/folders.h"
#include "foundation/message_ids.h"
#include "render/preview/frame_buffers.h"
#include "scene/stage/view.h"
#include "toolkit/window/cursors.h"
#include "workbench/view/overlay.h"

#include <bit>
#include <cstring>
#include <utility>

namespace {

static_assert(std::endian::native == std::endian::little, "rows are written as they lie in memory");

constexpr std::string_view usual_name = "vignette.tga";

/// Empty unless this run has written the file.
std::string written_path;

int row_bytes() {
    return preview_frame().width * static_cast<int>(sizeof(Pixel));
}

// A row of 2560 bytes, for example, becomes 0x0A, 0x00.
std::string header() {
    std::string bytes;
    for (const int field : {row_bytes(), preview_frame().height})
        bytes += {static_cast<char>(field >> 8), static_cast<char>(field)};
    return bytes;
}

// Tries vignette.tga, then vignette1.tga, vignette2.tga and so on, so that a file already in the
// folder is not overwritten.
std::string free_path() {
    const std::string folder = folder_get(FolderKind::document).path;
    std::string path = path_join(folder, usual_name);
    for (int number = 1; file_exists(path); ++number)
        path = path_join(folder, text_format("vignette%d.tga", number));
    return path;
}

bool write_image(const std::string& path) {
    const BusyCursor busy;
    SafeFile file(path);
    file.write(header());
    for (int row = 0; row < preview_frame().height; ++row)
        file.write(displayed_row(row).data(), row_bytes());
    return file.commit();
}

} // namespace

void zoom_vignette_write() {
    // Goes first, as it gives up the old name for reuse and empties the path: after a failed write
    // no stale path is left to draw from.
    zoom_vignette_remove();
    if (const std::string path = free_path(); write_image(path))
        written_path = path;
    else
        err_show(Error::file_not_created, path_name(path));
}

bool zoom_vignette_draw() {
    const std::optional<std::string> dump = written_path.empty() ? std::nullopt : file_read_all(written_path);
    if (!dump) {
        err_show(Error::file_not_found, written_path.empty() ? std::string(usual_name) : path_name(written_path));
        return false;
    }
    const PreviewFrame& frame = preview_frame();
    const std::string expected = header();
    // The header catches another width or height, the length a file cut short. Both are tested
    // before the first blit, so no row of a refused dump is drawn.
    if (!dump->starts_with(expected) || dump->size() != expected.size() + frame.pixel_count() * sizeof(Pixel)) {
        err_show(Error::full_view_size_changed);
        return false;
    }

    std::vector<Pixel> pixels(frame.width);
    for (int row = 0; row < frame.height; ++row) {
        std::memcpy(pixels.data(), dump->data() + expected.size() + row * row_bytes(), row_bytes());
        view_blit_row(row, pixels);
    }
    return true;
}

void zoom_vignette_remove() {
    if (!written_path.empty())
        file_remove(std::exchange(written_path, {}));
}
