// render/job/output_file.h: the image file that a render writes, and the taking over of an interrupted one.
//
// Compressed files cannot be appended to, so resuming moves the old file aside and copies its complete rows into a new
// one. The old file waits under a name of the program's own, which no file of the user's has. It is removed once the
// new one holds all of its rows, and moved back when the new one holds less or a write has failed.
//
// A picture that a full disk cut short stays only where Resume Stopped Render can go on from it, and the message says
// so; otherwise it is removed.
#pragma once

#include "foundation/non_copyable.h"
#include "imagefiles/mif.h"
#include "scene/stage/render_settings.h"

#include <functional>
#include <optional>
#include <string>

/// Reports its own errors.
class OutputFile : NonCopyable {
public:
    /// For the output name of the settings, as seen from the current folder. Touches no file yet.
    explicit OutputFile(const RenderSettings& settings);
    ~OutputFile();

    /// With `resume`, the rows of an existing file are kept for `copy_kept_rows`.
    [[nodiscard]] bool create(bool resume);

    bool bottom_up() const { return image_->bottom_up; }
    int render_resume_rows() const { return kept_rows_; }

    /// Hands each kept row to `output_row`, which is to write it and to say whether to go on.
    [[nodiscard]] bool copy_kept_rows(const std::function<bool(std::span<const Pixel>)>& output_row);
    [[nodiscard]] bool write(std::span<const Pixel> row);
    /// Leaves a readable file also when rows are missing. False when any write has failed: the file is then kept if it
    /// can be resumed, and removed if not.
    [[nodiscard]] bool close();

private:
    MifHandle open(const std::string& path) const;
    bool set_aside_for_resume();
    bool finish();
    /// Of the file at the output's place, when it is a picture of the output's size.
    std::optional<int> complete_rows() const;

    RenderSettings settings_;
    std::string path_, backup_path_; ///< Absolute: events may change the current folder.
    MifHandle image_;
    int kept_rows_ = 0, written_rows_ = 0;
};
