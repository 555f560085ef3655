/*
 * Edits a copy of the render settings in a palette window and hands it to a callback on OK. The
 * scene's own settings and those of an option file share this path: start_editing fills the
 * working copy and stores the callback, show_window builds the controls and fills them from that
 * copy, and the control callbacks write each change back into it. A second copy, taken before a
 * field or list is used, lets render_dialog_cancel go back. The state outlives the window, so the
 * window can be rebuilt in the middle of an edit.
 */
#include "shell/rendering/render_dialog.h"

#include "foundation/errors.h"
#include "foundation/messages.h"
#include "foundation/text/strings.h"
#include "materials/library/browser.h"
#include "scene/files/tree_text.h"
#include "scene/modified.h"
#include "toolkit/controls/popup_list.h"
#include "toolkit/controls/toggles.h"
#include "toolkit/widgets/text/editing.h"
#include "workbench/palette/controls.h"
#include "workbench/palette/palette_window.h"
#include "workbench/view/tools.h"

#include <algorithm>

namespace {

constexpr WindowId window = WindowId::render_dialog;

/// The label of a control is the item after it.
constexpr int item_name = 10, item_preset = 20, item_width = 30, item_height = 40, item_antialias = 50,
              item_format = 60, item_aspect_lock = 70, item_cancel = 120, item_ok = 130, item_list_style = 1000;
constexpr int name_characters = 26, size_digits = 5;

/// A check box has the number of its item as its value.
constexpr int toggle_group = 7000;

// Ties a check box to its setting: fill reads through the member pointer and the callback made in
// build writes through it. A further switch needs a row in the table and an item number whose
// successor is free for the label.
struct SwitchEntry {
    int item;
    bool RenderSettings::*setting;
};

constexpr SwitchEntry switch_table[] = {
    {80, &RenderSettings::render_raytracing},
    {90, &RenderSettings::render_transparency},
    {100, &RenderSettings::render_shadows},
    {110, &RenderSettings::render_alpha},
};

/// A button that shows one entry of a list of messages, and pops the list up.
struct ListButton {
    MessageGroup group;
    Widget button = {};
    int entry = 0;

    int count() const { return static_cast<int>(msg_group(group).size()); }

    // An index outside the group is still stored in entry, but the button then shows an empty
    // text. With six messages, 0 to 5 have a text.
    void show(int index) {
        entry = index;
        control_set_text(button, index >= 0 && index < count() ? msg_group(group)[index] : "");
    }

    /// True when the user has chosen an entry, which is then the one shown.
    bool choose() {
        // Taken before the list opens, so that render_dialog_cancel returns to the settings from
        // before the choice.
        render_dialog_snapshot();
        // A copy, since a change of language while the list is up replaces the group.
        const std::vector<std::string> names(msg_group(group).begin(), msg_group(group).end());
        const int chosen = list_picker(window, item_list_style, names, {}, entry);
        // The button is tested after the list has closed, since events served meanwhile can have
        // taken it away. A negative result leaves the entry as it was.
        if (chosen < 0 || !button)
            return false;
        show(chosen);
        return true;
    }
};

// The controls keep pointers into this object and their callbacks take no context, so there is one
// edit at a time. Outside its refused fields, the window shows what working holds.
struct {
    RenderSettings working, previous;
    std::string file_name; ///< Empty for the scene's own settings.
    std::function<void(const RenderSettings&)> on_accept;

    bool aspect_locked = false;
    // The proportions that the lock keeps. Typing does not change them, so rounding in one side
    // cannot build up from digit to digit.
    Size aspect{1, 1};

    Widget name, width, height;
    /// A side whose field shows what is no size: OK refuses it.
    bool width_refused = false, height_refused = false;
    ListButton preset{MessageGroup::size_presets}, antialias{MessageGroup::antialiasing_levels},
        format{MessageGroup::output_formats};
} state;

/// The first two runs of digits in a preset's text.
std::optional<Size> render_size_preset_parse(int preset) {
    // For the text "1024 x 768" the first pass takes 1024 and leaves " x 768", and the second
    // skips three characters and takes 768. A number beyond the limits is clamped, not refused.
    constexpr std::string_view digits = "0123456789";
    const auto presets = msg_group(MessageGroup::size_presets);
    std::string_view text = preset < std::ssize(presets) ? presets[preset] : std::string_view();
    Size size;
    for (int* side : {&size.width, &size.height}) {
        // With no digit left, the search gives npos, and remove_prefix must not go past the end.
        // The minimum turns it into the length of the rest.
        text.remove_prefix(std::min(text.find_first_of(digits), text.size()));
        const std::string_view number = text.substr(0, text.find_first_not_of(digits));
        const std::optional<int> value = util_str_to_int(number);
        if (!value)
            return std::nullopt;
        *side = std::clamp(*value, 1, render_size_max);
        text.remove_prefix(number.size());
    }
    return size;
}

Size working_size() {
    return {state.working.width, state.working.height};
}

/// The last entry stands for every size that has no preset.
void show_preset() {
    // A preset that yields no size compares unequal and is passed over. The loop stops before the
    // last entry without parsing it, so that entry is what remains when nothing matches.
    int preset = 0;
    while (preset < state.preset.count() - 1 && render_size_preset_parse(preset) != working_size())
        ++preset;
    state.preset.show(preset);
}

// A value written by the program replaces whatever was typed, so the refusal of that field is
// lifted with it. The field must be one of the two sizes, as any other would count as the height.
void show_number(Widget field, int value) {
    control_set_text(field, std::to_string(value));
    (field == state.width ? state.width_refused : state.height_refused) = false;
}

// Also makes the current size the proportions to be kept. The toggles are set without notifying,
// because their callbacks would write back into the working copy that is being shown.
void fill() {
    const PaletteFilling filling;
    const RenderSettings& working = state.working;
    state.aspect = working_size();
    control_set_text(state.name, working.output);
    show_number(state.width, working.width);
    show_number(state.height, working.height);
    show_preset();
    // Level 0 is entry 0, level 1 is entry 2 and level 2 is entry 3. Entry 1 is skipped here, and
    // choose_antialias has to match this numbering.
    state.antialias.show(working.antialias == 0 ? 0 : working.antialias + 1);
    state.format.show(static_cast<int>(working.format));
    toggle_set(toggle_group, item_aspect_lock, state.aspect_locked, ToggleNotify::never);
    for (const SwitchEntry& entry : switch_table)
        toggle_set(toggle_group, entry.item, working.*entry.setting, ToggleNotify::never);
}

/// One of the two sides of the picture, and its share of the proportions.
struct Side {
    int& pixels;
    int& share;
    Widget field;
    bool& refused;
};

/// What is no size stays in the field as typed, and changes nothing: it is usually what remains of a number whose
/// first digit is being replaced.
void side_typed(const std::string& text, const Side& side, const Side& other) {
    const std::optional<int> typed = util_str_to_int(text);
    side.refused = !typed || *typed < 1 || *typed > render_size_max;
    if (side.refused)
        return;
    side.pixels = *typed;
    if (state.aspect_locked) {
        // With proportions of 800 to 600, typing 400 as the width gives 400 * 600 / 800 = 300. On
        // the way, the digits 4 and 40 give 3 and 30. A width of 1 would give 0, which is raised
        // to 1.
        other.pixels = std::clamp(side.pixels * other.share / side.share, 1, render_size_max);
        show_number(other.field, other.pixels);
    }
    show_preset();
}

Side width_side() {
    return {state.working.width, state.aspect.width, state.width, state.width_refused};
}

Side height_side() {
    return {state.working.height, state.aspect.height, state.height, state.height_refused};
}

void width_typed(const std::string& text) {
    side_typed(text, width_side(), height_side());
}

void height_typed(const std::string& text) {
    side_typed(text, height_side(), width_side());
}

/// An option file cannot hold a double quote in a name, and would refuse to save the scene for it.
void name_typed(const std::string& text) {
    state.working.output = text_make_quotable(text);
}

// The proportions are those of the moment of the click, so unlocking, typing a new size and
// locking again adopts that size.
void aspect_lock_toggled(int, bool on) {
    state.aspect_locked = on;
    state.aspect = working_size();
}

void choose_preset() {
    const std::optional<Size> size =
        state.preset.choose() ? render_size_preset_parse(state.preset.entry) : std::nullopt;
    // An entry without two numbers leaves the size alone, although the button now shows that
    // entry.
    if (!size)
        return;
    show_number(state.width, state.working.width = size->width);
    show_number(state.height, state.working.height = size->height);
    // Comes after both sides are stored, because aspect_lock_toggled takes the proportions from
    // the working size. Notifying even when the lock is already on is what replaces the old
    // proportions by those of the preset.
    toggle_set(toggle_group, item_aspect_lock, true, ToggleNotify::always);
}

void choose_antialias() {
    if (!state.antialias.choose())
        return;
    const int entry = state.antialias.entry;
    // Entries 0 and 1 stand for themselves and later ones are one lower, so 1 and 2 both give
    // level 1 and 3 gives level 2. The maximum caps the rest.
    state.working.antialias = std::min(entry <= 1 ? entry : entry - 1, render_antialias_max);
}

void choose_format() {
    if (!state.format.choose())
        return;
    RenderSettings& working = state.working;
    // An entry beyond bmp is taken as bmp. The extension is then set from the stored format, so
    // that name and format agree.
    working.format = std::min(static_cast<RenderFormat>(state.format.entry), RenderFormat::bmp);
    working.output = render_name_set_extension(working.output, working.format);
    control_set_text(state.name, working.output);
}

// A refused field still has its last valid number in the working copy, so without this test OK
// would accept a size that is not the one on screen.
void accept() {
    if (state.width_refused || state.height_refused)
        return err_show(Error::picture_size_out_of_range, render_size_max);
    // Both are copied out before the dialog is left. A callback that starts another edit replaces
    // state.on_accept, which must not be the function object that is still running.
    const auto on_accept = state.on_accept;
    const RenderSettings accepted = state.working;
    tool_leave();
    on_accept(accepted);
}

void on_key(ToolWindow* active, EvtCode key) {
    // A field would take Enter for itself.
    if (key == EVT_ENTER)
        accept();
    else
        app_key_callback_esc(active, key);
}

void build() {
    for (const int item : {item_name, item_preset, item_width, item_height, item_antialias, item_format})
        control_build(window, {item + 1, Control::label});
    const auto field = [](Widget& keep, int characters, void (*typed)(const std::string&)) {
        return ControlOptions{
            .keep = &keep, .max_length = characters + 1, .on_text = typed, .on_press = render_dialog_snapshot};
    };
    controls_build(
        window,
        {
            {item_name, Control::text_field, field(state.name, name_characters, name_typed)},
            {item_width, Control::number_field, field(state.width, size_digits, width_typed)},
            {item_height, Control::number_field, field(state.height, size_digits, height_typed)},
            {item_preset, Control::list_button, {.keep = &state.preset.button, .action = choose_preset}},
            {item_antialias, Control::list_button, {.keep = &state.antialias.button, .action = choose_antialias}},
            {item_format, Control::list_button, {.keep = &state.format.button, .action = choose_format}},
            {item_cancel, Control::button, {.action = tool_leave}},
            {item_ok, Control::button, {.action = accept}},
        });

    const auto add_check_box = [](int item, ToggleCallback toggled) {
        toggle_add(toggle_group, item, window, item + 1, item, std::nullopt, std::move(toggled));
    };
    add_check_box(item_aspect_lock, aspect_lock_toggled);
    // The callback keeps a reference to its row, which stays valid after the loop because the
    // table has static storage.
    for (const SwitchEntry& entry : switch_table)
        add_check_box(entry.item, [&entry](int, bool on) { state.working.*entry.setting = on; });
}

/// Shows the working copy. A new language or interface file also comes here, so that the edit goes on.
void show_window(WindowId = window) {
    // When the palette is already open, the controls are kept and only title and contents are
    // renewed. If it cannot be opened, nothing is filled, since there are no controls.
    if (palette_state() != PaletteId::render_dialog) {
        if (!palette_window_open({.id = PaletteId::render_dialog, .window = window, .keys = on_key}))
            return;
        browser_suspend();
        itf_set_reopen(window, show_window);
        build();
    }
    const std::optional<Msg> title = itf_find(window)->title;
    if (title && !state.file_name.empty())
        win_set_title(itf_window(window), msg_text(*title) + ": " + state.file_name);
    fill();
    widget_list_focus_edge(state.name, ListEdge::first);
    item_select_all();
}

void start_editing(RenderSettings settings, const std::string& file_name,
                   std::function<void(const RenderSettings&)> on_accept) {
    // An empty name becomes "image" before the extension is set, so the field starts with a
    // complete file name.
    settings.output = render_name_set_extension(settings.output.empty() ? "image" : settings.output, settings.format);
    // Both copies start equal, so a cancel before the first change alters nothing.
    state.previous = state.working = settings;
    state.file_name = file_name;
    state.on_accept = std::move(on_accept);
    show_window();
}

} // namespace

void render_dialog_open() {
    // Without this return, a second call would overwrite the working copy and lose the edit in
    // progress.
    if (palette_state() == PaletteId::render_dialog)
        return;
    start_editing(render_settings(), "", [](const RenderSettings& accepted) {
        render_settings() = accepted;
        scene_modified() = true;
    });
}

// Undoes what show_window and build set up: the toggles of the group, the window, and the
// suspension of the browser.
void render_dialog_close() {
    toggle_remove(toggle_group, TOGGLE_ALL);
    palette_window_close(window);
    browser_resume();
}

void render_dialog_snapshot() {
    state.previous = state.working;
}

// Swapping instead of copying keeps the abandoned values in previous. This steps back within the
// open dialog, whereas the dialog's own cancel button leaves the tool.
void render_dialog_cancel() {
    std::swap(state.working, state.previous);
    fill();
}

void render_dialog_edit(const RenderSettings& settings, const std::string& file_name,
                        std::function<void(const RenderSettings&)> on_accept) {
    // The tool is selected first, and only then are the file's settings and callback put into
    // state. If the selection is refused, the callback is dropped without being called.
    if (tool_select(ViewTool::render_dialog))
        start_editing(settings, file_name, std::move(on_accept));
}
