/*
 * Keeps the toolkit's single keyboard focus as a list handle plus a row index, and looks the item
 * up afresh on each use. Caret and selection positions are pulled back to a character boundary
 * before they are stored, and questions about pixels go through a layout measured from the item's
 * current text. A redraw goes out to the list's row drawing, which calls back here to paint the
 * selection or the caret over the fresh text. Without a focused item the calls change no text,
 * caret or selection.
 */
#include "toolkit/widgets/text/focus.h"

#include "platform/text.h"
#include "system/machine.h"
#include "toolkit/widgets/record.h"
#include "toolkit/window/window.h"

#include <algorithm>
#include <cctype>

namespace {

// The index counts only while `list` is set: dropping the focus clears the handle but leaves the
// index, the colours and the blink settings as they were.
struct Focus {
    Widget list;
    int index = -1;
    bool caret_on = false;
    bool caret_dark = false;   ///< in the off phase of its blink
    std::string text_at_focus; ///< What the item held when it got the focus, for Esc to take typing back.
    int period_ms = 500;
    std::int64_t last_blink_ms = 0;
    Pixel caret_colour = 0x000000, selected_text = 0xFFFFFF, selected_background = 0x000000;
};

Focus focus;

int text_length(const WidgetItem& item) {
    return static_cast<int>(item.text.size());
}

// `position` must not lie past the end, where substr would throw. The callers here ask only for
// positions before the end.
int next_position(const WidgetItem& item, int position) {
    return position + static_cast<int>(platform::character_length(std::string_view(item.text).substr(position)));
}

int width_up_to(const WidgetItem& item, int position) {
    return gfx_text_width(std::string_view(item.text).substr(0, position), item.style.font);
}

/// How an item's text lies in its box, which may cut it short.
class TextLayout {
public:
    explicit TextLayout(const WidgetItem& item) : item(item), shown(text_length(item)) {
        // Takes whole characters off the end until the rest fits, so a character that would be cut
        // by the box edge is not counted as shown.
        while (shown > 0 && width_up_to(item, shown) > item.box.width)
            shown = item_snap_position(item, shown - 1);
        // With a box 100 pixels wide and text of 60, 40 are spare: the indent is 40 for
        // right-aligned text, 20 for centred and 0 for left-aligned.
        const int spare = item.box.width - width_up_to(item, shown);
        if (item.style.align != TextAlign::left)
            indent = item.style.align == TextAlign::right ? spare : spare / 2;
    }

    // Positions in the part that was cut off share the offset of the cut, which keeps the caret
    // and the selection from running past the shown text.
    int offset(int position) const { return indent + width_up_to(item, std::clamp(position, 0, shown)); }

private:
    const WidgetItem& item;
    int shown;
    int indent = 0;
};

} // namespace

Widget widget_focus() {
    return focus.list ? focus.list : Widget();
}

int widget_focus_index() {
    return focus.list ? focus.index : -1;
}

// The pin lasts only for this call, so it does not protect the returned pointer afterwards.
WidgetItem* item_being_edited() {
    const auto list = widget_pin(focus.list);
    return list ? list->item(focus.index) : nullptr;
}

const WidgetItem* item_focused() {
    return item_being_edited();
}

bool item_takes_keys() {
    return item_focused() && focus.caret_on && widget_window(focus.list) == win_active();
}

void item_drop_focus() {
    WidgetItem* item = item_being_edited();
    if (!item)
        return;
    item->highlighted = false;
    item->selection_start = item->selection_end = 0;
    const Widget list = focus.list;
    // The handle is cleared before the row is drawn. Otherwise the row would still count as
    // focused and get its caret painted again.
    focus.list = {};
    widget_draw_list_item(list, focus.index);
}

void item_give_focus(Widget list, int index) {
    // The old list is released before the new one is marked, so moving between two fields of one
    // list leaves that list pressed.
    if (const auto old_list = widget_pin(focus.list))
        old_list->pressed = false;
    item_drop_focus();
    focus.list = list;
    focus.index = index;
    focus.caret_dark = false;
    if (WidgetItem* item = item_being_edited()) {
        widget_pin(list)->pressed = true;
        // The text may have been replaced by a shorter one while the item was out of focus, when
        // its caret is not adjusted.
        item->caret = item_snap_position(*item, item->caret);
        focus.text_at_focus = item->text;
    }
}

const std::string& item_text_at_focus() {
    return focus.text_at_focus;
}

// Walks from the start, as boundaries are found only by stepping over whole characters. If the
// first character takes two bytes, position 1 gives 0 and position 2 gives 2. A negative position
// gives 0 and one past the end gives the text's length.
int item_snap_position(const WidgetItem& item, int position) {
    position = std::min(position, text_length(item));
    int snapped = 0;
    while (snapped < position && next_position(item, snapped) <= position)
        snapped = next_position(item, snapped);
    return snapped;
}

int item_caret_offset(int position) {
    const WidgetItem* item = item_focused();
    return item ? TextLayout(*item).offset(position) : 0;
}

namespace {

/// The first character whose right edge, less this share of its width, lies beyond x; the end when none does.
int position_before(int x, int share_of_width) {
    const WidgetItem* item = item_focused();
    if (!item)
        return 0;
    const TextLayout layout(*item);
    // From here on x counts from the item's left edge, as the layout's offsets do.
    x -= widget_box(focus.list).x + item->box.x;
    int position = 0;
    for (; position < text_length(*item); position = next_position(*item, position)) {
        const int left = layout.offset(position), right = layout.offset(next_position(*item, position));
        // With a share of 3, a character spanning 10 to 19 is left at 16: x = 15 gives the
        // position before it, x = 16 the one after. A share of 0 uses the full width, so x = 18
        // still means this character.
        if (x < right - (share_of_width > 0 ? (right - left) / share_of_width : 0))
            break;
    }
    return position;
}

} // namespace

int item_position_at(int x) {
    return position_before(x, 3);
}

int item_character_at(int x) {
    return position_before(x, 0);
}

int item_caret_pos() {
    const WidgetItem* item = item_focused();
    return item ? item->caret : 0;
}

void item_caret_move_to(int position, bool extend) {
    WidgetItem* item = item_being_edited();
    if (!item)
        return;
    const int old = item->caret;
    int anchor = old;
    if (item->has_selection()) {
        // The anchor is the end of the selection away from the caret. With 2 to 5 selected and the
        // caret at 5, extending to 7 keeps 2 and selects 2 to 7.
        anchor = item->selection_start == old ? item->selection_end : item->selection_start;
        if (!extend)
            position = position > old ? item->selection_end : item->selection_start;
    }
    item->caret = item_snap_position(*item, position);
    // No redraw is asked for here because the next line always draws; the caret can move while the
    // selection stays the same.
    item_set_selection(extend ? anchor : item->caret, item->caret, false);
    item_redraw();
}

void item_caret_move(int delta, bool extend) {
    const WidgetItem* item = item_focused();
    if (!item)
        return;
    int position = item->caret;
    // At the end of the text the target becomes ITEM_MAX_LENGTH, not the end itself. If 2 to 5 is
    // selected in a text of 5 bytes with the caret at 5, a step right must count as greater than 5
    // to collapse to the end; an equal position would collapse to 2.
    for (int step = 0; step < std::min(delta, ITEM_MAX_LENGTH); ++step)
        position = position < text_length(*item) ? next_position(*item, position) : ITEM_MAX_LENGTH;
    for (int step = 0; step > delta && position > 0; --step)
        position = item_snap_position(*item, position - 1);
    item_caret_move_to(position, extend);
}

// Takes the two ends in either order and leaves the caret where it is. Callers that want the caret
// to follow must move it themselves.
void item_set_selection(int a, int b, bool redraw) {
    WidgetItem* item = item_being_edited();
    if (!item)
        return;
    const int start = item_snap_position(*item, std::min(a, b)), end = item_snap_position(*item, std::max(a, b));
    // Two empty selections count as the same wherever they lie, since neither shows on screen.
    const bool same =
        start == end ? !item->has_selection() : start == item->selection_start && end == item->selection_end;
    item->selection_start = start;
    item->selection_end = end;
    if (redraw && !same)
        item_redraw();
}

void item_select_all() {
    item_set_selection(0, ITEM_MAX_LENGTH, true);
}

namespace {

/// Bytes of a multi-byte character are letters, so that accented words hold together.
enum class CharClass : std::uint8_t { letter, space, mark };

CharClass class_of(char byte) {
    // The character functions are undefined for negative values, which a plain char may hold for
    // bytes from 0x80 up.
    const auto code = static_cast<unsigned char>(byte);
    if (code >= 0x80 || std::isalnum(code) || code == '_')
        return CharClass::letter;
    return std::isspace(code) ? CharClass::space : CharClass::mark;
}

} // namespace

void item_select_word(int position) {
    const WidgetItem* item = item_focused();
    if (!item || item->text.empty())
        return;
    const std::string& text = item->text;
    const int length = static_cast<int>(text.size());
    // A position at the end means the last character. The empty text was turned away above, as
    // clamp needs its upper limit to be no less than the lower.
    const int at = std::clamp(position, 0, length - 1);
    const CharClass kind = class_of(text[at]);
    int start = at, end = at + 1;
    // In "ab, cd" position 1 selects 0 to 2, while position 2 selects just the comma, because
    // marks are not joined even when they are alike.
    if (kind != CharClass::mark) {
        while (start > 0 && class_of(text[start - 1]) == kind)
            --start;
        while (end < length && class_of(text[end]) == kind)
            ++end;
    }
    item_set_selection(start, end, true);
}

void item_caret_setup(int position, Pixel selected_text, Pixel selected_background, Pixel caret, int period_ms) {
    focus.selected_text = selected_text;
    focus.selected_background = selected_background;
    focus.caret_colour = caret;
    focus.period_ms = period_ms;
    // The colours and the period apply to whichever item has the focus later, but the position
    // reaches only the item that has it now.
    if (WidgetItem* item = item_being_edited())
        item->caret = item_snap_position(*item, position);
    item_redraw();
}

void item_caret_enable() {
    focus.caret_on = true;
    item_redraw();
}

// The row is drawn anew in both phases: painting the caret out would also bite into the smooth edges of its letters.
void item_caret_blink(CaretBlink mode) {
    focus.caret_dark = mode == CaretBlink::hide || (mode == CaretBlink::toggle && !focus.caret_dark);
    // Every redraw restarts the period too, so the caret stays lit for a full period after each
    // change.
    focus.last_blink_ms = sys::clock_ms();
    widget_draw_list_item(focus.list, focus.index);
}

void item_redraw() {
    item_caret_blink(CaretBlink::show);
}

void item_caret_tick() {
    const WidgetItem* item = item_focused();
    // With a period of 500 and the last blink at 1000, nothing happens at 1500 and the caret
    // toggles from 1501 on.
    if (item && focus.caret_on && !item->has_selection() && sys::clock_ms() - focus.last_blink_ms > focus.period_ms)
        item_caret_blink(CaretBlink::toggle);
}

// Sets neither the port nor the drawing mode, so it must follow the drawing of the row's text,
// which sets both.
void item_draw_marks(const Rect& box) {
    const WidgetItem* item = item_focused();
    if (!item || !focus.caret_on)
        return;
    if (item->has_selection()) {
        const int left = item_caret_offset(item->selection_start);
        const int width = item_caret_offset(item->selection_end) - left;
        const auto text =
            std::string_view(item->text).substr(item->selection_start, item->selection_end - item->selection_start);
        gfx_move_to(box.x + left, box.y);
        gfx_set_colour(focus.selected_background);
        gfx_fill_rect(width, box.height);
        gfx_set_colour(focus.selected_text);
        // The selected part is drawn a second time over its own background, limited to what is
        // left of the box to the right of its start.
        gfx_draw_text(text, item->style.font, box.width - left, box.height, TextAlign::left, false);
    } else if (!focus.caret_dark) {
        // Inside the box even after right-aligned text, so that the next drawing of the row covers it.
        gfx_move_to(box.x + std::min(item_caret_offset(item->caret), box.width - 1), box.y + 1);
        gfx_set_colour(focus.caret_colour);
        gfx_line_by(0, box.height - 2);
    }
}
