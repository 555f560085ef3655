// toolkit/controls/toggles.h: check boxes and radio buttons, gathered in numbered groups.
//
// An option is a check button with a label, known by its group and a value. The palette picks the group numbers,
// hears of every change through one callback, and removes its groups when it closes; options whose window has
// closed are forgotten by themselves. No callback runs while the program itself fills the controls (toggles_quiet).
#pragma once

#include "foundation/message_ids.h"
#include "toolkit/widgets/widget.h"
#include "toolkit/window_ids.h"

constexpr int MAX_TOGGLES = 15;
/// As a value: every option of the group.
constexpr int TOGGLE_ALL = -1;

using ToggleCallback = std::function<void(int value, bool on)>;

/// When switching an option on calls its callback. Switching one off never does.
enum class ToggleNotify : std::uint8_t {
    never = 0,
    always = 1, ///< also when it was on already
    changed = 2,
};

/// Set while the program puts values into the options, which are then not taken for the user's: no callback runs.
bool& toggles_quiet();

void toggle_init();
/// A negative item is left out; without a message the label shows its item's. More than MAX_TOGGLES options are fatal.
void toggle_add(int group, int value, WindowId window, int label_item, int check_item, std::optional<Msg> label,
                ToggleCallback callback);
/// Makes radio buttons of the options added so far.
void toggle_group_exclusive(int group);
void toggle_set(int group, int value, bool on, ToggleNotify notify);
void toggle_enable(int group, int value, bool on);
void toggle_remove(int group, int value);
