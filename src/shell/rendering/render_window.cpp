/*
 * Rows of the rendered picture are summed column by column until they fill one line of a reduced
 * copy, which is then averaged, stored and drawn at once. A repaint takes everything from that
 * stored copy and from the progress fields, so rows already added are not needed again. Progress
 * arrives separately: render_progress_set works out the percentage and the remaining time, and the
 * status routines turn them into text. Closing the window or pressing a stop key raises a flag and
 * leaves the window open until the object is destroyed.
 */
#include "shell/rendering/render_window.h"

#include "foundation/messages.h"
#include "render/flags.h"
#include "system/machine.h"
#include "toolkit/dialogs/kit.h"
#include "toolkit/interface/description.h"
#include "toolkit/window/drawing.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int screen_margin = 70;
constexpr Pixel blank_colour = 0xC8C8C8, ink_colour = 0x000000;
constexpr int item_status_style = 0;

/// Of the last window's picture.
struct {
    Point position;
    // No shown picture has this size, since display_size gives at least 1 by 1, so the first
    // window is centred.
    Size size{-1, -1};
} last;

/// The picture's size, reduced in proportion when it does not fit the work area, in pixels of a window at `scale`.
Size display_size(Size picture, int scale) {
    Size shown{std::min(picture.width, (win_main_right() - screen_margin) * scale),
               std::min(picture.height, (win_main_bottom() - screen_margin) * scale)};
    // The width is tried first. With room for 1000 by 700, a picture of 4000 by 1000 gives 250
    // lines and shows at 1000 by 250. One of 1000 by 4000 would need 4000 lines, so its height
    // becomes 700 and its width 175.
    if (const int height = picture.height * shown.width / picture.width; height <= shown.height)
        shown.height = height;
    else
        shown.width = picture.width * shown.height / picture.height;
    // A long, thin picture can round to nothing: 10000 by 5 reduced to a width of 1000 gives 0
    // lines, raised here to 1.
    return {std::max(shown.width, 1), std::max(shown.height, 1)};
}

Point display_position(Size shown) {
    if (shown.width != last.size.width && shown.height != last.size.height)
        last.position = {(win_main_right() - shown.width) / 2,
                         (win_main_bottom() - shown.height) / 2 + RenderWindow::strip_height / 2};
    last.size = shown;
    return last.position;
}

/// Maps the indices of `count` things onto those of `fewer`, leaving none out.
int reduced(int index, int count, int fewer) {
    // Ends map onto ends: of 10 rows reduced to 4, rows 0 to 2 give 0, 3 to 5 give 1, 6 to 8 give
    // 2 and row 9 gives 3. A single thing is handled apart, as the division would be by zero.
    return count > 1 ? index * (fewer - 1) / (count - 1) : 0;
}

/// Names the picture and its size, and the scale at which it is shown when that is not its own.
std::string window_title(const std::string& name, Size picture, Size shown) {
    if (shown == picture)
        return msg_format(Msg::render_title, name, picture.width, picture.height);
    // Half the width is added to round to the nearest: 2 of 3 pixels gives 201 / 3, so 67 percent.
    const int percent = std::max(1, (shown.width * 100 + picture.width / 2) / picture.width);
    return msg_format(Msg::render_title_reduced, name, picture.width, picture.height, percent);
}

std::string duration_text(std::int64_t seconds) {
    const int whole = static_cast<int>(seconds);
    // 3725 seconds become 1, 2 and 5.
    return msg_format(Msg::duration, whole / 3600, whole / 60 % 60, whole % 60);
}

} // namespace

RenderWindow::RenderWindow(const std::string& name, Size picture, bool bottom_up)
    : picture_(picture), bottom_up_(bottom_up), scale_(win_display_scale()), start_ms_(sys::clock_ms()) {
    const Size size = display_size(picture, scale_);
    shown_ = Picture(size.width, size.height, blank_colour);
    sums_.resize(size.width);

    // On a scaled display the picture shows at the display's own pixels, and the window is as much smaller.
    const Size units{(size.width + scale_ - 1) / scale_, (size.height + scale_ - 1) / scale_};
    const Point position = display_position(units);
    // active_before_ already holds the window that was active, because its initialiser runs before
    // this body.
    window_ = win_open({.client = {position.x, position.y, units.width, strip_height + units.height},
                        .title = window_title(name, picture, size),
                        .paint = [this](ToolWindow*) { render_window_paint(); },
                        .close = [](ToolWindow*) { render_flags().render_stop = true; },
                        .move =
                            [](ToolWindow*, int x, int y) {
                                last.position = {x, y};
                            },
                        .scale = scale_});
    // Or-ing keeps a stop that was already asked for when some other key follows.
    win_on_event(window_, [](ToolWindow*, EvtCode key) { render_flags().render_stop |= dialog_key_is_stop(key); });
}

RenderWindow::~RenderWindow() {
    win_close(window_);
    // If another window is active by now, it stays so.
    if (!win_active())
        win_activate(active_before_);
}

// The row must hold at least as many pixels as the full picture is wide.
void RenderWindow::add_row(std::span<const Pixel> row) {
    for (int x = 0; x < picture_.width; ++x) {
        ColumnSum& sum = sums_[reduced(x, picture_.width, shown_.width)];
        ++sum.count;
        sum.red += pixel_red(row[x]);
        sum.green += pixel_green(row[x]);
        sum.blue += pixel_blue(row[x]);
    }
    const int y = reduced(rows_added_++, picture_.height, shown_.height);
    if (rows_added_ == picture_.height || reduced(rows_added_, picture_.height, shown_.height) != y)
        show_summed_row(bottom_up_ ? shown_.height - 1 - y : y);
}

void RenderWindow::show_summed_row(int y) {
    // No count is zero here, because reduced() leaves no column out.
    std::ranges::transform(sums_, shown_.row(y).begin(), [](const ColumnSum& sum) {
        return make_pixel(sum.red / sum.count, sum.green / sum.count, sum.blue / sum.count);
    });
    std::ranges::fill(sums_, ColumnSum{});
    win_set_port(window_);
    gfx_move_to(0, strip_height * scale_ + y);
    gfx_draw_pixels(shown_.width, 1, shown_.row(y));
}

void RenderWindow::render_window_paint() {
    win_set_port(window_);
    gfx_set_mode(GFX_COPY);
    gfx_set_colour(blank_colour);
    gfx_move_to(0, 0);
    gfx_fill_rect(win_pixel_size(window_).width, strip_height * scale_);
    gfx_set_colour(ink_colour);
    gfx_move_to(0, (strip_height - 1) * scale_);
    gfx_fill_rect(shown_.width, scale_);
    gfx_move_to(0, strip_height * scale_);
    gfx_draw_pixels(shown_.width, shown_.height, shown_.pixels);
    // The text comes last, as the fill above has wiped the strip.
    render_status_draw();
}

void RenderWindow::render_progress_set(int done, int total) {
    constexpr int rounding_seconds = 10;
    elapsed_ms_ = sys::clock_ms() - start_ms_;
    const int percent = done * 100 / total;
    // The estimate changes only along with the percentage, which keeps it steady and avoids
    // dividing by zero at the start. 7 seconds at 25 percent leave 21, cut to 20; anything under
    // ten becomes 0 and is shown as unknown.
    if (std::exchange(percent_, percent) != percent && percent > 0)
        remaining_seconds_ = elapsed_ms_ * (100 - percent) / percent / 1000 / rounding_seconds * rounding_seconds;
}

void RenderWindow::render_status_refresh() {
    if (!status_pace_.due())
        return;
    elapsed_ms_ = sys::clock_ms() - start_ms_;
    render_status_draw();
}

void RenderWindow::render_status_draw() {
    // Memory has a slower pace than the strip, so redraws in between repeat the last figure.
    if (memory_pace_.due())
        free_megabytes_ = static_cast<double>(mem_available() >> 20);
    const std::string elapsed = duration_text(elapsed_ms_ / 1000);
    const std::string left = remaining_seconds_ > 0 ? duration_text(remaining_seconds_) : msg_text(Msg::time_unknown);

    win_set_port(window_);
    gfx_set_colour(ink_colour);
    gfx_set_back_colour(blank_colour);
    // The text starts one interface pixel in and is 18 high, which ends it just above the rule at
    // 19.
    gfx_move_to(scale_, scale_);
    gfx_draw_text(msg_format(Msg::render_status, elapsed, percent_, left, free_megabytes_),
                  itf_item_font(WindowId::render_status, item_status_style), shown_.width - 2 * scale_,
                  (strip_height - 2) * scale_,
                  itf_item_align(WindowId::render_status, item_status_style).value_or(TextAlign::centre), true);
}
