#include "toolkit/interface/loader.h"

#include "foundation/errors.h"
#include "foundation/files/config.h"
#include "foundation/folders.h"
#include "foundation/scoped_value.h"
#include "foundation/tokenizer.h"
#include "toolkit/interface/parser.h"
#include "toolkit/interface/positions.h"
#include "toolkit/interface/windows.h"

#include <optional>

namespace {

struct {
    int option = 0;
    int last_loaded = 0;
    bool loading = false;
    bool loaded = false; ///< An interface is in use, which a broken file must not take away.
} loader;

struct OpenWindow {
    WindowId id;
    ReopenCallback reopen;
};

/// Everything that a load replaces.
struct Interface {
    std::list<ItfWindow> descriptions;
    ItfDefinitions definitions;
    std::vector<SimageRef> pictures;
    FontTable fonts;
};

/// Closes every window through its close_me, the newest first, and any that stays open.
void close_all() {
    const std::vector<WindowId> open = itf_open_windows();
    for (auto id = open.rbegin(); id != open.rend(); ++id)
        itf_request_close(*id);
    for (const WindowId id : itf_open_windows())
        itf_close(id);
}

/// Leaves nothing loaded. The windows must be closed.
Interface take_interface() {
    return {std::exchange(itf_descriptions(), {}), std::exchange(itf_definitions(), {}), simage_free_all(),
            font_table_reset()};
}

void put_back(Interface&& previous) {
    close_all(); // A window of what was read, such as the error window.
    itf_descriptions() = std::move(previous.descriptions);
    itf_definitions() = std::move(previous.definitions);
    simage_restore_all(std::move(previous.pictures));
    font_table_restore(previous.fonts);
}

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
    close_all();
    Interface previous = take_interface();
    std::optional<ErrorReport> broken;
    try {
        itf_parse();
        loader.last_loaded = number;
        loader.loaded = true;
    } catch (const FatalError& error) {
        // Without an interface there is nothing to go on with; a reload keeps the one in use.
        if (!loader.loaded)
            throw;
        put_back(std::move(previous));
        broken = error;
    }
    input.close();

    itf_saved_apply();
    for (const auto& [id, reopen] : were_open) {
        itf_set_reopen(id, reopen);
        itf_reopen(id);
    }
    if (broken)
        err_show(*broken);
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
    close_all();
    take_interface();
    loader.loaded = false;
}
