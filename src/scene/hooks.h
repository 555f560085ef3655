// scene/hooks.h: what the scene asks of the layers above it.
//
// The shell fills the table at start-up. The defaults do nothing, so scenes can be read, edited and written without a
// renderer or a window.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct CustomPicker;
struct ShaderDoc;

/// What an edit changed, as bits of `on_scene_changed`. All but the last two are of the current material.
constexpr int CHANGED_LOOK = 0x1;    ///< how it looks, or how the subject of the open palette looks
constexpr int CHANGED_MAPPING = 0x2; ///< where its images fall, or how its bumps bend the normals
constexpr int CHANGED_RAYS = 0x4;    ///< whether its surface spawns rays, so which materials its pixels see
constexpr int CHANGED_NORMALS = 0x8; ///< the smoothed normals of the vertices
constexpr int CHANGED_FACES = 0x10;  ///< the faces: some were added

struct SceneHooks {
    /// The scene has changed: `what` holds the `CHANGED_` bits of what the edit touched.
    void (*on_scene_changed)(int what) = [](int) {};
    /// The scene has a new name: that of its first database when it is read, or the one it is saved under.
    void (*on_scene_named)(std::string_view name) = [](std::string_view) {};

    /// The document is about to be freed: closes the shader panel if it shows it.
    void (*shader_panel_close_doc)(ShaderDoc& doc) = [](ShaderDoc&) {};
    /// The colour picker that comes with a shader of the current folder; null when it has none.
    std::shared_ptr<CustomPicker> (*custom_picker_read)(std::string_view shader_file) = [](std::string_view) {
        return std::shared_ptr<CustomPicker>();
    };
    /// Whether one of the picker's cells offers this texture file.
    bool (*custom_picker_has_image)(const CustomPicker& picker, std::string_view image) =
        [](const CustomPicker&, std::string_view) { return false; };
    /// The catalogue's name for a shader file, in the current language. Loads the catalogue when needed.
    std::optional<std::string> (*catalogue_title)(std::string_view shader_file) = [](std::string_view) {
        return std::optional<std::string>();
    };
};

inline SceneHooks& scene_hooks() {
    static SceneHooks hooks;
    return hooks;
}
