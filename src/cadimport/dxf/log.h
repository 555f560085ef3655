// cadimport/dxf/log.h: the file "dxferror", which says at which lines a drawing gave trouble.
//
// It is left beside the source only when something was logged.
#pragma once

#include "foundation/file.h"
#include "foundation/message_ids.h"
#include "foundation/non_copyable.h"

constexpr std::string_view dxf_log_name = "dxferror";

/// Faults after which the reading goes on.
enum class DxfFault {
    undefined_block = 4004,
    not_converted = 4009,
    bulge_in_polyface = 4011,
    tapering_width = 4012,
};

class DxfLog : NonCopyable {
public:
    /// Raises an error when the file cannot be created.
    explicit DxfLog(std::string path);
    ~DxfLog();

    /// Logs the tokenizer's line. The first undefined block is also reported.
    void dxf_error(DxfFault fault);
    /// Logs the line and ends the import with that error.
    [[noreturn]] void refuse(Error error);

private:
    void note_line();

    std::string path_;
    File file_;
    bool used_ = false, undefined_block_reported_ = false;
};
