/*
 * Runs a single picker from one static state, of which the host, kind, model and callback outlast
 * a closing, while the rest is replaced at each opening and closing. A colour that is typed or
 * switched in the fields goes through colour_picker_set, which moves the face, and on to
 * picker_choose, which holds it, refreshes the fields and tells the callback. Whether the picker
 * is open is judged by its live controls, so its state may outlive them when their window goes
 * first.
 */
#include "materials/colour/colour_picker.h"

#include "foundation/messages.h"
#include "foundation/scoped_value.h"
#include "foundation/text/strings.h"
#include "materials/colour/colour_numbers.h"
#include "materials/colour/face.h"
#include "scene/shader/custom_picker.h"
#include "toolkit/controls/item_controls.h"
#include "toolkit/controls/popup_list.h"
#include "toolkit/interface/windows.h"
#include "toolkit/widgets/text/list.h"
#include "toolkit/widgets/timers.h"
#include "toolkit/window/cursors.h"
#include "toolkit/window/events.h"
#include "workbench/palette/controls.h"

#include <algorithm>
#include <utility>

namespace {

/// How long a text that is no valid number may stand in a field.
constexpr int restore_tenths = 30;

struct KindEntry {
    std::unique_ptr<PickerFace> (*build)(PickerSite&);
    std::optional<ColourModel> model; ///< without one, the fields keep the model that they had
};

/// In the order of PickerKind.
constexpr KindEntry kinds[] = {
    {picker_face_rgb, ColourModel::rgb}, {picker_face_disc, ColourModel::hsv}, {picker_face_cmy, ColourModel::cmy},
    {picker_face_image, std::nullopt},   {picker_face_swatches, std::nullopt},
};

/// What lasts from an opening to the next closing.
struct Shown {
    PickerSite site;
    std::unique_ptr<PickerFace> face;
    Widget fields;
    std::optional<RgbColour> held;
    Timer restore;
};

struct {
    WindowId host = WindowId::none;
    bool custom = false;
    PickerKind kind = PickerKind::image;
    ColourModel model = ColourModel::rgb;
    std::function<void(RgbColour)> callback;
    bool typing = false; ///< the fields are not rewritten under the caret
    Shown shown;
} state;

void colour_picker_fields() {
    const auto colour = colour_picker_get();
    if (!colour || state.typing)
        return;
    const auto numbers = colour_numbers(*colour, state.model);
    // Notify::never keeps this rewriting from coming back as typed text through field_typed.
    for (int index = 0; index < 3; ++index)
        widget_set_item_text(state.shown.fields, index, std::to_string(numbers[index]), Notify::never);
}

// Runs from the timer, after field_typed has returned and cleared the typing flag, so the refresh
// really replaces the refused text.
void restore_fields() {
    win_beep();
    colour_picker_fields();
}

void field_typed(Widget fields, int index) {
    // Each edit restarts the wait, so only a text left invalid for the full three seconds is
    // replaced.
    timer_remove(state.shown.restore);
    const auto current = colour_picker_get();
    const auto number = util_str_to_int(widget_item_text(fields, index));
    // No colour results from a closed picker, a text that is no number, or a number out of range
    // such as 101 percent.
    const auto typed = current && number ? colour_with_number(*current, state.model, index, *number) : std::nullopt;
    // Stays set until the return, so it also covers the refresh that colour_picker_set causes
    // below.
    const ScopedValue typing(state.typing, true);
    if (!typed)
        state.shown.restore = timer_add(restore_fields, restore_tenths, TimerKind::one_shot);
    else if (typed != current)
        colour_picker_set(*typed, Notify::always);
}

/// Ctrl switches red, green or blue off or fully on, whatever the fields show.
void field_pressed(Widget fields) {
    auto colour = colour_picker_get();
    if (!colour || !evt_key_ctrl())
        return;
    int& channel = colour_channel(*colour, widget_selected_index(fields));
    // A level between the ends goes off first: 80 becomes 0, and the next press makes it 255.
    channel = channel == 0 ? 255 : 0;
    evt_mouse_clear();
    colour_picker_set(*colour, Notify::always);
}

// Switches the kind by closing and opening again, since a kind takes effect only at an opening.
// The colour is fetched beforehand, because closing drops the held one, and is put back without a
// report, because it has not changed.
void choose_kind() {
    const PickerKind old_kind = state.kind;
    const int choice = list_picker(state.shown.site.window, picker_item_kind_button,
                                   msg_group(MessageGroup::picker_kinds), {}, static_cast<int>(old_kind));
    // The list's loop serves commands, and one of them may have closed the picker.
    const auto colour = colour_picker_get();
    // A choice outside the table leaves the kind, and the open picker, as they are.
    if (!colour || !colour_picker_mode(choice))
        return;
    colour_picker_close();
    colour_picker_open();
    colour_picker_set(*colour, Notify::never);
    if (old_kind == PickerKind::swatches)
        picker_palette_save();
}

// The three texts take the item numbers after their list: 9002 to 9004 for the fields and 9006 to
// 9008 for the labels. The site adopts both lists, so that enabling and closing reach them with
// the other controls.
void build_fields(PickerSite& site) {
    const Widget fields = itf_item_control(site.window, picker_item_fields, WidgetType::list);
    const Widget labels = itf_item_control(site.window, picker_item_labels, WidgetType::list);
    const auto names = colour_number_labels(state.model);
    for (int index = 0; index < 3; ++index) {
        itf_item_add_text(site.window, fields, picker_item_fields + 1 + index, "",
                          {.max_length = 4, .numeric = true, .editable = true});
        itf_item_add_text(site.window, labels, picker_item_labels + 1 + index, msg_text(names[index]), {});
    }
    widget_on_item_text(fields, field_typed);
    widget_on_action(fields, field_pressed);
    state.shown.fields = site.adopt(fields);
    site.adopt(labels);
}

} // namespace

void colour_picker_host(WindowId window) {
    state.host = window;
}

void colour_picker_use_custom(bool on) {
    state.custom = on;
}

// The check against the table protects colour_picker_open, which indexes it with the kind.
bool colour_picker_mode(int kind) {
    if (kind < 0 || kind >= std::ssize(kinds))
        return false;
    state.kind = static_cast<PickerKind>(kind);
    return true;
}

PickerKind colour_picker_kind() {
    return state.kind;
}

void colour_picker_callback(std::function<void(RgbColour)> callback) {
    state.callback = std::move(callback);
}

void colour_picker_open() {
    const auto area = itf_item_box(state.host, picker_item_area);
    if (colour_picker_is_open() || !area || !itf_window(state.host))
        return;
    // If the controls died with their window, no closing has run and a restore timer may still be
    // pending. It must go before its handle is overwritten.
    timer_remove(state.shown.restore);
    // The site is stored in the state before a face is built, because the face's builder receives
    // a reference to it.
    state.shown = {.site = {state.host, *area}};
    PickerSite& site = state.shown.site;

    // A custom picker is shown without number fields or kind button, since the function returns
    // before they are built.
    if (const auto picker = custom_picker_current(); picker && state.custom) {
        state.shown.face = custom_picker_view(site, picker);
        return;
    }
    const KindEntry& kind = kinds[static_cast<int>(state.kind)];
    // The image and the swatches name no model, so after the disc their fields still show hue,
    // saturation and value.
    state.model = kind.model.value_or(state.model);
    state.shown.face = kind.build(site);
    site.adopt(control_build(site.window, {picker_item_kind_button, Control::held_button, {.action = choose_kind}}));
    build_fields(site);
}

void colour_picker_enable(bool on) {
    for (const Widget control : state.shown.site.controls)
        control_enable(control, on);
}

void colour_picker_close() {
    // The state is emptied first, so that anything called while the controls are destroyed finds
    // the picker closed. The old face lives until the function returns, after its controls have
    // gone.
    const Shown closing = std::exchange(state.shown, {});
    timer_remove(closing.restore);
    if (const auto background = itf_background(closing.site.window))
        widget_set_erase_colour(*background);
    for (const Widget control : closing.site.controls)
        widget_destroy(control);
}

// The controls also die with their window, so they know best.
bool colour_picker_is_open() {
    return std::ranges::any_of(state.shown.site.controls, [](Widget control) { return bool(control); });
}

bool colour_picker_set(RgbColour colour, Notify notify) {
    if (!colour_picker_is_open())
        return false;
    const bool moved = state.shown.face && state.shown.face->show(colour);
    state.shown.held = colour;
    // The colour is already held at this point, so picker_choose must be told Notify::always; with
    // Notify::changed it would find no difference and return without a report.
    if (notify == Notify::always || (notify == Notify::changed && moved))
        picker_choose(colour, Notify::always);
    else
        colour_picker_fields();
    return true;
}

std::optional<RgbColour> colour_picker_get() {
    if (!colour_picker_is_open())
        return std::nullopt;
    // Before any colour is held the face is read, and without a face the result is a default
    // colour.
    return state.shown.held.value_or(state.shown.face ? state.shown.face->read() : RgbColour{});
}

void picker_choose(RgbColour colour, Notify notify) {
    // Holds the new colour and compares it with the old in one step. After an opening nothing is
    // held, so the first colour always counts as a change.
    if (std::exchange(state.shown.held, colour) == colour && notify == Notify::changed)
        return;
    colour_picker_fields();
    // A copy, since the callback may replace itself.
    if (const auto callback = state.callback)
        callback(colour);
}
