/*
 * Draws shapes, pixel blocks and text into a small window and compares the resulting pixels, then
 * follows the picture to the clipboard and the printer. Most checks reduce a surface to its ink,
 * meaning the pixels that differ from `WIN_BACKGROUND`, and compare the count or the bounding box.
 * Drawing goes to the current port at its pen position, with its mode and colour, so these have to
 * be set before a shape is drawn.
 */
#include "toolkit/window/drawing.h"

#include "support/foundation/test_folder.h"
#include "support/toolkit/driver.h"
#include "toolkit/window/printing.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <climits>
#include <tuple>

using platform::Surface;

namespace {

// The order of the members matters: the driver has to exist before the window is opened, and the
// window before its surface is taken. `surface` is a reference that follows later drawing, while
// `drawn` returns a copy that can be kept and compared.
struct Drawing : testing::Test {
    Driver driver;
    ToolWindow* window = win_open({.client = {100, 100, 120, 40}});
    const Surface& surface = win_surface(window);
    const FontMetrics* font = font_metrics_get(FONT_SMALL);

    /// What a drawing from this point leaves in a blank window.
    Surface drawn(Point from, const std::function<void()>& draw) {
        // Resizing to the same size is what blanks the window, so one drawing does not show in the
        // next.
        win_resize(window, 120, 40);
        gfx_move_to(from);
        draw();
        return surface;
    }
};

int ink_count(const Surface& surface) {
    return static_cast<int>(std::ranges::count_if(surface.pixels, [](Pixel p) { return p != WIN_BACKGROUND; }));
}

// Joins the rectangles of the single ink pixels, starting from an empty one. A surface without ink
// therefore gives the empty Rect, which the cases that draw nothing expect.
Rect ink_box(const Surface& surface) {
    Rect box;
    for (int y = 0; y < surface.height; ++y)
        for (int x = 0; x < surface.width; ++x)
            if (surface.at(x, y) != WIN_BACKGROUND)
                box = rect_union(box, {x, y, 1, 1});
    return box;
}

} // namespace

// The frame of 6 by 4 has 2 * 6 + 2 * 2 = 16 pixels. A line leaves out its end point: from (10,
// 10) by (-2, -8) it covers y 10 down to 3. Huge sizes are clipped to the window, where 110 by 30
// pixels remain from (10, 10); of the huge frame the top and left sides are left, 110 + 29 with
// the corner counted once.
TEST_F(Drawing, ShapesCoverExactlyTheirPixelsOnce) {
    const struct {
        std::function<void()> draw;
        int count;
        Rect box;
    } cases[] = {
        {[] { gfx_frame_rect(1, 1); }, 0, {}},
        {[] { gfx_frame_rect(2, 2); }, 4, {10, 10, 2, 2}},
        {[] { gfx_frame_rect(6, 4); }, 16, {10, 10, 6, 4}},
        {[] { gfx_fill_rect(3, 2); }, 6, {10, 10, 3, 2}},
        {[] { gfx_fill_rect(-3, 2); }, 0, {}},
        {[] { gfx_line_by(5, 0); }, 5, {10, 10, 5, 1}},
        {[] { gfx_line_by(-2, -8); }, 8, {8, 3, 3, 8}},
        {[] { gfx_fill_rect(INT_MAX, INT_MAX); }, 110 * 30, {10, 10, 110, 30}},
        {[] { gfx_line_to(INT_MIN, 10); }, 11, {0, 10, 11, 1}},
        {[] { gfx_frame_rect(INT_MAX, INT_MAX); }, 110 + 29, {10, 10, 110, 30}},
    };
    // In this mode a pixel that is drawn twice turns back into background, so the count also
    // catches overlapping corners and sides.
    gfx_set_mode(GFX_XOR);
    gfx_set_colour(0xFFFFFF);
    for (const auto& shape : cases) {
        SCOPED_TRACE(&shape - cases);
        const Surface once = drawn({10, 10}, shape.draw);
        EXPECT_EQ(ink_count(once), shape.count);
        EXPECT_EQ(ink_box(once), shape.box);
    }
}

// Opening `other` makes it the port, and its settings must not leak back. Once `window` is the
// port again, the pen is still at (3, 4), and clearing with 0x0F0F0F takes the low four bits from
// each channel of the background there.
TEST_F(Drawing, EachWindowKeepsItsOwnPenModeAndColour) {
    gfx_set_colour(0x0F0F0F);
    gfx_set_mode(GFX_CLEAR);
    gfx_move_to(3, 4);
    ToolWindow* other = win_open({.client = {300, 100, 10, 10}});
    gfx_set_colour(0x123456);
    gfx_fill_rect(1, 1);
    win_set_port(window);
    gfx_fill_rect(1, 1);
    EXPECT_EQ(driver.pixel(other, 0, 0), 0x123456U);
    EXPECT_EQ(surface.at(3, 4), 0xD0D0D0U);
}

TEST_F(Drawing, PixelBlocksAreEnlargedClippedAndNeverReadPastTheirEnd) {
    const Pixel block[] = {1, 2, 3, 0xFF000004, 5};
    // Two columns enlarged three times cover x -2 to 3, of which four are visible. The first two
    // rows cover y -1 to 4. The third row has one pixel of its two, so it is not drawn, and the
    // ink ends at y 4. The fourth pixel loses its top byte.
    const Surface picture = drawn({-2, -1}, [&] { gfx_draw_pixels_scaled(2, 3, block, 3); });
    EXPECT_EQ(ink_box(picture), (Rect{0, 0, 4, 5}));
    EXPECT_THAT((std::vector{picture.at(0, 1), picture.at(1, 1), picture.at(0, 2), picture.at(3, 4)}),
                testing::ElementsAre(1, 2, 3, 4));
}

// The text box starts at (10, 10) and is 20 high, which puts the middle of the text at y 20. An
// alignment of 7 comes out centred, with half the spare width on the left. A character that does
// not fit is dropped whole: one pixel less than the width of "café" leaves "caf". The single byte
// 0xE9 must draw the same é as its UTF-8 form.
TEST_F(Drawing, TextIsAlignedAndCutAtWholeCharacters) {
    const auto text = [&](std::string_view words, int width, TextAlign align) {
        return drawn({10, 10}, [&] { gfx_draw_text(words, font, width, 20, align, false); });
    };
    const Rect left = ink_box(text("HH", 100, TextAlign::left));
    const int spare = 100 - gfx_text_width("HH", font);
    EXPECT_NEAR(left.x, 10, 1);
    EXPECT_NEAR(left.centre().y, 20, 1);
    EXPECT_EQ(ink_box(text("HH", 100, TextAlign::right)), rect_moved(left, {spare, 0}));
    EXPECT_EQ(ink_box(text("HH", 100, TextAlign{7})), rect_moved(left, {spare / 2, 0}));

    const int room = gfx_text_width("café", font);
    EXPECT_EQ(text("café noir", room, TextAlign::left), text("caf\xE9", 100, TextAlign::left));
    EXPECT_EQ(text("café noir", room - 1, TextAlign::left), text("caf", 100, TextAlign::left));
    EXPECT_EQ(ink_count(text("café", 2, TextAlign::left)), 0);

    // Bytes that only start like a UTF-8 character are Windows-1252 ones.
    for (const auto& [bytes, characters] : {std::pair{"\xE0\x80\x80", "à€€"},
                                            {"\xED\xA0\x80", "í\u00A0€"},
                                            {"\xF0\x80\x80\x80", "ð€€€"},
                                            {"\xF4\x91\x80\x80", "ô‘€€"}})
        EXPECT_EQ(text(bytes, 100, TextAlign::left), text(characters, 100, TextAlign::left)) << characters;
}

TEST_F(Drawing, SmoothTextNeitherThickensNorLeavesAFringe) {
    const auto write = [&](Pixel colour) {
        gfx_set_colour(colour);
        gfx_draw_text("Sky", font, GFX_FIT_TEXT, GFX_FIT_TEXT, TextAlign::left, false);
        return surface;
    };
    const Surface once = write(0);
    // More ink than pure black pixels means that some edge pixels are in between, so the text
    // really is smoothed. Without that, the next two checks would prove little.
    EXPECT_GT(ink_count(once), std::ranges::count(once.pixels, 0U));
    // Blending the edges over the earlier text would darken them, so a second writing must give
    // the same picture.
    EXPECT_EQ(write(0), once);
    EXPECT_EQ(ink_count(write(WIN_BACKGROUND)), 0);
}

TEST_F(Drawing, EachFontEntryIsMeasuredInItsOwnFont) {
    const FontMetrics* big = font_metrics_get(FONT_BIG);
    EXPECT_GT(big->height, font->height);
    font_set_small("Arial", 24, 10);
    // `font` was fetched before the change, so the entry is measured again in place and pointers
    // to it stay good.
    EXPECT_GT(font->height, big->height);
    font_set_small("Arial", 12, 5);

    // With the small and big entries already there, these variants fill the table. The request
    // after them falls back to the small font and shows one message box.
    for (int variant = 1; variant <= FONT_METRICS_MAX - 2; ++variant)
        EXPECT_NE(font_metrics_get(FONT_BIG, variant), font);
    EXPECT_EQ(font_metrics_get(FONT_SMALL, 99), font);
    EXPECT_EQ(driver.message_boxes.size(), 1U);
}

TEST_F(Drawing, DraggedOutlinesLeaveNothingBehind) {
    xor_box_size() = {9, 5};
    // The box is moved and then repeated on the same spot. A plain second inversion at x 50 would
    // erase it. It is centred on the point: 50 - 4 = 46 and 20 - 2 = 18.
    for (const int x : {20, 50, 50})
        util_xor_box(window, x, 20, true);
    EXPECT_EQ(ink_box(surface), (Rect{46, 18, 9, 5}));
    util_xor_box(window, 0, 0, false);
    EXPECT_EQ(ink_count(surface), 0);

    // Draws on the desktop itself, and a second call with the same frame undoes the first. The
    // desktop picture includes the menu bar, so its height is added to y below.
    const auto flip_band = [] {
        gfx_main_begin();
        gfx_move_to(50, 110);
        gfx_frame_rect(100, 100);
        gfx_main_end();
        return platform::desktop_picture();
    };
    const Surface before = platform::desktop_picture();
    const Surface with_band = flip_band();
    const int y = 110 + platform::menu_bar_height;
    for (const int x : {50, 149}) // Over the work area, and over the window.
        EXPECT_EQ(with_band.at(x, y), before.at(x, y) ^ 0xFFFFFF);
    EXPECT_TRUE(flip_band() == before);
}

TEST_F(Drawing, TheClipboardGetsTheWindowsPicture) {
    gfx_set_colour(0x2F6FB5);
    gfx_line_to(50, 30);
    ASSERT_TRUE(platform::clipboard_set_picture(surface));
    EXPECT_EQ(platform::clipboard_picture(), surface);
}

TEST_F(Drawing, PrintingGivesOnePageWithTheWindowInTheMiddle) {
    const TestFolder folder;
    win_set_flags(window, WIN_SHOWS_PICTURE, true);
    // A window at a scaled display's own pixels takes the paper of its size, with their detail.
    for (const auto& [width, factor, scale] : {std::tuple(640, 4, 1), std::tuple(1000, 2, 1), std::tuple(640, 4, 2)}) {
        win_set_scale(window, scale);
        win_resize(window, width, 400);
        gfx_line_by(50, 30);
        driver.answer_print_dialog(folder.path("page.pdf"));
        print_window();
        ASSERT_FALSE(driver.pages.empty());
        const Driver::Page& page = driver.pages.back();
        EXPECT_TRUE(page.picture == surface);
        EXPECT_EQ(page.place.size(), (Size{factor * width, factor * 400}));
        EXPECT_NEAR(page.place.centre().x, page.size.width / 2, 1);
        EXPECT_NEAR(page.place.centre().y, page.size.height / 2, 1);
        const std::string pdf = read_file("page.pdf");
        EXPECT_THAT(pdf, testing::HasSubstr("/Count 1\n"));
        EXPECT_THAT(pdf, testing::HasSubstr("/Width " + std::to_string(width * scale)));
    }
    EXPECT_TRUE(driver.beeps.empty());
}

// The three attempts fail in different ways: no answer was prepared for the dialog, the folder
// does not exist, and the window has been closed. Each has to beep once and leave no page.
TEST_F(Drawing, PrintingBeepsWhenNothingComesOut) {
    const TestFolder folder;
    win_set_flags(window, WIN_SHOWS_PICTURE, true);
    print_window();
    driver.answer_print_dialog(folder.path("no such folder/page.pdf"));
    print_window();
    win_close(window);
    driver.answer_print_dialog(folder.path("page.pdf"));
    print_window();
    EXPECT_EQ(driver.beeps.size(), 3U);
    EXPECT_TRUE(driver.pages.empty());
}
