/*
 * Saved places wait in a table indexed by window id until the first load of the descriptions
 * copies them in. From then on the descriptions hold the current places, and the option lines are
 * written from them; the table goes on answering whether a window was open.
 */
#include "toolkit/interface/positions.h"

#include "foundation/text/format.h"
#include "toolkit/interface/description.h"
#include "toolkit/interface/parser.h"

#include <array>

namespace {

constexpr int saved_ids = 255;

struct ItfSavedPos {
    Rect place;
    bool open = false;
};

struct {
    std::array<std::optional<ItfSavedPos>, saved_ids> windows;
    bool applied = false;
} saved;

// Null for an id without a slot, so callers test before they touch it: 254 has the last slot, 255
// and -1 have none.
std::optional<ItfSavedPos>* slot_of(WindowId id) {
    const int index = static_cast<int>(id);
    return index >= 0 && index < saved_ids ? &saved.windows[index] : nullptr;
}

std::optional<ItfSavedPos> saved_for(WindowId id) {
    return slot_of(id) ? *slot_of(id) : std::nullopt;
}

} // namespace

std::string itf_save_positions() {
    std::string lines;
    for (const ItfWindow& window : itf_descriptions())
        text_append(lines, "-itf %d %d %d %d %d %d\n", window.id, window.position.x, window.position.y,
                    window.size.width, window.size.height, window.window != nullptr);
    return lines;
}

void itf_saved_set(WindowId id, Rect place, bool open) {
    if (auto* slot = slot_of(id))
        *slot = {{itf_short(place.x), itf_short(place.y), itf_short(place.width), itf_short(place.height)}, open};
}

void itf_saved_apply() {
    if (saved.applied)
        return;
    // Set even when no place was saved; only itf_saved_reset lets the places be applied again.
    saved.applied = true;
    for (ItfWindow& description : itf_descriptions()) {
        if (const auto entry = saved_for(description.id)) {
            description.position = entry->place.origin();
            if (description.resizeable)
                description.size = entry->place.size();
        }
    }
}

bool itf_saved_open(WindowId id, bool otherwise) {
    const auto entry = saved_for(id);
    return entry ? entry->open : otherwise;
}

void itf_saved_reset() {
    saved = {};
}
