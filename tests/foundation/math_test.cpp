/*
 * Checks the numeric helpers, matrices, noise and colour conversions against the standard library,
 * hand-worked points and fixed values. The functions under test are called with plain values and
 * compared directly, so the tests need no fixture and no order. Geometric results go through a
 * shared comparison with a small tolerance, while limits and whole-number results are compared
 * exactly.
 */
#include "foundation/math/colour_models.h"
#include "foundation/math/noise.h"
#include "foundation/math/numeric.h"
#include "foundation/matrix.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

// The tolerance applies to the distance between the two points, not to each coordinate. The result
// carries the first point, so a failure shows what was computed.
testing::AssertionResult near(Vec3 a, Vec3 b) {
    return testing::AssertionResult(length(a - b) < 1e-5) << a.x << ' ' << a.y << ' ' << a.z;
}

TEST(Numeric, ApproximationsStayCloseToTheLibrary) {
    // Growing by 1.3 percent a step covers sixty powers of ten. The product of both roots should
    // be 1 at any size, so the tolerance is a relative error.
    for (double x = 1e-30; x < 1e30; x *= 1.013)
        ASSERT_NEAR(util_inv_sqrt(x) * std::sqrt(x), 1, 1e-7) << x;
    // Zero has no inverse root, and the function answers 1 instead of infinity.
    EXPECT_EQ(util_inv_sqrt(0), 1);
    // The range covers more than two full turns in both directions, so negative angles and angles
    // beyond 360 are reduced too.
    for (int degrees = -800; degrees <= 800; ++degrees) {
        const auto [sin, cos] = util_sincos_deg(degrees);
        const double radians = degrees * std::numbers::pi / 180;
        ASSERT_TRUE(near({sin, cos}, {std::sin(radians), std::cos(radians)})) << degrees;
    }
    for (int exponent = 0; exponent < 60; ++exponent)
        ASSERT_EQ(util_fast_pow(2, exponent), std::pow(2, exponent));
    // The power runs straight between whole exponents: 6 lies halfway between 4 and 8, where the
    // true value is about 5.66.
    EXPECT_EQ(util_fast_pow(2, 2.5), 6);
    // An exponent this large must still finish, which rules out one step per unit.
    EXPECT_EQ(util_fast_pow(0.5, 1e300), 0);
}

TEST(Numeric, ExtremeValues) {
    EXPECT_EQ(to_int(-2.9), -2);
    // Values beyond the range of int stop at its ends, because a plain cast of them is undefined
    // in C++. The same goes for the infinity and the NaN below.
    EXPECT_EQ(to_int(1e10), INT_MAX);
    EXPECT_EQ(to_int(-HUGE_VAL), INT_MIN);
    EXPECT_EQ(to_int(NAN), 0);
    // A zero of either sign gives 0 rather than an infinity.
    EXPECT_EQ(vec_reciprocal({2, 0.0, -0.0}), (Vec3{0.5, 0, 0}));
    EXPECT_TRUE(std::isfinite(noise_turbulence(1e300, -1e300, NAN)));
}

TEST(Matrix, RotationIsClockwiseAndStepsApplyInOrder) {
    // A factor on the left acts last. The point (1, 0, 5) moves to (2, 0, 5), turns clockwise to
    // (0, -2, 5) and stretches to (0, -6, 5). The vector skips the move and ends at (0, -3, 5).
    Matrix4 matrix = matrix_translation({1, 0, 0});
    matrix_rotate({0, 0, 1}, std::numbers::pi / 2, matrix);
    matrix = matrix_scaling({1, 3, 1}) * matrix;
    EXPECT_TRUE(near(matrix_apply_point(matrix, {1, 0, 5}), {0, -6, 5}));
    EXPECT_TRUE(near(matrix_apply_vector(matrix, {1, 0, 5}), {0, -3, 5}));
    // A third of a turn about the diagonal swaps the axes in a ring, so the coordinates merely
    // change places.
    EXPECT_TRUE(near(matrix_apply_vector(matrix_rotation(normalised({1, 1, 1}), 2 * std::numbers::pi / 3), {1, 2, 3}),
                     {2, 3, 1}));
}

TEST(Matrix, LookAtPlacesRollsAndStretches) {
    const auto seen = [](double roll, double aspect) {
        // The last argument scales the depth: the point lies 3 + 5 = 8 in front of the eye, and 8
        // * 0.5 = 4 appears in all three results.
        return matrix_apply_point(matrix_look_at({0, 0, -5}, {0, 0, 1}, {0, 1, 0}, roll, aspect, 0.5), {1, 2, 3});
    };
    // An aspect above 1 stretches y, here from 2 to 4, and one below 1 stretches x by its
    // reciprocal, from 1 to 2. Neither shrinks the other axis.
    EXPECT_TRUE(near(seen(0, 2), {1, 4, 4}));
    EXPECT_TRUE(near(seen(0, 0.5), {2, 2, 4}));
    EXPECT_TRUE(near(seen(std::numbers::pi / 2, 1), {2, -1, 4}));
    // The up vector lies along the line of sight and cannot fix the roll, so a substitute
    // direction decides which way x and y point.
    EXPECT_TRUE(near(matrix_apply_point(matrix_look_at({}, {0, 0, -1}, {0, 0, 1}, 0, 1, 1), {1, 2, -3}), {2, 1, 3}));
}

TEST(Matrix, LookAtIsRigidAndInvertibleEvenAlongTheUpVector) {
    const Vec3 eye{3, -4, 5}, point{1, 2, 3};
    for (const Vec3 sight : {Vec3{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {1, 1, 1}, {-1, 2, 3}}) {
        // The second choice makes up and sight the same vector, the case in which their cross
        // product vanishes.
        for (const Vec3 up : {Vec3{0, 0, 1}, sight}) {
            const Matrix4 rigid = matrix_look_at(eye, eye + sight, up, 0, 1, 1);
            const Vec3 x = matrix_apply_vector(rigid, {1, 0, 0}), y = matrix_apply_vector(rigid, {0, 1, 0});
            // The image of z must equal the cross product of the images of x and y, which fails if
            // the matrix mirrors space.
            EXPECT_TRUE(near(cross(x, y), matrix_apply_vector(rigid, {0, 0, 1})));
            EXPECT_TRUE(near({length(x), length(y), dot(x, y)}, {1, 1, 0}));
            // One aspect on each side of 1, because the stretch then falls on a different axis.
            // The product must bring the point back, including the move to the eye.
            for (const double aspect : {0.5, 1.5})
                EXPECT_TRUE(near(matrix_apply_point(matrix_look_at_inverse(eye, eye + sight, up, 0.3, aspect, 2) *
                                                        matrix_look_at(eye, eye + sight, up, 0.3, aspect, 2),
                                                    point),
                                 point));
        }
    }
}

// Stored materials depend on these very values, which were worked out apart from this code.
TEST(Noise, ThePatternNeverChanges) {
    // Whole coordinates, negative ones and fractions are each pinned, so a change to the lattice
    // values or to the blending between them shows up.
    EXPECT_DOUBLE_EQ(noise_3d(0, 0, 0), 25297);
    EXPECT_DOUBLE_EQ(noise_3d(-2, 300, 5), -4783);
    EXPECT_DOUBLE_EQ(noise_3d(1.25, -2.5, 70.75), -17736.25048828125);
    EXPECT_DOUBLE_EQ(noise_turbulence(0.1, -7.3, 12), 1.765421665652635);
}

TEST(ColourModels, KnownColours) {
    EXPECT_EQ(hsv_to_rgb({120, 1, 1}), (RgbColour{0, 255, 0}));
    EXPECT_EQ(hsv_to_rgb({360, 1, 1}), (RgbColour{255, 0, 0}));
    // Without saturation the hue has no effect, and 0.5 * 255 = 127.5 is cut to 127.
    EXPECT_EQ(hsv_to_rgb({77, 0, 0.5}), (RgbColour{127, 127, 127}));
    EXPECT_EQ(rgb_to_hsv({255, 0, 255}).hue, 300);
    // The lightness is worked out in whole steps: (255 + 0) / 2 gives 127, so pure red ends
    // slightly below one half.
    EXPECT_EQ(rgb_to_hls({255, 0, 0}).lightness, 127 / 255.0);
    EXPECT_EQ(hls_to_rgb({0, 0.5, 1}), (RgbColour{255, 0, 0}));
}

TEST(ColourModels, RoundTripsDriftByTruncationOnly) {
    const auto drift = [](RgbColour a, RgbColour b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    };
    // The index is split into three digits of base 16, and 17 times a digit runs from 0 to 255
    // exactly, so black, white and the pure colours are included.
    for (int index = 0; index < 16 * 16 * 16; ++index) {
        const RgbColour colour{index % 16 * 17, index / 16 % 16 * 17, index / 256 * 17};
        ASSERT_LE(drift(hsv_to_rgb(rgb_to_hsv(colour)), colour), 1) << index;
        // This way loses up to one step more, as the lightness itself has already been cut to a
        // whole step.
        ASSERT_LE(drift(hls_to_rgb(rgb_to_hls(colour)), colour), 2) << index;
    }
}

} // namespace
