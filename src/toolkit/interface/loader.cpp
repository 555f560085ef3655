#include "toolkit/interface/loader.h"

#include "foundation/errors.h"
#include "foundation/files/config.h"
#include "foundation/folders.h"
#include "foundation/scoped_value.h"
#include "foundation/tokenizer.h"
#include "toolkit/interface/parser.h"
#include "toolkit/interface/positions.h"
#include "toolkit/interface/windows.h"

namespace {

struct {
    int option = 0;
    int last_loaded = 0;
    bool loading = false;
} loader;

struct OpenWindow {
    WindowId id;
    ReopenCallback reopen;
};

} // namespace

void itf_load(int number) {
    // A fault in the file opens the error window, from which the user could ask for yet another load.
    if (loader.loading)
        return;
    const ScopedValue loading(loader.loading, true);
    const CurrentFolderGuard folder;
    folder_resource();
    const std::string name = path_itf(number);
    TokInput input = tok_open_found(name, TokEof::ok);
    if (!input) {
        err_show(Error::file_not_found, name);
        return;
    }

    std::vector<OpenWindow> were_open;
    for (const WindowId id : itf_open_windows())
        were_open.push_back({id, itf_find(id)->reopen});
    itf_unload();
    loader.last_loaded = number;
    itf_parse();
    input.close();

    itf_saved_apply();
    for (const auto& [id, reopen] : were_open) {
        itf_set_reopen(id, reopen);
        itf_reopen(id);
    }
}

int& itfnum() {
    return loader.option;
}

void itf_load_default() {
    itf_load(loader.option);
}

void itf_reload() {
    itf_load(loader.last_loaded);
}

void itf_unload() {
    const std::vector<WindowId> open = itf_open_windows();
    for (auto id = open.rbegin(); id != open.rend(); ++id)
        itf_request_close(*id);
    for (const WindowId id : itf_open_windows())
        itf_close(id);
    itf_descriptions().clear();
    itf_definitions() = {};
    font_table_reset();
    simage_free_all();
}
