#include "cadimport/dxf/log.h"

#include "foundation/errors.h"
#include "foundation/tokenizer.h"

#include <utility>

DxfLog::DxfLog(std::string path) : path_(std::move(path)) {
    file_remove(path_);
    file_ = File::create(path_);
    if (!file_)
        err_raise(Error::write_failed);
}

DxfLog::~DxfLog() {
    file_.close();
    if (!used_)
        file_remove(path_);
}

void DxfLog::dxf_error(DxfFault fault) {
    note_line();
    if (fault == DxfFault::not_converted)
        file_.print("DXF Error %d\n", fault);
    // Once is enough: each report waits for a click, and one missing block may be inserted a thousand times.
    if (fault == DxfFault::undefined_block && !std::exchange(undefined_block_reported_, true))
        err_show(Error::dxf_undefined_block);
}

void DxfLog::refuse(Error error) {
    note_line();
    err_raise(error, tok_name());
}

void DxfLog::note_line() {
    used_ = true;
    file_.print("line %d\n", tok_line());
}
