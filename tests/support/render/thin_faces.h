// support/render/thin_faces.h: scenes of faces far thinner than a pixel, and what a picture of them must show.
//
// What the centre of each pixel shows is found without the renderer: its ray is tested against every triangle in
// double precision, on a plane and edges worked out from the vertices, and so is the ray from a point of the ground to
// the light. A picture that loses a thin face, or the thin shadow of one, differs from it there. Light through glass
// takes the product of the panes' transparencies, and what it shows is read from that colour.
#pragma once

#include "support/render/scene_builder.h"

#include <array>
#include <span>
#include <vector>

enum class Seen : std::uint8_t { sky, sliver, ground, shadow, tinted };

/// A picture's size that suits the preview too.
constexpr int thin_picture_width = 320, thin_picture_height = 176;

/// Across the view of the default camera, over a lit ground: one sliver `width` centimetres wide and 37 m long.
void thin_sliver(SceneBuilder& scene, double width);

/// Before the default camera: slivers `width` centimetres wide and metres long, lying every way, a few over a lit
/// ground.
void thin_slivers(SceneBuilder& scene, int count, double width);

/// A lit ground, and above and behind the eye, out of its sight, slivers that throw shadows thinner than a pixel on it.
void thin_shadows(SceneBuilder& scene, int count, double width);

/// The same slivers of clear green glass, whose shadows are tinted.
void thin_glass_shadows(SceneBuilder& scene, int count, double width);

/// A pane of clear green glass high over a lit ground, and below it slivers of dark glass, whose shadows in the pane's
/// tinted one are tinted by both.
void thin_glass_under_pane(SceneBuilder& scene, int count, double width);

/// What the centre of each pixel shows, top row first.
std::vector<Seen> seen_by_reference(int width = thin_picture_width, int height = thin_picture_height);

/// What a pixel of one of these scenes shows, by its colour.
Seen seen_in(RgbColour colour);
std::vector<Seen> seen_in(const Picture& picture);

/// Slivers, and the shadows of faces, tinted or not: what a thin face shows.
constexpr std::array<Seen, 3> thin_kinds{Seen::sliver, Seen::shadow, Seen::tinted};

/// For EXPECT_TRUE: the reference shows pixels of the thin kinds, and neither the number of pixels of each, nor of
/// those that differ from the reference, is off by more than 3 % of them.
testing::AssertionResult seen_as_reference(const std::vector<Seen>& actual, const std::vector<Seen>& reference,
                                           std::span<const Seen> kinds = thin_kinds);
