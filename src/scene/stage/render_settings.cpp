/*
 * Keeps the settings of a render to a file and the wait flag as function-local statics, created on
 * first use, and fits the extension of an output name to a format.
 */
#include "scene/stage/render_settings.h"

#include "foundation/text/strings.h"

#include <string_view>

namespace {

bool is_picture_extension(std::string_view extension) {
    const std::string lower = util_str_lower(extension);
    return lower == "tga" || lower == "bmp" || lower == "pct" || lower == "pict";
}

} // namespace

RenderSettings& render_settings() {
    static RenderSettings settings;
    return settings;
}

RenderSettings render_settings_default() {
    return {};
}

void render_settings_reset() {
    render_settings() = render_settings_default();
}

bool& render_wait() {
    static bool wait = true;
    return wait;
}

std::string render_name_set_extension(std::string name, RenderFormat format) {
    const std::size_t point = name.rfind('.');
    // Only a picture extension is cut, so for bmp "shot.TGA" becomes "shot.bmp" but "shot.v2"
    // becomes "shot.v2.bmp".
    if (point != std::string::npos && is_picture_extension(std::string_view(name).substr(point + 1)))
        name.erase(point);
    if (format == RenderFormat::bare_name)
        return name;
    return name + (format == RenderFormat::bmp ? ".bmp" : ".tga");
}

void shading_switches_reset() {
    shading_switches() = {};
}
