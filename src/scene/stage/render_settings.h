// scene/stage/render_settings.h: what a render to a file needs beyond the scene and the camera, and the three switches.
//
// The settings are saved with the scene; the render dialog and the job files work on copies of the record. The switches
// govern all shading: the user sets them for the preview, and a render to a file sets them from the settings.
#pragma once

#include <string>

/// In the order of the render dialog's list, and of the format-name tables of the image library.
enum class RenderFormat {
    bare_name, ///< A compressed Targa file whose name gets no extension.
    targa,
    targa_uncompressed,
    bmp
};

constexpr int render_size_max = 32000;
constexpr int render_antialias_max = 3;

struct RenderSettings {
    std::string output; ///< Empty stands for "image". A job leaves here the name of the file that it wrote.
    RenderFormat format = RenderFormat::targa;
    int antialias = 0;
    int width = 500, height = 400;
    bool render_raytracing = false;
    bool render_transparency = false;
    bool render_shadows = false;
    bool render_alpha = false; ///< Write the coverage byte into the file.
    int refrac = 6;            ///< The most transmissions on a ray path.
    int reflex = 1;            ///< The most reflections on a ray path.

    friend bool operator==(const RenderSettings&, const RenderSettings&) = default;
};

RenderSettings& render_settings();
RenderSettings render_settings_default();
void render_settings_reset();

/// Whether a finished render waits for the user; the keywords "wait" and "nowait" set it.
bool& render_wait();

/// `name` with the extension of `format` in place of any picture extension that it has.
[[nodiscard]] std::string render_name_set_extension(std::string name, RenderFormat format);

struct ShadingSwitches {
    bool switch_raytracing = false; ///< Reflection and refraction.
    bool switch_transparency = false;
    bool switch_shadows = false;

    friend bool operator==(const ShadingSwitches&, const ShadingSwitches&) = default;
};

inline ShadingSwitches& shading_switches() {
    static ShadingSwitches switches;
    return switches;
}

/// Turns all three off.
void shading_switches_reset();
