#include "toolkit/window/printing.h"

#include "platform/dialogs.h"
#include "toolkit/window/cursors.h"
#include "toolkit/window/window.h"

#include <vector>

namespace {

/// Palettes and dialogs are tools, not what the user wants on paper, even when one of them has the keyboard.
ToolWindow* window_to_print() {
    std::vector<ToolWindow*> pictures{win_with_role(WindowRole::render_job), win_with_role(WindowRole::preview)};
    for (ToolWindow* window : win_all())
        if (win_flags(window) & WIN_SHOWS_PICTURE)
            pictures.push_back(window);
    return win_frontmost(pictures);
}

/// A tall picture is cut at the edges of the page. A window drawn at a scaled display's own pixels takes as much paper
/// as any other, with their detail.
Rect place_on_page(Size shown, Size page) {
    const int factor = 4 * shown.width > page.width ? 2 : 4;
    const Size size{factor * shown.width, factor * shown.height};
    return rect_at({(page.width - size.width) >> 1, (page.height - size.height) >> 1}, size);
}

bool print_one_page() {
    const std::optional<Size> page = platform::printer_choose();
    ToolWindow* window = window_to_print();
    if (!page || !window)
        return false;
    // The window keeps its own picture, so there is no need to wait for it to be uncovered and painted.
    win_to_front(window);
    const BusyCursor busy;
    const platform::Surface& picture = win_surface(window);
    return platform::printer_print("Lumivex Spooler", picture, place_on_page(win_size(window), *page));
}

} // namespace

void print_setup() {
    platform::printer_setup();
}

void print_window() {
    if (!print_one_page())
        win_beep();
}
