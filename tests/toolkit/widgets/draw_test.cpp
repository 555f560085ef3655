/*
 * Draws widgets into the fixture's window and reads back single pixels, or compares the whole
 * surface with a copy taken earlier. The pixel tests fix where frames, bar pictures and colour
 * effects land, and the surface comparisons show that hiding a widget or its marker restores what
 * was there.
 */
#include "fixture.h"

namespace {

using WidgetDrawing = WidgetTest;

TEST_F(WidgetDrawing, AFrameIsClosedAndGoesWithItsWidget) {
    const auto blank = win_surface(window);
    const Widget label = make(WidgetType::label, {10, 10, 20, 10});
    widget_set_frame(label, {red, green, blue, white, black, red});
    widget_draw(label);
    // The box covers 10 to 29 across and 10 to 19 down, so a frame three pixels wide has its outer
    // corners at 7 and 32 across and at 7 and 22 down.
    for (const Point corner : {Point{7, 7}, {32, 7}, {7, 22}, {32, 22}})
        EXPECT_EQ(pixel(corner.x, corner.y), red) << corner.x << ' ' << corner.y;
    // The colours run from the outside in on the left and from the inside out on the right, so the
    // innermost ring shows the third on the left and the fourth on the right.
    EXPECT_EQ(pixel(9, 15), blue);
    EXPECT_EQ(pixel(30, 15), white);
    widget_show(label, false);
    EXPECT_TRUE(win_surface(window) == blank);
}

TEST_F(WidgetDrawing, ColourEffectsApplyInOrderAndSpareTheExemptColour) {
    const Widget button = make(WidgetType::button, {10, 10, 3, 1});
    const auto face = [&] { return std::vector{pixel(10, 10), pixel(11, 10), pixel(12, 10)}; };
    widget_set_image(button, std::vector<Pixel>{0x808081, 0x6400C8, blue}, 3, 1, ImageSlot::normal);
    widget_set_exempt_colour(button, blue, ImageSlot::normal);
    widget_set_disabled_tint(button, 0x646464, ImageSlot::normal);
    // Names the colour to replace but gives no replacement, so the face stays as it was.
    widget_set_replace_colour(button, 0x808081, std::nullopt, ImageSlot::normal, Redraw::always);
    EXPECT_EQ(face(), (std::vector<Pixel>{0x808081, 0x6400C8, blue}));
    widget_set_replace_colour(button, 0xC80000, ImageSlot::normal, Redraw::changed);
    widget_set_modulate(button, 0xFF8040, ImageSlot::normal);
    // The first pixel becomes 0xC80000 and is then modulated, where 0x80 leaves a channel
    // unchanged: 200 * 255 / 128 is cut to 255. The second is only modulated: 100 * 255 / 128 =
    // 199 and 200 * 64 / 128 = 100.
    EXPECT_EQ(face(), (std::vector<Pixel>{red, 0xC70064, blue}));
    widget_enable(button, false);
    // The tint comes between replacement and modulation, four parts to one of the pixel. Red 200
    // becomes 120 and then 239, and green 0 becomes 80.
    EXPECT_EQ(face(), (std::vector<Pixel>{0xEF5028, 0xC7503C, blue}));
}

TEST_F(WidgetDrawing, BarsAreComposedFromPicturesOfAnySize) {
    const Widget bar = make(WidgetType::vbar, {10, 10, 8, 104});
    paint(bar, ImageSlot::normal, {4, 104}, blue);
    paint(bar, ImageSlot::pressed, {8, 104}, green);
    widget_set_image(bar, std::vector{red, white, red, red, red, red, red, red}, 2, 4, ImageSlot::thumb);
    widget_set_key_colour(bar, white, ImageSlot::thumb);
    widget_fill(bar);
    widget_set_values(bar, 50, 50, Redraw::changed, Notify::never);
    // The thumb is 4 high in a bar of 104, which leaves 100 of travel, so the value 50 puts it at
    // rows 60 to 63. The pressed picture takes over at its middle, row 62. Narrower pictures are
    // centred, so the thumb covers columns 13 and 14.
    EXPECT_EQ(pixel(13, 59), blue);
    EXPECT_EQ(pixel(13, 60), red);
    EXPECT_EQ(pixel(14, 60), WIN_BACKGROUND) << "neither the key colour nor what was there before";
    EXPECT_EQ(pixel(17, 61), WIN_BACKGROUND);
    EXPECT_EQ(pixel(17, 62), green);
    EXPECT_EQ(pixel(13, 64), green);

    const Widget small = make(WidgetType::hbar, {50, 10, 6, 4});
    paint(small, ImageSlot::normal, {6, 4}, blue);
    // A thumb larger than the bar leaves no room to travel and has to be cut to the box, which
    // ends at column 55 and row 13.
    paint(small, ImageSlot::thumb, {20, 20}, red);
    driver.click(at(53, 12));
    EXPECT_EQ(pixel(55, 13), red);
    EXPECT_EQ(pixel(56, 13), WIN_BACKGROUND);
    EXPECT_EQ(pixel(55, 14), WIN_BACKGROUND);
}

TEST_F(WidgetDrawing, APadsMarkerLeavesNoTrace) {
    for (const WidgetType type : {WidgetType::cross_pad, WidgetType::round_pad}) {
        const Widget pad = make(type, {20, 20, 60, 60});
        paint(pad, ImageSlot::normal, {60, 60}, blue);
        const auto unmarked = win_surface(window);
        widget_show_thumb(pad, true);
        driver.click(at(40, 45));
        // The marker inverts the pixels beneath it, so drawing it a second time removes it.
        EXPECT_EQ(pixel(43, 45), blue ^ white);
        // The drag ends far outside the pad, and the pad is redrawn while marked. Either could
        // leave an unpaired inversion behind, which the comparison below would show.
        driver.drag(at(50, 50), at(200, 50));
        widget_draw(pad);
        widget_show_thumb(pad, false);
        EXPECT_TRUE(win_surface(window) == unmarked);
        widget_destroy(pad);
    }
}

} // namespace
