#include "foundation/math/triangulate.h"

#include "foundation/matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <random>

namespace {

using Ring = std::vector<Vec3>;

Ring rectangle(double left, double bottom, double right, double top) {
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

double signed_area(const Ring& ring) {
    double twice = 0;
    for (std::size_t index = 0; index < ring.size(); ++index)
        twice += cross(ring[index], ring[(index + 1) % ring.size()]).z;
    return twice / 2;
}

/// With the six decimals of a scene file.
Vec3 as_saved(Vec3 point) {
    return Vec3{std::round(point.x * 1e6), std::round(point.y * 1e6), std::round(point.z * 1e6)} / 1e6;
}

struct Outcome {
    int triangles, room;
    double area;        ///< Of all triangles, whichever way they face.
    double facing_area; ///< With those that face against the outline counted negative.
};

/// The rings lie in the xy plane; the triangulation sees them after `placement`.
Outcome triangulate(const std::vector<Ring>& rings, const Matrix4& placement = {}) {
    std::vector<Vec3> flat, placed;
    std::vector<TriContour> contours;
    for (const Ring& ring : rings) {
        contours.emplace_back();
        for (const Vec3 point : ring) {
            contours.back().push_back(static_cast<int>(flat.size()));
            flat.push_back(point);
            placed.push_back(as_saved(matrix_apply_point(placement, point)));
        }
    }
    const auto triangles = tri_triangulate(contours, placed);
    const bool anticlockwise = signed_area(rings[0]) > 0;
    Outcome outcome{static_cast<int>(triangles.size()), tri_count(contours), 0, 0};
    for (const auto [a, b, c] : triangles) {
        const double area = signed_area({flat.at(a), flat.at(b), flat.at(c)});
        outcome.area += std::abs(area);
        outcome.facing_area += anticlockwise ? area : -area;
    }
    return outcome;
}

class Triangulate : public testing::Test {
protected:
    int pick(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }

    /// Tries the shape from random starting vertices, in random senses, and standing anywhere in space.
    void expect_covered(std::vector<Ring> rings) {
        double area = 2 * std::abs(signed_area(rings[0]));
        for (Ring& ring : rings) {
            area -= std::abs(signed_area(ring));
            std::rotate(ring.begin(), ring.begin() + pick(0, static_cast<int>(ring.size()) - 1), ring.end());
            if (pick(0, 1))
                std::reverse(ring.begin(), ring.end());
        }
        const Matrix4 upright{{1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1}};
        const Matrix4 wall =
            matrix_translation({1e5, -3e4, 250}) * matrix_rotation({0, 0, 1}, pick(0, 628) / 100.0) * upright;
        const Matrix4 slanted = matrix_rotation(normalised({1, 2, 3}), pick(0, 628) / 100.0);
        for (const Matrix4& placement : {Matrix4{}, upright, wall, slanted}) {
            const Outcome outcome = triangulate(rings, placement);
            ASSERT_NEAR(outcome.area, area, 0.01);
            ASSERT_NEAR(outcome.facing_area, area, 0.01);
        }
    }

private:
    std::mt19937 random_{1};
};

TEST_F(Triangulate, SmallShapes) {
    const Ring square = rectangle(0, 0, 10, 10);
    const struct {
        const char* name;
        std::vector<Ring> rings;
        int triangles, room;
        double area;
    } cases[] = {
        {"square", {square}, 2, 2, 100},
        {"window", {square, rectangle(2, 2, 4, 4)}, 8, 8, 96},
        {"door, spliced without a bridge", {square, rectangle(2, 0, 4, 4)}, 6, 8, 92},
        {"hole outside", {square, rectangle(20, 0, 22, 2)}, 4, 8, 104},
        {"hole as large as the outline", {square, square}, 0, 8, 0},
        {"collinear", {{{0, 0}, {1, 1}, {2, 2}}}, 0, 1, 0},
        {"repeated vertex and empty hole", {{{0, 0}, {4, 0}, {4, 0}, {0, 4}}, {}}, 1, 4, 8},
    };
    for (const auto& shape : cases) {
        const Outcome outcome = triangulate(shape.rings);
        EXPECT_EQ(outcome.triangles, shape.triangles) << shape.name;
        EXPECT_EQ(outcome.room, shape.room) << shape.name;
        EXPECT_EQ(outcome.area, shape.area) << shape.name;
    }
}

// On so coarse a grid, openings often touch the outline and each other, along edges and at corners.
TEST_F(Triangulate, WallsWithWindowsAndDoorsKeepTheirArea) {
    for (int wall = 0; wall < 1000; ++wall) {
        const int width = pick(3, 12), height = pick(3, 7);
        std::vector<Ring> rings{rectangle(0, 0, width * 300, height * 300)};
        for (int attempt = pick(1, 12); attempt > 0; --attempt) {
            const int left = pick(0, width - 1), bottom = pick(0, height - 1);
            const Ring opening = rectangle(left * 300, bottom * 300, std::min(left + pick(1, 3), width) * 300,
                                           std::min(bottom + pick(1, 3), height) * 300);
            const auto overlaps = [&](const Ring& other) {
                return other[0].x < opening[2].x && opening[0].x < other[2].x && other[0].y < opening[2].y &&
                       opening[0].y < other[2].y;
            };
            if (std::none_of(rings.begin() + 1, rings.end(), overlaps))
                rings.push_back(opening);
        }
        ASSERT_NO_FATAL_FAILURE(expect_covered(rings)) << "wall " << wall;
    }
}

TEST_F(Triangulate, JaggedOutlinesWithJaggedHolesKeepTheirArea) {
    const auto star = [&](Vec3 centre, int inner, int outer) {
        Ring ring(pick(6, 30));
        for (std::size_t index = 0; index < ring.size(); ++index) {
            const double angle = 2 * std::numbers::pi * index / ring.size();
            ring[index] = centre + Vec3{std::cos(angle), std::sin(angle)} * pick(inner, outer);
        }
        return ring;
    };
    for (int shape = 0; shape < 300; ++shape)
        ASSERT_NO_FATAL_FAILURE(expect_covered(
            {star({}, 400, 3000), star({-150, 0}, 20, 100), star({100, 120}, 20, 100), star({100, -120}, 20, 100)}))
            << "shape " << shape;
}

TEST_F(Triangulate, TangledContoursEndWithinTheirRoom) {
    for (int tangle = 0; tangle < 2000; ++tangle) {
        std::vector<Ring> rings(pick(1, 4));
        for (Ring& ring : rings)
            for (int count = pick(0, 15); count > 0; --count)
                ring.push_back({1.0 * pick(0, 6), 1.0 * pick(0, 6), pick(0, 200) ? 0 : NAN});
        const Outcome outcome = triangulate(rings);
        ASSERT_LE(outcome.triangles, outcome.room);
    }
}

TEST_F(Triangulate, AVeryLongContourNeedsNoDeepStack) {
    Ring zigzag;
    for (int x = 0; x <= 100000; ++x)
        zigzag.push_back({1.0 * x, x % 2 * 3.0});
    for (int x = 100000; x >= 0; --x)
        zigzag.push_back({1.0 * x, x % 2 * 3.0 + 2});
    EXPECT_EQ(triangulate({zigzag}).area, 200000);
}

/// Teeth along a spine: an ear at the spine's end spans all the teeth.
Ring comb(int teeth) {
    Ring ring{{0, -10}, {4.0 * teeth, -10}};
    for (int tooth = teeth - 1; tooth >= 0; --tooth)
        for (const auto& [x, y] : {std::pair(3, 0), std::pair(3, 100), std::pair(1, 100), std::pair(1, 0)})
            ring.push_back({4.0 * tooth + x, 1.0 * y});
    return ring;
}

/// Rings of rounded random points about a centre, like the openings of a drawing.
std::vector<Ring> jagged_shape(std::mt19937& random) {
    const auto star = [&](Vec3 centre, int corners, double inner, double outer) {
        Ring ring(corners);
        for (int index = 0; index < corners; ++index) {
            const double angle = 2 * std::numbers::pi * index / corners;
            const double radius = std::uniform_real_distribution(inner, outer)(random);
            ring[index] = as_saved(centre + Vec3{std::cos(angle), std::sin(angle)} * radius);
        }
        return ring;
    };
    return {star({}, 3000, 400, 3000), star({-150, 0}, 40, 20, 100), star({100, 120}, 40, 20, 100),
            star({100, -120}, 40, 20, 100)};
}

/// A facade with rows of windows, some of them doors that open the outline.
std::vector<Ring> facade(int columns, int rows) {
    std::vector<Ring> rings{rectangle(0, 0, columns * 300, rows * 300)};
    for (int column = 0; column < columns; ++column)
        for (int row = 0; row < rows; ++row)
            rings.push_back(rectangle(column * 300 + 100, row == 0 && column % 7 == 0 ? 0 : row * 300 + 90,
                                      column * 300 + 220, row * 300 + 250));
    return rings;
}

/// The triangles in their order, as one number.
std::uint64_t fingerprint(const std::vector<Ring>& rings, long& work) {
    std::vector<Vec3> points;
    std::vector<TriContour> contours;
    for (const Ring& ring : rings) {
        contours.emplace_back();
        for (const Vec3 point : ring) {
            contours.back().push_back(static_cast<int>(points.size()));
            points.push_back(point);
        }
    }
    std::uint64_t hash = 14695981039346656037u;
    for (const TriIndexTriple& triangle : tri_triangulate(contours, points, &work))
        for (const int vertex : triangle)
            hash = (hash ^ static_cast<std::uint64_t>(vertex)) * 1099511628211u;
    return hash;
}

// The search for corners in an ear's way goes through a tree of boxes, where it used to try every corner to the ear's
// right; it must find the same corner, so the triangles are those of the plain search, and its work must not grow
// with the square of the corners.
TEST_F(Triangulate, LongJaggedOutlinesGiveTheSameTrianglesWithLittleWork) {
    std::mt19937 random(7);
    const struct {
        const char* name;
        std::vector<Ring> rings;
        std::uint64_t triangles;
    } cases[] = {
        {"comb of 64,002 corners", {comb(16000)}, 7311001754024818396u},
        {"jagged outline with jagged holes", jagged_shape(random), 9271297160830980968u},
        {"another", jagged_shape(random), 10385504096266483396u},
        {"facade of 2,000 windows", facade(100, 20), 5728717485448458326u},
    };
    for (const auto& shape : cases) {
        long work = 0, corners = 0;
        for (const Ring& ring : shape.rings)
            corners += std::ssize(ring);
        EXPECT_EQ(fingerprint(shape.rings, work), shape.triangles) << shape.name;
        // A plain search of the comb tries about 2,000,000,000 corners; the tree looks at about 53 boxes a corner.
        EXPECT_LT(work, 40 * corners * std::log2(corners)) << shape.name;
    }
}

} // namespace
