/*
 * Keeps the list of window descriptions and answers questions about them by window id and item id.
 * Queries and changes look the description up afresh through itf_find, because a picture that
 * fails to load may cause the interface to be read again and the list to be replaced. Stored boxes
 * keep their negative codes, which itf_resolve turns into pixels from the window's current size.
 * Styles, frames and looks are held as indices into the definitions, and a missing window, item or
 * index ends as itf_none, null or an empty optional.
 */
#include "toolkit/interface/description.h"

#include <algorithm>

namespace {

constexpr std::size_t most_frames = 9, most_images = 9, most_texts = 19;
// The value -1 has two meanings: natural for a width or height, centred for a position.
constexpr int natural = -1, centred = -1, far_edge = -2;
constexpr int default_window_length = 100;

std::list<ItfWindow> descriptions;

// In a window 200 wide, -2 gives 200 and -5 gives 200 - 5 + 2 = 197.
int resolve_length(int length, int natural_length, int window_length) {
    return length >= 0 ? length : length == natural ? natural_length : window_length + length - far_edge;
}

// Needs the resolved length, since the room left over depends on it. With a window of 200 and a
// length of 50 the room is 150: -1 gives 75, -2 gives 150 and -4 gives 148. A box longer than the
// window has negative room, so a centred one starts before the window's edge.
int resolve_position(int position, int length, int window_length) {
    const int room = window_length - length;
    return position >= 0 ? position : position == centred ? room / 2 : room + position - far_edge;
}

// Returns a copy of the member, which stays valid when the description goes away.
template <class Value>
std::optional<Value> get(WindowId id, Value ItfWindow::*member) {
    const ItfWindow* description = itf_find(id);
    return description ? std::optional(description->*member) : std::nullopt;
}

/// False when there is no description to change.
template <class Change>
bool change(WindowId id, Change apply) {
    ItfWindow* description = itf_find(id);
    if (description)
        apply(*description);
    return description != nullptr;
}

ItfItem* find_item(WindowId id, int item) {
    ItfWindow* description = itf_find(id);
    if (!description)
        return nullptr;
    // Searches from the back, so that the later of two items with the same id is the one found.
    const auto found = std::ranges::find(description->items.rbegin(), description->items.rend(), item, &ItfItem::id);
    return found == description->items.rend() ? nullptr : &*found;
}

int item_index(WindowId id, int item, int ItfItem::*member) {
    const ItfItem* found = find_item(id, item);
    return found ? found->*member : itf_none;
}

} // namespace

std::list<ItfWindow>& itf_descriptions() {
    return descriptions;
}

// New descriptions go to the head of the list, so of two with the same id the newest is found. An
// id of none or below gives null even if a listed description carries it.
ItfWindow* itf_find(WindowId id) {
    const auto found = std::ranges::find(descriptions, id, &ItfWindow::id);
    return found == descriptions.end() || id <= WindowId::none ? nullptr : &*found;
}

// The list does not move its elements, so pointers to other descriptions stay valid.
ItfWindow& itf_window_new() {
    return descriptions.emplace_front();
}

// May move the window's other items in memory, which ends the life of pointers got from itf_item.
ItfItem& itf_item_new(ItfWindow& description) {
    return description.items.emplace_back();
}

void itf_frame_append(ItfWindow& description, int cadre, Rect box) {
    if (description.frames.size() < most_frames)
        description.frames.push_back({box, cadre});
}

void itf_image_append(ItfWindow& description, SimageRef picture, Point position) {
    if (description.images.size() < most_images)
        description.images.push_back({position, std::move(picture)});
}

void itf_text_append(ItfWindow& description, std::optional<Msg> message, Rect box, int style) {
    if (description.texts.size() < most_texts)
        description.texts.push_back({message, box, style});
}

bool itf_add_frame(WindowId id, int cadre, Rect box) {
    return change(id, [&](ItfWindow& description) { itf_frame_append(description, cadre, box); });
}

bool itf_add_text(WindowId id, Msg message, Rect box, int style) {
    return change(id, [&](ItfWindow& description) { itf_text_append(description, message, box, style); });
}

void itf_fit_size(WindowId id) {
    const ItfWindow* unfitted = itf_find(id);
    if (!unfitted || (unfitted->size.width >= 0 && unfitted->size.height >= 0))
        return;
    // On a copy, because a picture that fails to load is reported and the interface may be read again meanwhile.
    Size extent{-1, -1};
    // The extent is the furthest right and bottom edge: a picture 50 wide at x = 10 needs a width
    // of 60. Pictures whose size is not available are passed over.
    for (const auto& [position, picture] : std::vector(unfitted->images))
        if (const auto size = simage_size(picture))
            extent = {std::max(extent.width, position.x + size->width),
                      std::max(extent.height, position.y + size->height)};

    // Width and height are settled apart: a given length is kept, a negative one takes the extent,
    // and without any measured picture it becomes 100.
    const auto fit = [](int length, int needed) {
        return length >= 0 ? length : needed >= 0 ? needed : default_window_length;
    };
    // Looks the window up again by id, since the pointer from before the pictures were measured
    // may be stale. If the window is gone, nothing happens.
    change(id, [&](ItfWindow& description) {
        description.size = {fit(description.size.width, extent.width), fit(description.size.height, extent.height)};
    });
}

Rect itf_resolve(const ItfWindow& description, Rect box, Size natural_size) {
    const Size window = description.size;
    // Lengths come first, because centring and the far edge are reckoned from them.
    const int width = resolve_length(box.width, natural_size.width, window.width);
    const int height = resolve_length(box.height, natural_size.height, window.height);
    return {resolve_position(box.x, width, window.width), resolve_position(box.y, height, window.height), width,
            height};
}

std::optional<Pixel> itf_background(WindowId id) {
    return get(id, &ItfWindow::background);
}

std::optional<Size> itf_size(WindowId id) {
    return get(id, &ItfWindow::size);
}

// A negative width or height is accepted and fitted to the pictures at once. The result tells
// whether the window was described before that fitting.
bool itf_set_size(WindowId id, Size size) {
    const bool described = change(id, [&](ItfWindow& description) { description.size = size; });
    itf_fit_size(id);
    return described;
}

std::optional<Point> itf_position(WindowId id) {
    return get(id, &ItfWindow::position);
}

bool itf_set_position(WindowId id, Point position) {
    return change(id, [&](ItfWindow& description) { description.position = position; });
}

bool itf_flag_test(WindowId id, int bits) {
    // One shared bit is enough: flags of 5 tested with 6 share the bit 4 and give true. An
    // undescribed window counts as having no flags.
    return (get(id, &ItfWindow::flags).value_or(0) & bits) != 0;
}

bool itf_flag_set(WindowId id, int bits, bool on) {
    return change(id, [&](ItfWindow& window) { window.flags = on ? window.flags | bits : window.flags & ~bits; });
}

const ItfItem* itf_item(WindowId id, int item) {
    return find_item(id, item);
}

std::optional<Rect> itf_item_box(WindowId id, int item) {
    // Measured before the item is looked up, because loading the look's pictures may replace the
    // descriptions and leave an earlier item pointer dangling.
    const auto look_size = itf_widget_size(itf_item_widget(id, item));
    const ItfItem* found = find_item(id, item);
    if (!found)
        return std::nullopt;
    // Not null here: find_item has just found the item through the same look-up.
    const ItfWindow& description = *itf_find(id);
    return itf_resolve(description, found->box, look_size.value_or(description.size));
}

std::optional<Point> itf_item_position(WindowId id, int item) {
    const auto box = itf_item_box(id, item);
    return box ? std::optional(box->origin()) : std::nullopt;
}

std::optional<Size> itf_item_size(WindowId id, int item) {
    const auto box = itf_item_box(id, item);
    return box ? std::optional(box->size()) : std::nullopt;
}

// Keeps the stored size as written, so a size code such as -1 is still resolved later. The new
// position may be a code too.
bool itf_item_move(WindowId id, int item, Point position) {
    ItfItem* found = find_item(id, item);
    if (found)
        found->box = rect_at(position, found->box.size());
    return found != nullptr;
}

int itf_item_widget(WindowId id, int item) {
    return item_index(id, item, &ItfItem::look);
}

int itf_item_style(WindowId id, int item) {
    return item_index(id, item, &ItfItem::style);
}

int itf_item_cadre(WindowId id, int item) {
    return item_index(id, item, &ItfItem::cadre);
}

std::optional<Msg> itf_item_message(WindowId id, int item) {
    const ItfItem* found = find_item(id, item);
    return found ? found->message : std::nullopt;
}

std::optional<StyleColours> itf_item_colours(WindowId id, int item) {
    // A missing item gives itf_none, which is out of range for the style table, so it ends in null
    // just as an item without a style does.
    const ItfStyle* style = itf_style_get(itf_item_style(id, item));
    return style ? std::optional(style->colours) : std::nullopt;
}

const FontMetrics* itf_item_font(WindowId id, int item) {
    const ItfStyle* style = itf_style_get(itf_item_style(id, item));
    return style ? style->font : nullptr;
}

std::optional<TextAlign> itf_item_align(WindowId id, int item) {
    const ItfStyle* style = itf_style_get(itf_item_style(id, item));
    return style ? std::optional(style->align) : std::nullopt;
}

std::optional<Pixel> itf_item_cadre_colour(WindowId id, int item) {
    const ItfCadre* cadre = itf_cadre_get(itf_item_cadre(id, item));
    return cadre ? std::optional(cadre->fill) : std::nullopt;
}

// Replaces the whole item and does not merge: what the definition leaves empty is reset. The names
// become indices here, so the looks and styles must already be loaded.
bool itf_item_define(WindowId id, int item, const ItemDefinition& definition) {
    return change(id, [&](ItfWindow& description) {
        ItfItem defined{.id = item,
                        .look = itf_widget_index(definition.look),
                        .box = definition.box,
                        .message = definition.message,
                        .style = itf_style_index(definition.style),
                        .cadre = itf_cadre_index(definition.cadre),
                        .text = std::string(definition.text)};
        // A negative id is not searched for, so such items are added anew at each call and may
        // share an id.
        ItfItem* existing = item >= 0 ? find_item(id, item) : nullptr;
        (existing ? *existing : itf_item_new(description)) = std::move(defined);
    });
}
