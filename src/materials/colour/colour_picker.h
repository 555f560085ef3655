// materials/colour/colour_picker.h: the one colour picker, which any palette can embed in its window.
//
// The host's description reserves a rectangle for it and has the items of its number fields and its kind button. A
// palette with colour rows only names the host, and the rows do the rest:
//
//     colour_picker_host(window);
//     colour_picker_use_custom(false);
//     colour_rows_init(window, ...);
//
// Any other goes on with colour_picker_open, colour_picker_callback and colour_picker_set(colour, Notify::never), and
// calls colour_picker_close before its window closes. The picker holds the exact colour last set or chosen, so the
// coarseness of its controls never alters a colour that the user has not touched.
#pragma once

#include "foundation/colour.h"
#include "toolkit/widgets/widget.h"
#include "toolkit/window_ids.h"

#include <functional>
#include <optional>
#include <vector>

/// The numbers are those of the option keyword "picker_mode".
enum class PickerKind { rgb_sliders, hsv_disc, cmy_sliders, image, swatches };

/// The items of a host's description.
constexpr int picker_item_area = 9000;
constexpr int picker_item_fields = 9001; ///< its three texts follow it
constexpr int picker_item_labels = 9005; ///< likewise
constexpr int picker_item_kind_button = 9009;

/// These three take effect at the next opening.
void colour_picker_host(WindowId window);
/// Shows the current custom picker in place of a kind.
void colour_picker_use_custom(bool on);
/// False, with the kind unchanged, for a number that is no PickerKind.
bool colour_picker_mode(int kind);

PickerKind colour_picker_kind();

/// The one function that hears of changes; it outlasts closing. May be empty.
void colour_picker_callback(std::function<void(RgbColour)> callback);

/// Nothing when it is open already, when the host is closed or when it has no rectangle for the picker.
void colour_picker_open();
void colour_picker_close();
bool colour_picker_is_open();
/// Greys all of it, or gives it back, until it closes; it opens enabled.
void colour_picker_enable(bool on);

/// Shows a colour. Notify::changed reports it when a control had to move. False when the picker is closed.
bool colour_picker_set(RgbColour colour, Notify notify);
/// The held colour, else the one that the controls show; nothing when the picker is closed.
std::optional<RgbColour> colour_picker_get();

/// Writes the user's swatches, if they have changed. A failure is reported, and they then still count as changed.
void picker_palette_save();
/// The swatches of the palette file, up to its first fault.
std::vector<Pixel> picker_palette_read(std::size_t most);
