/*
 * Turns a place that a test names by window item or by popup row into the point for the mouse to
 * act on, and throws when the window, item or popup is not there.
 */
#include "support/toolkit/driver.h"
#include "toolkit/interface/windows.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/text/list.h"

#include <stdexcept>

Spot::Spot(WindowId window, int item, double across, double down) {
    const std::optional<Rect> box = itf_item_box(window, item);
    if (!box || !itf_window(window))
        throw std::invalid_argument("window " + std::to_string(static_cast<int>(window)) +
                                    " is not open or lacks item " + std::to_string(item));
    point = Spot(itf_window(window), box->x + static_cast<int>(across * box->width),
                 box->y + static_cast<int>(down * box->height))
                .point;
}

Spot popup_row(int row) {
    const ToolWindow* popup = win_active();
    const int rows = widget_list_page(widget_hot()).rows;
    if (!popup || rows <= 0)
        throw std::logic_error("no popup list is open");
    // The rows share the height evenly, and half a row leads to the middle: at 16 a row, row 2
    // lies at 2 * 16 + 8 = 40.
    const int height = popup->client.height / rows;
    return Spot(popup, 5, row * height + height / 2);
}
