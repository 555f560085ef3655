/*
 * Scenes with faces thinner than a pixel are built here, together with a slow reference that tells
 * what each pixel should show. seen_by_reference casts one ray per pixel against every triangle,
 * with no octree, and follows ground hits on to the light. A rendered picture is reduced to the
 * same kinds by seen_in, from its colours, and seen_as_reference compares the two lists. The scene
 * functions expect a fresh builder, and the colours, the light position and the thresholds in
 * seen_in depend on each other.
 */
#include "support/render/thin_faces.h"

#include "render/shade/colour_math.h"
#include "render/trace/ray.h"
#include "scene/geometry/geometry.h"
#include "scene/material/prop_node.h"
#include "scene/stage/camera.h"
#include "scene/stage/view.h"

#include <cmath>
#include <optional>
#include <random>
#include <sstream>

namespace {

// The colours of slivers, glass and ground are chosen far enough apart for the thresholds in
// seen_in; check those when changing one.
constexpr RgbColour sliver_glow{250, 30, 30};
/// Light through the clear glass is green, and through the dark glass as dark as a shadow, behind the clear or not.
constexpr RgbColour clear_glass{40, 230, 40}, dark_glass{30, 70, 30};
constexpr RgbColour ground_colour{200, 200, 200};
constexpr Vec3 light_position{300, 4000, -1500};
/// Nearer than this, a hit is taken for the surface that a ray leaves.
constexpr double least_distance = 1e-5;

// Must be the first to add a material, so that the ground gets index 0, by which is_ground knows
// it.
void ground(SceneBuilder& scene) {
    const int material = scene.material(ShadingBlock{.diffuse = ground_colour});
    scene.quad(material, {{{-6000, -100, -1000}, {6000, -100, -1000}, {6000, -100, 9000}, {-6000, -100, 9000}}});
    scene.light(light_position);
}

/// A triangle from `from` to `to`, `width` wide at `from` across `side`.
void sliver(SceneBuilder& scene, int material, Vec3 from, Vec3 to, Vec3 side, double width) {
    // Only the direction of `side` counts, as it is normalised. The triangle narrows to a point at
    // `to`, so it gets thinner than `width` along its whole length.
    scene.triangle(material, from, from + normalised(side) * width, to);
}

/// Where the ray meets the triangle, by its distance along the ray; none when it passes by.
std::optional<double> reference_hit(const Vec3& origin, const Vec3& dir, const std::array<Vec3, 3>& corners) {
    const Vec3 a = corners[0] - origin, b = corners[1] - origin, c = corners[2] - origin;
    // Each product tells on which side of one edge the ray passes. Equal signs mean inside,
    // whichever way the triangle is wound. Zero counts as inside, so a ray cannot slip between two
    // triangles that share an edge. Nothing is divided by the area, which is tiny for a sliver.
    const double one = dot(dir, cross(b, c)), two = dot(dir, cross(c, a)), three = dot(dir, cross(a, b));
    if (!((one >= 0 && two >= 0 && three >= 0) || (one <= 0 && two <= 0 && three <= 0)))
        return std::nullopt;
    const Vec3 normal = cross(corners[1] - corners[0], corners[2] - corners[0]);
    const double across = dot(normal, dir);
    // A ray in the plane of the triangle gives three zeros above and so comes this far; the
    // division below would have no meaning for it.
    if (across == 0)
        return std::nullopt;
    // Measured in lengths of `dir`, so it is a true distance only when `dir` has length 1.
    const double t = dot(normal, a) / across;
    return t >= least_distance ? std::optional(t) : std::nullopt;
}

/// Every scene here lays its ground first.
bool is_ground(int face) {
    return face_store()[face].material == 0;
}

// Indexed by the value of a Seen, so the order must follow that enumeration.
constexpr std::array<const char*, 5> seen_names{"sky", "slivers", "ground", "shadows", "tinted shadows"};

/// What light keeps through a face: nothing through an opaque one.
RgbColour transparency_of(int face) {
    const Material& material = material_at(face_store()[face].material);
    // Reads the tree as a single leaf, which holds for materials made from a ShadingBlock, as all
    // are here.
    return material.flags & MAT_TRANSPARENT ? material.tree->as<LeafNode>()->block.transparency : RgbColour{};
}

// Copies the corners of all faces when it is made, so the scene must be complete by then; faces
// added later are not seen. Its indices are those of the face store.
class EveryTriangle {
public:
    EveryTriangle() {
        for (int index = 0; index < face_total(); ++index) {
            const Triangle& face = face_store()[index];
            triangles_.push_back(
                {vertex_store()[face.vtx[0]].pos, vertex_store()[face.vtx[1]].pos, vertex_store()[face.vtx[2]].pos});
        }
    }

    /// The nearest face and its distance.
    std::pair<int, double> nearest(const Vec3& origin, const Vec3& dir, int skip = no_face) const {
        std::pair<int, double> found{no_face, ray_unbounded};
        for (int index = 0; index < std::ssize(triangles_); ++index)
            if (const std::optional<double> t =
                    index == skip ? std::nullopt : reference_hit(origin, dir, triangles_[index]);
                t && *t < found.second)
                found = {index, *t};
        return found;
    }

    /// What a point of the ground, the face `skip`, shows in the light that reaches it through every face in its way.
    Seen lit_ground(const Vec3& point, const Vec3& way, int skip) const {
        // With `dir` brought to length 1, hits are measured in the same unit as the distance to
        // the light, and faces beyond the light can be left out.
        const double distance = length(way);
        const Vec3 dir = way * (1 / distance);
        RgbColour colour = colour_scaled(ground_colour, dir.y); // The ground faces up.
        bool through_glass = false;
        for (int index = 0; index < std::ssize(triangles_); ++index) {
            const std::optional<double> t = index == skip ? std::nullopt : reference_hit(point, dir, triangles_[index]);
            if (!t || *t > distance)
                continue;
            const RgbColour kept = transparency_of(index);
            // Each face filters what the others let through, so their order does not matter, apart
            // from rounding. Full ground light of 200 becomes {31, 180, 31} behind the clear
            // glass, which is tinted, and {3, 49, 3} behind the dark glass as well, which is a
            // shadow.
            colour = {colour.r * kept.r / 255, colour.g * kept.g / 255, colour.b * kept.b / 255};
            // Set by an opaque face too, which has turned the colour black and so gives a shadow.
            through_glass = true;
        }
        // Unobstructed ground is named without looking at its colour, so light that falls at a low
        // angle is not mistaken for shadow.
        return through_glass ? seen_in(colour) : Seen::ground;
    }

private:
    std::vector<std::array<Vec3, 3>> triangles_;
};

/// The slivers high above the ground of thin_shadows, in a material of their own.
void slivers_overhead(SceneBuilder& scene, int material, int count, double width) {
    for (int i = 0; i < count; ++i) {
        // The slivers fan out from -1 radian to just below 1: of 10, the first has -1 and the
        // sixth 0.
        const double turn = 2.0 * i / count - 1;
        // The slope of 0.02 over 2500 either way keeps them between heights 1450 and 1550. The
        // side passed below is level and at right angles to `along`, so they lie almost flat under
        // the light.
        const Vec3 along{std::cos(turn), 0.02, std::sin(turn)}, centre{200.0 * i - 1200, 1500, 150.0 * (i % 5)};
        sliver(scene, material, centre - along * 2500, centre + along * 2500, {-along.z, 0, along.x}, width);
    }
}

} // namespace

void thin_sliver(SceneBuilder& scene, double width) {
    ground(scene);
    sliver(scene, scene.material(ShadingBlock{.glow = sliver_glow}), {-1500, 50, 2500}, {1800, 350, 900}, {0, 1, 0},
           width);
}

void thin_slivers(SceneBuilder& scene, int count, double width) {
    ground(scene);
    const int material = scene.material(ShadingBlock{.glow = sliver_glow});
    // The fixed seed gives the same slivers in each run, so a failure can be repeated.
    std::mt19937 random(7);
    const auto uniform = [&](double low, double high) { return std::uniform_real_distribution(low, high)(random); };
    for (int i = 0; i < count; ++i) {
        // The braces matter: they evaluate their values from left to right, whereas arguments in
        // parentheses may be drawn in any order, which could give another scene.
        const Vec3 from{uniform(-2500, 2500), uniform(-100, 600), uniform(500, 5000)};
        const double turn = uniform(0, 6.2832), length = uniform(500, 3000);
        const Vec3 to = from + Vec3{std::cos(turn) * length, uniform(-200, 200), std::sin(turn) * length};
        // The 1 in the middle keeps the side from being zero, which could not be normalised.
        sliver(scene, material, from, to, {uniform(-1, 1), 1, uniform(-1, 1)}, width);
    }
}

void thin_shadows(SceneBuilder& scene, int count, double width) {
    ground(scene);
    slivers_overhead(scene, scene.material(ShadingBlock{.glow = sliver_glow}), count, width);
}

void thin_glass_shadows(SceneBuilder& scene, int count, double width) {
    ground(scene);
    slivers_overhead(scene, scene.material(ShadingBlock{.transparency = clear_glass}), count, width);
}

void thin_glass_under_pane(SceneBuilder& scene, int count, double width) {
    ground(scene);
    // At 1800 the pane lies above all slivers, which reach 1550, and below the light, so light
    // passes the clear glass first and the dark glass after it.
    scene.quad(scene.material(ShadingBlock{.transparency = clear_glass}),
               {{{-4000, 1800, -4000}, {4000, 1800, -4000}, {4000, 1800, 2500}, {-4000, 1800, 2500}}});
    slivers_overhead(scene, scene.material(ShadingBlock{.transparency = dark_glass}), count, width);
}

std::vector<Seen> seen_by_reference(int width, int height) {
    // Rays are made from the view, so it must be built for this size before the first
    // ray_direction. The camera has to be in place before the call.
    view_transform() = {.aspect = 1.0 * width / height, .raster_width = width, .raster_height = height};
    view_build();
    const EveryTriangle faces;
    std::vector<Seen> seen;
    // Starts with the highest row number. The comparison goes by position in the list, so this
    // order has to be that of the picture's pixels.
    for (int row = height - 1; row >= 0; --row) {
        for (int column = 0; column < width; ++column) {
            const Vec3 dir = ray_direction(column, row);
            const auto [face, t] = faces.nearest(camera().eye, dir);
            if (face == no_face || !is_ground(face)) {
                seen.push_back(face == no_face ? Seen::sky : Seen::sliver);
                continue;
            }
            const Vec3 point = camera().eye + dir * t, way = light_position - point;
            seen.push_back(faces.lit_ground(point, way, face));
        }
    }
    return seen;
}

Seen seen_in(RgbColour colour) {
    // The order of the tests matters. Green is tried before the plain shadow, because light
    // through both glasses is still green, as in {3, 49, 3}, and only its darkness makes it a
    // shadow. The sky, {40, 80, 160}, passes the first two tests by and is known by its blue.
    if (colour.r > 150 && colour.g < 100)
        return Seen::sliver;
    if (colour.g > colour.r + 40 && colour.g > colour.b + 40)
        return colour.g < 60 ? Seen::shadow : Seen::tinted;
    if (colour.b > colour.g + 40)
        return Seen::sky;
    return colour.g < 60 ? Seen::shadow : Seen::ground;
}

std::vector<Seen> seen_in(const Picture& picture) {
    std::vector<Seen> seen;
    for (const Pixel pixel : picture.pixels)
        seen.push_back(seen_in(to_rgb(pixel)));
    return seen;
}

testing::AssertionResult seen_as_reference(const std::vector<Seen>& actual, const std::vector<Seen>& reference,
                                           std::span<const Seen> thin_kinds) {
    if (actual.size() != reference.size())
        return testing::AssertionFailure() << actual.size() << " pixels against " << reference.size();
    const auto count = [](const std::vector<Seen>& seen, Seen what) { return std::ranges::count(seen, what); };
    int differing = 0;
    for (std::size_t i = 0; i < actual.size(); ++i)
        differing += actual[i] != reference[i];
    double thin = 0;
    for (const Seen what : thin_kinds)
        thin += count(reference, what);
    // The allowance is measured by the pixels that show a thin kind in the reference, not by the
    // whole picture, where large areas of sky and ground would hide missing slivers: 400 such
    // pixels allow 12 to differ.
    const double allowed = 0.03 * thin;
    // A reference without any thin pixel fails, since such a scene would test nothing.
    bool agree = thin > 0 && differing <= allowed;
    std::ostringstream text;
    for (const Seen what : thin_kinds) {
        const auto own = count(actual, what), expected = count(reference, what);
        agree &= std::abs(own - expected) <= allowed;
        text << seen_names[static_cast<int>(what)] << " " << own << " against " << expected << "; ";
    }
    text << differing << " pixels differ, of " << thin << " that show a thin face or its shadow";
    return (agree ? testing::AssertionSuccess() : testing::AssertionFailure()) << text.str();
}
