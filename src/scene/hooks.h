// scene/hooks.h: what the scene asks of the layers above it.
//
// The shell fills the table at start-up. The defaults do nothing, so scenes can be read, edited and written without a
// renderer or a window.
#pragma once

#include "scene/geometry/face_hit.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct CustomPicker;
struct PropNode;
struct ShaderDoc;

struct SceneHooks {
    /// Marks for re-shading the pixels that the open palette affects.
    void (*palette_changed)() = [] {};
    /// The current material's pixels must find anew which materials they depend on.
    void (*reshade_retrack_current)() = [] {};
    /// The current material's pixels need their normals and texture coordinates again.
    void (*reshade_remap_current)() = [] {};
    /// Smoothed vertex normals that were kept are out of date.
    void (*normal_cache_reset)() = [] {};
    /// Faces were added: the acceleration structure must be rebuilt before the next ray, with its settings kept.
    void (*faces_changed)() = [] {};
    /// What a hit record of the preview saw; nothing when there is no record of that index.
    std::optional<FaceHit> (*picked_hit)(int record) = [](int) { return std::optional<FaceHit>(); };
    /// Shows the scene's name on the preview window.
    void (*preview_window_title)(std::string_view name) = [](std::string_view) {};

    /// The node of the current material that the node-tree view has selected.
    PropNode* (*medit_tree_selected)() = []() -> PropNode* { return nullptr; };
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

    /// Imports a CAD file of the document folder, or asks for its options. `still_pending` more files follow it.
    void (*cad_import)(int still_pending, const std::string& name) = [](int, const std::string&) {};
};

inline SceneHooks& scene_hooks() {
    static SceneHooks hooks;
    return hooks;
}
