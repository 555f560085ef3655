/*
 * Edits the text field that has the focus: each key that widget_key receives becomes a caret move,
 * a change of text or a step to another field. Changes follow one path: the selection goes first,
 * text is inserted or erased at the caret, and finish_edit then snaps the caret, redraws and
 * notifies the list's owner. Nothing may touch the item after that notification. Caret and
 * selection are byte offsets into the item's text, while characters may take several bytes. Moves
 * between fields search the focused list first, then the window's other lists.
 */
#include "toolkit/widgets/text/editing.h"

#include "foundation/text/strings.h"
#include "platform/text.h"
#include "toolkit/dialogs/status_bar.h"
#include "toolkit/widgets/record.h"
#include "toolkit/widgets/text/focus.h"
#include "toolkit/widgets/text/list.h"
#include "toolkit/window/cursors.h"
#include "toolkit/window/events.h"

#include <algorithm>

namespace {

// The values serve as the sign of an index step in neighbouring_field.
enum class Direction : int { forwards = 1, backwards = -1 };

bool accepts(const WidgetItem& item, std::string_view text) {
    if (item.numeric)
        return text.find_first_not_of("0123456789,-.") == std::string_view::npos;
    // The bytes are compared as unsigned because, where char is signed, those of a multi-byte
    // character would be negative and count as control codes.
    return std::none_of(text.begin(), text.end(), [](unsigned char byte) { return byte < ' '; });
}

/// Replaces the selection, or inserts at the caret. A text that does not fit changes nothing, and the status bar
/// says why.
bool insert_text(WidgetItem& item, std::string_view text) {
    // The size is checked with the selection already discounted, before anything is deleted, so a
    // refusal leaves the selection intact. The longest text is max_length - 1 bytes: with
    // max_length 8, seven bytes and two of them selected, kept is 5, so two new bytes fit and
    // three do not.
    const std::size_t kept = item.text.size() - (item.selection_end - item.selection_start);
    if (kept + text.size() >= std::size_t(item.max_length)) {
        status_alert(Alert::field_full);
        return false;
    }
    // This deletes from item_being_edited(), so `item` must be that one. It also puts the caret
    // where the insertion belongs.
    item_delete_selection();
    item.text.insert(item.caret, text);
    item.caret += static_cast<int>(text.size());
    return true;
}

/// The callback comes last, since it may rewrite the text or destroy the list.
void finish_edit() {
    if (WidgetItem* item = item_being_edited())
        item->caret = item_snap_position(*item, item->caret);
    item_redraw();
    item_notify_text();
}

void erase_with_key(WidgetItem& item, EvtCode code) {
    if (!item_delete_selection()) {
        if (code == EVT_DELETE) {
            item_delete_char(item.caret);
        } else if (code != EVT_BACKSPACE) {
            // Ctrl+K cuts off everything from the caret to the end.
            item.text.resize(item.caret);
        } else if (item.caret > 0) {
            // One byte back may fall inside a character, so the position is snapped before the
            // whole character is deleted.
            item.caret = item_snap_position(item, item.caret - 1);
            item_delete_char(item.caret);
        }
    }
    finish_edit();
}

bool is_field(const WidgetItem* item) {
    return item && item->editable && item->enabled;
}

// Returns `index` itself when no other field is found, which callers take as failure. `index` may
// lie just outside the list, at -1 or at the count, to search all of it.
int neighbouring_field(Widget list, int index, Direction direction, bool wrap) {
    const int count = widget_item_count(list);
    for (int distance = 1; distance <= count; ++distance) {
        int candidate = index + distance * static_cast<int>(direction);
        // The second remainder handles negative candidates: with four items, -1 becomes 3.
        if (wrap)
            candidate = (candidate % count + count) % count;
        if (is_field(widget_item(list, candidate)))
            return candidate;
    }
    return index;
}

/// Forwards is towards newer lists. The focused list itself is tried last.
void focus_other_list(Direction direction, ListEdge edge) {
    const Widget current = widget_focus();
    if (!current)
        return;
    auto ring = widget_ring(widget_window(current));
    if (direction == Direction::forwards)
        std::reverse(ring.begin(), ring.end());
    // Puts the current list at the end of the search. With lists C, B, A from newest to oldest and
    // B focused, forwards tries C, A, B and backwards A, C, B.
    std::rotate(ring.begin(), std::find(ring.begin(), ring.end(), widget_pin(current)) + 1, ring.end());
    for (const auto& record : ring)
        if (widget_list_focus_edge(record->handle, edge))
            return;
}

void move_to_field(Direction direction) {
    const WidgetSuspension quietly(WidgetSwitch::callbacks);
    const Widget list = widget_focus();
    const int index = widget_focus_index();
    const bool forwards = direction == Direction::forwards;
    const int neighbour = forwards ? item_next_editable(list, index, false) : item_prev_editable(list, index, false);
    if (neighbour != index)
        widget_list_pick(list, neighbour);
    else if (forwards)
        item_focus_next_list();
    else
        item_focus_prev_list(ListEdge::last);
    item_select_all();
}

/// The bytes that a key code stands for; none for a key that is no character.
std::string typed_bytes(int code) {
    // A code below 256 is one byte; otherwise the high byte comes first, so 0xC3A9 gives C3 A9.
    // Control codes pass here as one byte and are refused by accepts.
    constexpr int lead_byte_bits = 0xA0;
    const int lead = code >> 8;
    if (lead == 0)
        return {static_cast<char>(code)};
    if (lead < 0 || lead > 0xFF || !(lead & lead_byte_bits))
        return {};
    return {static_cast<char>(lead), static_cast<char>(code)};
}

} // namespace

std::string& item_cut_buffer() {
    static std::string buffer;
    return buffer;
}

bool widget_key(int code) {
    if (!item_takes_keys())
        return false;
    switch (code) {
    case EVT_BACKSPACE:
    case EVT_DELETE:
    case evt_ctrl('K'): erase_with_key(*item_being_edited(), code); break;
    case EVT_TAB:
    case EVT_ENTER:
    case EVT_DOWN: move_to_field(Direction::forwards); break;
    case EVT_UP: move_to_field(Direction::backwards); break;
    case EVT_PAGE_DOWN: item_focus_next_list(); break;
    case EVT_PAGE_UP: item_focus_prev_list(ListEdge::first); break;
    case EVT_LEFT: item_caret_move(-1, evt_key_shift()); break;
    case EVT_RIGHT: item_caret_move(1, evt_key_shift()); break;
    case EVT_HOME:
    case EVT_END:
        if (!evt_key_shift())
            item_set_selection(0, 0, false);
        item_caret_move_to(code == EVT_HOME ? 0 : ITEM_MAX_LENGTH, evt_key_shift());
        break;
    case evt_ctrl('A'): item_select_all(); break;
    // A character that is refused returns false, so the caller can still use the key.
    default: return item_insert_char(code);
    }
    return true;
}

bool item_take_back_typing() {
    WidgetItem* item = item_being_edited();
    if (!item || item->text == item_text_at_focus())
        return false;
    item->text = item_text_at_focus();
    item->caret = static_cast<int>(item->text.size());
    item->selection_start = item->selection_end = 0;
    finish_edit();
    return true;
}

bool item_insert_char(int code) {
    WidgetItem* item = item_being_edited();
    const std::string typed = typed_bytes(code);
    if (!item || typed.empty() || !accepts(*item, typed) || !insert_text(*item, typed))
        return false;
    // The caret is worked out from the old text, before that is replaced: if cleaning shortens the
    // part before the caret from four bytes to three, the caret becomes 3.
    if (item->numeric) {
        // The clean-up may drop characters before the caret as well as after it.
        item->caret = static_cast<int>(util_str_clean_number(item->text.substr(0, item->caret)).size());
        item->text = util_str_clean_number(item->text);
    }
    finish_edit();
    return true;
}

bool item_copy() {
    const WidgetItem* item = item_focused();
    if (!item || !item->has_selection())
        return false;
    item_cut_buffer() = item->text.substr(item->selection_start, item->selection_end - item->selection_start);
    return true;
}

bool item_cut() {
    if (!item_copy())
        return false;
    item_delete_selection();
    finish_edit();
    return true;
}

bool item_paste() {
    if (!item_takes_keys())
        return false;
    // Pasting from an empty buffer counts as done, without a redraw or a notification.
    if (item_cut_buffer().empty())
        return true;
    WidgetItem& item = *item_being_edited();
    if (!accepts(item, item_cut_buffer()) || !insert_text(item, item_cut_buffer()))
        return false;
    finish_edit();
    return true;
}

// Neither redraws nor notifies, so the caller must end with finish_edit. Deleting 2 to 5 of
// "abcdef" leaves "abf" with the caret at 2.
bool item_delete_selection() {
    WidgetItem* item = item_being_edited();
    if (!item || !item->has_selection())
        return false;
    item->text.erase(item->selection_start, item->selection_end - item->selection_start);
    item->caret = item->selection_start;
    item->selection_start = item->selection_end = 0;
    return true;
}

void item_delete_char(int position) {
    WidgetItem* item = item_being_edited();
    if (!item || position < 0)
        return;
    position = item_snap_position(*item, position);
    item->text.erase(position, platform::character_length(std::string_view(item->text).substr(position)));
    item->caret = item_snap_position(*item, item->caret);
    item->selection_start = item->selection_end = 0;
}

void item_notify_text() {
    // The pin keeps the record alive if the callback destroys the list.
    if (const auto list = widget_pin(widget_focus()); list && widget_item_text_on())
        list->on.item_text(list->handle, widget_focus_index());
}

int item_next_editable(Widget list, int index, bool wrap) {
    return neighbouring_field(list, index, Direction::forwards, wrap);
}

int item_prev_editable(Widget list, int index, bool wrap) {
    return neighbouring_field(list, index, Direction::backwards, wrap);
}

bool widget_list_focus_edge(Widget list, ListEdge edge) {
    if (widget_type(list) != WidgetType::list || !widget_is_enabled(list))
        return false;
    // Starting one place outside the list lets the first step land on its first or last item.
    // Without a field that outside index comes back, and the lookup below fails.
    const int index = edge == ListEdge::first ? item_next_editable(list, -1, false)
                                              : item_prev_editable(list, widget_item_count(list), false);
    if (!widget_item(list, index))
        return false;
    widget_list_pick(list, index);
    return true;
}

void item_focus_next_list() {
    focus_other_list(Direction::forwards, ListEdge::first);
}

void item_focus_prev_list(ListEdge edge) {
    focus_other_list(Direction::backwards, edge);
}
