/*
 * Keeps one set of interface tables for the whole program and answers look-ups on them. A name
 * becomes an index by a linear search; the index becomes a pointer or value later, with a range
 * check at that point. Queries for a look's size or pictures measure it first, which loads the
 * pictures. Pointers to entries lead into vectors, so they break when a table grows or is
 * replaced.
 */
#include "toolkit/interface/definitions.h"

#include "foundation/text/strings.h"

#include <algorithm>

namespace {

ItfDefinitions definitions;

template <class Definition>
Definition* at(std::vector<Definition>& table, int index) {
    return index >= 0 && index < std::ssize(table) ? &table[index] : nullptr;
}

template <class Definition>
int index_of(const std::vector<Definition>& table, std::string_view name) {
    // Of two entries with the same name the first is found; a later duplicate can be reached by
    // index alone.
    const auto found =
        std::ranges::find_if(table, [&](const auto& entry) { return util_str_iequal(entry.name, name); });
    return found == table.end() || util_is_null_name(name) ? itf_none : static_cast<int>(found - table.begin());
}

/// The look is fetched twice: a picture that fails to load is reported, and the interface may be read again meanwhile.
const ItfWidget* measured_look(int index) {
    // A failed measurement is not passed on: the look is still returned, with its size at -1.
    if (ItfWidget* look = itf_widget_get(index))
        itf_widget_measure(*look);
    return itf_widget_get(index);
}

// A negative colour field means that the picture has no such colour.
OptionalColour colour_of(const SimageRef& picture, int Simage::*member) {
    return picture && *picture.*member >= 0 ? OptionalColour(*picture.*member) : std::nullopt;
}

} // namespace

ItfDefinitions& itf_definitions() {
    return definitions;
}

const FontMetrics* itf_font_metrics(int index) {
    const ItfFont* font = at(definitions.fonts, index);
    return font ? font->metrics : nullptr;
}

const ItfStyle* itf_style_get(int index) {
    return at(definitions.styles, index);
}

const ItfCadre* itf_cadre_get(int index) {
    return at(definitions.cadres, index);
}

ItfWidget* itf_widget_get(int index) {
    return at(definitions.widgets, index);
}

int itf_colour_index(std::string_view name) {
    return index_of(definitions.colours, name);
}

int itf_font_index(std::string_view name) {
    return index_of(definitions.fonts, name);
}

int itf_style_index(std::string_view name) {
    return index_of(definitions.styles, name);
}

int itf_cadre_index(std::string_view name) {
    return index_of(definitions.cadres, name);
}

int itf_widget_index(std::string_view name) {
    return index_of(definitions.widgets, name);
}

// Loads the three pictures before it writes anything, so a failure leaves the look unmeasured and
// the next query tries again. The size is the larger of each dimension: a normal picture of 20 by
// 10 and a pressed one of 18 by 12 give 20 by 12. The thumb must load but does not count towards
// the size.
bool itf_widget_measure(ItfWidget& look) {
    if (look.measured)
        return true;
    for (const SimageRef& picture : {look.normal, look.pressed, look.thumb})
        if (picture && !simage_load(picture))
            return false;
    for (const SimageRef& face : {look.normal, look.pressed})
        if (face)
            look.size = {std::max(look.size.width, face->size.width), std::max(look.size.height, face->size.height)};
    look.measured = true;
    return true;
}

std::optional<Size> itf_widget_size(int look) {
    const ItfWidget* widget = measured_look(look);
    return widget ? std::optional(widget->size) : std::nullopt;
}

// The inset comes from the interface file, so no picture is loaded for it.
std::optional<int> itf_widget_inset(int look) {
    const ItfWidget* widget = itf_widget_get(look);
    return widget ? std::optional(widget->inset) : std::nullopt;
}

SimageRef itf_widget_image(int look, ImageSlot slot) {
    const ItfWidget* widget = measured_look(look);
    if (!widget)
        return nullptr;
    return slot == ImageSlot::normal ? widget->normal : slot == ImageSlot::pressed ? widget->pressed : widget->thumb;
}

Picture* itf_widget_pixels(int look, ImageSlot slot) {
    return simage_pixels(itf_widget_image(look, slot));
}

OptionalColour itf_widget_replace_colour(int look, ImageSlot slot) {
    return colour_of(itf_widget_image(look, slot), &Simage::replace_colour);
}

OptionalColour itf_widget_key_colour(int look, ImageSlot slot) {
    return colour_of(itf_widget_image(look, slot), &Simage::key_colour);
}
