// materials/colour/colour_rows.h: a short list of named colours that share one colour picker and one slider.
//
// Each row is a swatch and a label. Selecting a row opens the colour picker on its colour and, when the row carries
// a number too, hands it the shared slider, number field and caption. There is one block at a time. A palette calls
// colour_rows_init, adds the rows and their ranges, sets the callbacks, colours and values, and selects a row.
// No callback runs while a palette fills its controls, and rows that do not exist are ignored.
#pragma once

#include "toolkit/controls/item_controls.h"

#include <string>

constexpr int COLOUR_ROWS_MAX = 10;

/// The number that goes with a row's colour. It is never negative.
struct ColourRowRange {
    std::string caption;
    double minimum = 0, maximum = 1;
    double default_value = 0;       ///< the slider snaps to it, and a double click on the field returns to it
    bool logarithmic = false;       ///< the slider runs over log10(value + 1)
    bool automatic_maximum = false; ///< setting a value moves the maximum to the next power of ten
};

/// The three items may be negative when no row has a number.
void colour_rows_init(WindowId window, int slider_item, int caption_item, int field_item);
void colour_rows_add(int swatch_item, int label_item, ItemText label);
void colour_rows_set_range(int row, const ColourRowRange& range);
/// Destroys the controls, closes the picker and forgets the callbacks.
void colour_rows_close();

void colour_rows_on_colour(std::function<void(int row, RgbColour colour)> callback);
void colour_rows_on_value(std::function<void(int row, double value)> callback);
/// After a row has become the current one.
void colour_rows_on_row(std::function<void(int row)> callback);

/// The current row's colour goes through the picker, which reports it like any other change.
void colour_rows_set_colour(int row, RgbColour colour);
void colour_rows_set_current_colour(RgbColour colour);
std::optional<RgbColour> colour_rows_colour(int row);
/// The current row's value goes through the slider, which reports it when it differs.
void colour_rows_set_value(int row, double value);

/// Greys the rows, their slider and the colour picker, or gives them back; rows that are added later follow.
void colour_rows_enable(bool on);

/// A number outside 0..COLOUR_ROWS_MAX - 1 selects the first row unless one is current.
void colour_rows_select(int row);
/// -1 for none.
int colour_rows_current();
