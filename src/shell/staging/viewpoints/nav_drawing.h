// shell/staging/viewpoints/nav_drawing.h: the scene as lines, quick enough to follow the mouse.
//
// All the lighting is done once, when the drawing is made, and kept as one colour for each triangle. A frame then
// costs one projection of each vertex and the plotting of the edges.
#pragma once

#include "foundation/colour.h"
#include "foundation/memory.h"
#include "scene/stage/viewpoints.h"
#include "shell/staging/plan/segments.h"

#include <vector>

enum class NavMode { boxes, wireframe };

constexpr Pixel nav_background = 0xDDDDDD;

class NavDrawing {
public:
    /// Lights the scene. A large one shows progress and serves events; what Esc leaves unlit is black.
    explicit NavDrawing(Size size);

    void draw(const Viewpoint& viewpoint, NavMode mode);

    Size size() const { return size_; }
    /// Top row first.
    std::span<const Pixel> pixels() const { return pixels_; }

private:
    struct Projection;

    void light_triangles();
    void draw_boxes(const Projection& projection);
    void draw_wireframe(const Projection& projection);
    void draw_line(CanvasPoint from, CanvasPoint to, Pixel colour);

    Size size_;
    MemVector<Pixel> pixels_;
    MemVector<Pixel> triangle_colour_;
    std::vector<Pixel> material_colour_;
    MemVector<std::optional<CanvasPoint>> points_; ///< Of every vertex; nothing for one behind the eye.
};
