// platform/dialogs.h: the desktop's own dialogs: messages, files and printing.
//
// Each call returns when the user has answered. Without an open desktop the answer is "cancel", and a message goes to
// the standard error stream.
#pragma once

#include "platform/surface.h"
#include "system/geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class Severity { warning, error };

void message_box(Severity severity, std::string_view title, std::string_view text);

struct FileFilter {
    std::string label;
    std::string patterns; ///< Such as "*.tga;*.bmp", matched in any case. "*.*" is every file.
};

enum class FileChoice { open, save, folder };

struct FileRequest {
    FileChoice choice = FileChoice::open;
    std::string title;
    std::string start; ///< The folder, or the file, that the dialog shows first.
    std::vector<FileFilter> filters;
};

/// The full path chosen. A file to open exists; one to save may be new, and replacing it has been confirmed. A folder
/// is also chosen by a file in it, whose path then comes back.
std::optional<std::string> choose_file(const FileRequest& request);

/// The desktop's dialogs speak this language, by its code ("fr"), where they have a translation; English otherwise.
void set_dialog_language(std::string_view language);

/// Lets the user choose the paper. The choice holds for the rest of the run.
void printer_setup();

/// Asks where to print. Returns the size of the page in the printer's pixels.
std::optional<Size> printer_choose();

/// Prints one page on the chosen printer, with the picture enlarged to fill `place`. False when the job fails.
bool printer_print(std::string_view job_name, const Surface& picture, const Rect& place);

} // namespace platform
