/*
 * Holds one waiting drawing and the options being edited for it, in a single static state that the
 * control callbacks write to directly. Opening stores the drawing and builds the window; accepting
 * records the options, closes the window and starts the import. The state outlives the window, so
 * a rebuilt dialog and later imports can still find the options.
 */
#include "cadimport/dxf/dialog.h"

#include "cadimport/commands.h"
#include "cadimport/dxf/reader.h"
#include "foundation/errors.h"
#include "foundation/text/strings.h"
#include "foundation/text/units.h"
#include "toolkit/controls/toggles.h"
#include "toolkit/dialogs/kit.h"
#include "toolkit/menu/menus.h"
#include "toolkit/widgets/text/editing.h"
#include "toolkit/widgets/text/list.h"
#include "toolkit/window/cursors.h"
#include "workbench/palette/controls.h"
#include "workbench/palette/palette_window.h"

#include <map>
#include <string>

namespace {

constexpr WindowId window = WindowId::dxf_options;
constexpr int item_source = 0, item_scale_caption = 1, item_scale = 10, item_close = 120, item_import = 130;
constexpr int toggle_group = 7000;
constexpr int scale_length_max = 8;
constexpr double megabytes_per_byte = 0.000001;

// Ties a pair of dialog items to the option they set, so that filling and building can each treat
// the switches in one loop.
struct Switch {
    int check_item, label_item;
    bool DxfOptions::*option;
};

/// Each one's index is its value in the toggle group.
constexpr Switch switches[] = {{20, 21, &DxfOptions::dxf_insert_layer}, {30, 31, &DxfOptions::dxf_close_polylines}};

struct {
    DxfOptions accepted;                          ///< By the last import.
    std::map<std::string, DxfOptions> by_drawing; ///< By the last import of each, by its full path.
    // The controls change the first as the user works; the second is the copy that Cancel
    // exchanges with it.
    DxfOptions current, kept;
    CadSource source;
    Widget scale_field;
    // While this is set, the current scale is still the last good one, so accepting must test the
    // flag and not the number.
    bool scale_refused = false;
    std::string refused_text; ///< What the field shows when it is no scale.
} state;

void show_source() {
    const double megabytes = static_cast<double>(state.source.size) * megabytes_per_byte;
    dialog_add_line(window, item_source, msg_format(Msg::dxf_source, state.source.name, megabytes));
}

void fill() {
    const PaletteFilling filling;
    control_set_text(state.scale_field, scene_number_format(state.current.dxf_unit_scale));
    // The field has just been overwritten from the current options, so an earlier refusal no
    // longer describes what it shows.
    state.scale_refused = false;
    for (int index = 0; index < std::ssize(switches); ++index)
        toggle_set(toggle_group, index, state.current.*switches[index].option, ToggleNotify::never);
}

// Taken when the scale field is pressed, before typing changes anything. The whole set is copied,
// so Cancel also puts back switches changed since then.
void dxf_dialog_snapshot() {
    state.kept = state.current;
}

/// A second Cancel undoes the first.
void dxf_dialog_restore() {
    std::swap(state.kept, state.current);
    fill();
}

/// What is no scale changes nothing, and OK refuses it.
void scale_typed(const std::string& text) {
    const std::optional<double> scale = util_str_to_real(text);
    // Zero and negative numbers are refused as well as text that is no number: "0" and "-2" both
    // leave the current scale alone.
    state.scale_refused = !scale || *scale <= 0;
    if (state.scale_refused)
        state.refused_text = text;
    else
        state.current.dxf_unit_scale = *scale;
}

void accept() {
    // The dialog also gets events in the middle of a render, a save or another import.
    if (!command_is_enabled(Command::import_dxf))
        return win_beep();
    // Returning here leaves the dialog open with the refused text in place for correction.
    if (state.scale_refused)
        return err_show(Error::dxf_unit_invalid, state.refused_text);
    state.accepted = state.current;
    // The key must be formed exactly as in dxf_options_for, or the lookup there would miss these
    // options.
    state.by_drawing[state.source.beside(state.source.name)] = state.accepted;
    dxf_dialog_close();
    // The drawing is captured by value, since opening the dialog for another one replaces the
    // stored source.
    cad_import_and_show([source = state.source] { return dxf_import(source, state.accepted); });
}

void on_key(ToolWindow*, EvtCode key) {
    if (key == EVT_ENTER)
        accept();
    else if (key == EVT_ESCAPE)
        dxf_dialog_close();
    else
        app_key_handler(key);
}

/// With the values that are being edited, which so outlive a change of language.
void build() {
    const auto close = [](ToolWindow*) { dxf_dialog_close(); };
    // Reopening calls this function directly. Going through dxf_dialog_open would close the window
    // first and might start again from the accepted options.
    if (!dialog_open_window(window, {.close_me = close, .close = close, .reopen = [](WindowId) { build(); }}, on_key))
        return;
    // This also stores the scale field's widget, which fill and dxf_dialog_to_front use, so it has
    // to come before both.
    controls_build(window, {
                               {item_scale_caption, Control::label},
                               {item_scale,
                                Control::number_field,
                                {.keep = &state.scale_field,
                                 .max_length = scale_length_max,
                                 .on_text = scale_typed,
                                 .on_press = dxf_dialog_snapshot}},
                               {item_close, Control::button, {.action = dxf_dialog_close}},
                               {item_import, Control::button, {.action = accept}},
                           });
    // The callback receives the index as its value and finds the option through the table, so it
    // needs no captures.
    for (int index = 0; index < std::ssize(switches); ++index)
        toggle_add(toggle_group, index, window, switches[index].label_item, switches[index].check_item, std::nullopt,
                   [](int value, bool on) { state.current.*switches[value].option = on; });
    // Cancel leads here until dxf_dialog_close takes the diversion away again.
    palette_cancel_divert(dxf_dialog_restore);
    show_source();
    fill();
    dxf_dialog_to_front();
}

} // namespace

void dxf_dialog_open(const CadSource& source) {
    state.source = source;
    // Tested before the close below, after which the window would be gone in either case. With no
    // window, editing starts from the last accepted options; with one open, the edits stay and
    // only the drawing changes.
    if (!itf_window(window))
        state.current = state.kept = state.accepted;
    dxf_dialog_close();
    build();
}

void dxf_dialog_close() {
    if (!itf_window(window))
        return;
    // What build attached outside the window is detached before the window goes: the diverted
    // Cancel, then the toggles whose items lie in it.
    palette_cancel_divert(nullptr);
    toggle_remove(toggle_group, TOGGLE_ALL);
    dialog_close_window(window);
}

DxfOptions dxf_options_for(const CadSource& source) {
    const auto found = state.by_drawing.find(source.beside(source.name));
    // A drawing that has not been imported yet gets the last accepted options.
    return found != state.by_drawing.end() ? found->second : state.accepted;
}

void dxf_dialog_to_front() {
    if (!itf_window(window))
        return;
    win_to_front(itf_window(window));
    win_activate(itf_window(window));
    // The field is picked first so that the selection applies to its text.
    widget_list_pick(state.scale_field, 0);
    item_select_all();
}
