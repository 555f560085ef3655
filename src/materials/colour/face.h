// materials/colour/face.h: the part of the colour picker that differs from kind to kind. For this folder only.
//
// A face owns no state that outlasts it and knows nothing of the host's callback: it moves its controls to a colour,
// and hands what the user chooses to picker_choose. That may close the picker and so end the face, which is why it is
// the last thing that a control's action does.
#pragma once

#include "foundation/colour.h"
#include "toolkit/widgets/widget.h"
#include "toolkit/window_ids.h"

#include <memory>
#include <string_view>
#include <vector>

struct CustomPicker;

class PickerFace {
public:
    virtual ~PickerFace() = default;

    /// Tells nobody. False when the controls stood there already.
    virtual bool show(RgbColour colour) = 0;
    /// The colour that the controls stand for.
    virtual RgbColour read() const = 0;
};

/// Where a face is built.
struct PickerSite {
    WindowId window = WindowId::none;
    Rect area;
    std::vector<Widget> controls; ///< destroyed when the picker closes

    /// Shows a control and takes charge of it.
    Widget adopt(Widget control);
    /// These make a shown control from a look of the interface file. A slider runs from 0 to 1.
    Widget add_slider(int item, std::string_view look, Rect box);
    Widget add_pad(int item, std::string_view look, Rect box, WidgetType type);

    Rect centred(Size size) const {
        return rect_at({area.x + (area.width - size.width) / 2, area.y + (area.height - size.height) / 2}, size);
    }
};

/// Nothing when the look is undefined or lacks a picture.
std::optional<Size> picker_look_size(std::string_view look);

/// Each gives null when the interface file lacks one of its looks.
std::unique_ptr<PickerFace> picker_face_rgb(PickerSite& site);
std::unique_ptr<PickerFace> picker_face_cmy(PickerSite& site);
std::unique_ptr<PickerFace> picker_face_disc(PickerSite& site);
std::unique_ptr<PickerFace> picker_face_image(PickerSite& site);
std::unique_ptr<PickerFace> picker_face_swatches(PickerSite& site);
std::unique_ptr<PickerFace> custom_picker_view(PickerSite& site, std::shared_ptr<const CustomPicker> picker);

/// The user has chosen a colour. Notify::changed keeps quiet about the one that is held already.
void picker_choose(RgbColour colour, Notify notify = Notify::changed);

/// A cross pad that is cut into equal cells, numbered row by row from the top, and whose marker rests on their middles.
class CellPad {
public:
    /// The marker is hidden while the button is down.
    CellPad(Widget pad, int columns, int rows, Size cell);

    Widget widget() const { return pad; }
    int cell_at_marker() const;
    /// Moves the marker to a cell, or hides it. False when it was there already.
    bool mark(std::optional<int> index);

private:
    Widget pad;
    int columns, rows;
    Size cell;
    std::optional<int> marked;
};
