/*
 * Writes a render's picture and, when resuming, carries over the complete rows of an interrupted
 * one. `create` comes first and may rename the old file to a backup; `copy_kept_rows` then feeds
 * its rows to the caller, and `write` counts what goes into the new file. `finish`, reached
 * through `close` or the destructor, compares that count with `kept_rows_` to choose between
 * removing the backup and moving it back.
 */
#include "render/job/output_file.h"

#include "foundation/errors.h"
#include "foundation/file.h"
#include "foundation/files/path.h"
#include "foundation/folders.h"
#include "foundation/message_ids.h"

#include <utility>

namespace {

std::string_view format_to_write(const RenderSettings& settings) {
    const RenderFormat format = settings.format == RenderFormat::bare_name ? RenderFormat::targa : settings.format;
    return (settings.render_alpha ? render_format_names_alpha : render_format_names)[static_cast<std::size_t>(format)];
}

// Reads on from the image's current position, so it needs one freshly opened. A file that breaks
// off in its sixth row gives 5.
int count_complete_rows(Mif& image) {
    std::vector<Pixel> row(image.width);
    for (int rows = 0; rows < image.height; ++rows) {
        mif_read(image, row);
        if (image.short_read)
            return rows;
    }
    return image.height;
}

/// A name of the program's own, so that no file of the user's is replaced by the backup.
constexpr std::string_view backup_pattern = "lmxold%d.tmp";

template <class... Args>
bool refuse(Error error, const Args&... args) {
    err_show(error, args...);
    return false;
}

} // namespace

OutputFile::OutputFile(const RenderSettings& settings) : settings_(settings), path_(path_absolute(settings.output)) {}

OutputFile::~OutputFile() {
    finish();
}

MifHandle OutputFile::open(const std::string& path) const {
    return mif_open_unfinished(path, settings_.format == RenderFormat::bmp ? "bmp" : "tga");
}

bool OutputFile::set_aside_for_resume() {
    MifHandle existing = open(path_);
    if (!existing)
        return refuse(Error::image_unreadable, settings_.output);
    if (existing->width != settings_.width || existing->height != settings_.height)
        return refuse(Error::resume_size_differs);
    const int rows = count_complete_rows(*existing);
    // Let go before the rename, which some systems refuse for an open file.
    existing.reset();
    if (rows == settings_.height)
        return refuse(Error::resume_already_complete);
    // Nothing is worth keeping, so the file stays in place for `create` to write over.
    if (rows == 0)
        return true;

    const std::string backup = file_free_name(path_folder(path_), backup_pattern);
    if (backup.empty() || !file_rename(path_, backup))
        return refuse(Error::file_not_created, path_name(backup));
    // Set only once the rename has succeeded, so `finish` never acts on a backup that was not
    // made.
    backup_path_ = backup;
    kept_rows_ = rows;
    return true;
}

bool OutputFile::create(bool resume) {
    if (resume && file_exists(path_) && !set_aside_for_resume())
        return false;
    // Asked after the old file has been set aside, since a renamed file no longer counts as
    // existing here.
    const bool existed = file_exists(path_);
    image_ = mif_create(path_, settings_.width, settings_.height, format_to_write(settings_));
    if (!image_) {
        // Nothing of the picture is there, not even its header; an old file that is being resumed comes back after.
        if (!existed)
            file_remove(path_);
        // No row has been written yet, so the count is below `kept_rows_` and a backup is moved
        // back.
        finish();
        return refuse(Error::file_not_created, settings_.output);
    }
    // Rows that another program stored in the other order belong at the far end of the picture.
    if (const MifHandle backup = kept_rows_ > 0 ? open(backup_path_) : nullptr;
        backup && backup->bottom_up != bottom_up())
        kept_rows_ = 0;
    return true;
}

bool OutputFile::copy_kept_rows(const std::function<bool(std::span<const Pixel>)>& output_row) {
    if (kept_rows_ == 0)
        return true;
    const MifHandle backup = open(backup_path_);
    std::vector<Pixel> row(settings_.width);
    for (int copied = 0; copied < kept_rows_; ++copied) {
        if (backup)
            mif_read(*backup, row);
        if (!backup || backup->short_read)
            return refuse(Error::image_unreadable, path_name(backup_path_));
        // The caller's refusal is passed on without a message from here.
        if (!output_row(row))
            return false;
    }
    return true;
}

bool OutputFile::write(std::span<const Pixel> row) {
    // Counts failed writes too, which is why `finish` does not go by the count alone.
    ++written_rows_;
    return mif_write(*image_, row) == row.size();
}

bool OutputFile::close() {
    // Comes first, so that what is judged below is the file finally in place, be it the new one or
    // the old one moved back. Of 480 rows, 200 leave a file to resume, while none at all gets it
    // removed.
    if (finish())
        return true;
    const std::optional<int> rows = complete_rows();
    if (rows && *rows > 0 && *rows < settings_.height)
        return refuse(Error::render_cut_short, settings_.output);
    if (rows && *rows == settings_.height)
        return refuse(Error::output_not_written, settings_.output);
    file_remove(path_);
    return refuse(Error::render_not_written, settings_.output);
}

std::optional<int> OutputFile::complete_rows() const {
    const MifHandle existing = open(path_);
    if (!existing || existing->width != settings_.width || existing->height != settings_.height)
        return std::nullopt;
    return count_complete_rows(*existing);
}

bool OutputFile::finish() {
    const bool written = mif_close(image_);
    // Emptied as it is taken, so the destructor's call after `close` leaves the files alone.
    const std::string backup = std::exchange(backup_path_, {});
    if (backup.empty())
        return written;

    // After a failure the disk may hold less than was counted, so the old file comes back whole.
    if (written && written_rows_ >= kept_rows_)
        file_remove(backup);
    else
        file_rename(backup, path_);
    return written;
}
