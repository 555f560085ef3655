// scene/hooks.h: the events that the scene raises for the layers above it.
//
// The shell fills the table at start-up. The defaults do nothing, so scenes can be read, edited and written without a
// renderer or a window.
#pragma once

#include <string_view>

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

    /// A shader document is about to be freed.
    void (*on_shader_doc_freed)(ShaderDoc& doc) = [](ShaderDoc&) {};
};

inline SceneHooks& scene_hooks() {
    static SceneHooks hooks;
    return hooks;
}
