// toolkit/interface/definitions.h: the named colours, fonts, text styles, frame styles and widget looks.
//
// They come from the interface file and last until it is read again. Items refer to them by index, `itf_none` being
// none; a look-up with an index that is out of range gives null or nothing. Names match in any case.
#pragma once

#include "foundation/colour.h"
#include "system/geometry.h"
#include "toolkit/interface/simage.h"
#include "toolkit/widgets/widget.h"
#include "toolkit/window/drawing.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr int itf_none = -1;

struct ItfColor {
    std::string name;
    Pixel value = 0;
};

struct ItfFont {
    std::string name;
    const FontMetrics* metrics = nullptr;
};

struct StyleColours {
    Pixel text = 0, background = 0;
    Pixel highlighted_text = 0, highlighted_background = 0;
    Pixel disabled_text = 0, disabled_background = 0;
};

struct ItfStyle {
    std::string name;
    StyleColours colours;
    TextAlign align = TextAlign::centre;
    const FontMetrics* font = nullptr;
};

/// A frame style.
struct ItfCadre {
    std::string name;
    BevelColours bevel;
    Pixel fill = 0;
};

/// A widget look: the pictures of a control's states.
struct ItfWidget {
    std::string name;
    Size size{-1, -1}; ///< -1 until it is measured.
    SimageRef normal, pressed, thumb;
    int inset = 0;
    bool measured = false;
    std::string text;
};

struct ItfDefinitions {
    std::string name; ///< Of the interface; informative.
    std::vector<ItfColor> colours;
    std::vector<ItfFont> fonts;
    std::vector<ItfStyle> styles;
    std::vector<ItfCadre> cadres;
    std::vector<ItfWidget> widgets;
};

ItfDefinitions& itf_definitions();

const FontMetrics* itf_font_metrics(int index);
const ItfStyle* itf_style_get(int index);
const ItfCadre* itf_cadre_get(int index);
ItfWidget* itf_widget_get(int index);

/// `itf_none` for a name that is undefined, empty, "NULL" or "NIL".
int itf_colour_index(std::string_view name);
int itf_font_index(std::string_view name);
int itf_style_index(std::string_view name);
int itf_cadre_index(std::string_view name);
int itf_widget_index(std::string_view name);

/// Gives the look the size that covers its normal and pressed pictures. False when one of its pictures cannot be
/// loaded.
bool itf_widget_measure(ItfWidget& look);

/// Measures the look first; the size stays -1 where that fails.
std::optional<Size> itf_widget_size(int look);
std::optional<int> itf_widget_inset(int look);
SimageRef itf_widget_image(int look, ImageSlot slot);
/// Null without a picture, or for one that keeps no pixels.
Picture* itf_widget_pixels(int look, ImageSlot slot);
OptionalColour itf_widget_replace_colour(int look, ImageSlot slot);
OptionalColour itf_widget_key_colour(int look, ImageSlot slot);
