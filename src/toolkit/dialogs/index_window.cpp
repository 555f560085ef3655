/*
 * Runs through the entries of the picture index, drawing one at a time in a small centred window.
 * Each drawing also serves events, which is when Esc can reach the window and end the loop of
 * either command. Building collects its measurements in a list and hands that over only after a
 * full run, so an interrupted one writes nothing.
 */
#include "toolkit/dialogs/index_window.h"

#include "foundation/errors.h"
#include "foundation/folders.h"
#include "foundation/message_ids.h"
#include "foundation/non_copyable.h"
#include "imagefiles/size_index.h"
#include "toolkit/dialogs/kit.h"
#include "toolkit/interface/definitions.h"
#include "toolkit/menu/menus.h"
#include "toolkit/window/cursors.h"
#include "toolkit/window/events.h"
#include "toolkit/window/window.h"

namespace {

constexpr Size window_size{200, 50};
constexpr Pixel text_colour = 0xFFFFFF, background_colour = 0x404040;
constexpr int first_number = 128;

/// The small window of both commands. While it is up the menus are grey and the cursor is busy.
class IndexWindow : NonCopyable {
public:
    IndexWindow()
        : window(win_open({.client = rect_at({WIN_CENTRED, WIN_CENTRED}, window_size), .type = WIN_TYPE_BORDERED})) {
        // The handler holds a pointer to this object, which therefore must not be copied or moved.
        win_on_event(window, [this](ToolWindow*, EvtCode key) { img_etoc_on_key(key); });
    }
    ~IndexWindow() { win_close(window); }

    // A window that could not be opened counts as stopped, so the loops do not run and no index is
    // written.
    bool stopped() const { return stop || !window; }

    void show(const EtocEntry& entry, int number) {
        win_set_port(window);
        gfx_set_colour(text_colour);
        gfx_set_back_colour(background_colour);
        gfx_move_to(0, 0);
        gfx_draw_text(text_format("%s (%d) : %d x %d", entry.name, number, entry.size.width, entry.size.height),
                      itf_font_metrics(0), window_size.width, window_size.height, TextAlign::centre, true);
        evt_step();
    }

private:
    void img_etoc_on_key(EvtCode key) {
        if (dialog_key_is_stop(key))
            stop = true;
    }

    ToolWindow* window;
    CommandsSuspended suspended;
    BusyCursor cursor;
    bool stop = false;
};

/// A picture that cannot be loaded is reported and measures nothing.
Size measure(const std::string& file) {
    SimageRef picture = simage_create("-fool", file, -1, -1, false);
    // A missing size becomes 0 x 0, and the entry stays in the list.
    const Size size = simage_size(picture).value_or(Size{});
    simage_free(picture);
    return size;
}

} // namespace

void img_etoc_show() {
    IndexWindow window;
    const std::span entries = img_etoc_entries();
    // The numbers count down here: three entries show 2, 1, 0.
    for (std::size_t index = 0; index < entries.size() && !window.stopped(); ++index)
        window.show(entries[index], static_cast<int>(entries.size() - 1 - index));
}

void img_etoc_build() {
    const CurrentFolderGuard folder;
    folder_resource();
    auto entries = img_etoc_listed();
    if (!entries) {
        err_show(Error::file_not_found, img_etoc_file);
        return;
    }
    IndexWindow window;
    for (int index = 0; index < std::ssize(*entries) && !window.stopped(); ++index) {
        EtocEntry& entry = (*entries)[index];
        entry.size = measure(entry.name);
        // Numbers follow the order of the list: the first entry gets 128, the third 130.
        entry.number = first_number + index;
        window.show(entry, entry.number);
    }
    // Repeats the call made before the list was read, in case loading the pictures has changed the
    // current folder.
    folder_resource();
    // Tested again because Esc may arrive while the last picture is shown, when the loop ends
    // anyway.
    if (!window.stopped() && !img_etoc_replace(std::move(*entries)))
        err_show(Error::file_not_created, img_etoc_file);
}
