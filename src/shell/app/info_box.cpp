/*
 * Shows the About box: figures on the scene and on memory, beside a picture that is uncovered like
 * a falling curtain. info_box_open fills in the text once and starts the curtain; idle calls to
 * animate then advance it by the clock, and each repaint shows its present state. The shared state
 * holds a curtain only during the fall, and without one the whole picture is drawn. Commands stay
 * restricted from opening until on_close.
 */
#include "shell/app/info_box.h"

#include "foundation/memory.h"
#include "foundation/messages.h"
#include "scene/geometry/geometry.h"
#include "scene/material/material.h"
#include "scene/stage/lights.h"
#include "shell/app/app.h"
#include "system/machine.h"
#include "toolkit/controls/item_controls.h"
#include "toolkit/interface/description.h"
#include "toolkit/interface/windows.h"
#include "toolkit/menu/menus.h"
#include "toolkit/window/drawing.h"
#include "workbench/menus/command_sets.h"
#include "workbench/view/keys.h"

#include <algorithm>
#include <random>

namespace {

constexpr WindowId window = WindowId::about;
constexpr std::string_view picture_file = "ikrpropo.tga";

enum Item { item_product = 1, item_materials, item_points, item_triangles, item_lights, item_memory };

/// Reveals a picture from the top. It hangs from anchors that let go at random, each pulling the columns around it
/// down.
class Curtain {
public:
    static constexpr int step_ms = 40;

    Curtain(Picture picture, Pixel background)
        : picture_(std::move(picture)), shown_(picture_.width, picture_.height, background), speed_(picture_.width),
          fallen_(picture_.width), released_(picture_.width / anchor_spacing + 1) {}

    const Picture& shown() const { return shown_; }
    // Comes true in the end for every column, because anchors 30 columns apart that reach 20 to
    // either side leave no gap between them.
    bool finished() const {
        return std::ranges::all_of(fallen_, [&](int rows) { return rows == picture_.height; });
    }

    // Each anchor still holding has about one chance in 20 of letting go, so it hangs for some 20
    // steps, or 0.8 seconds, on average. Releases come first, so their columns move in the same
    // step. Columns that no anchor has released have speed 0 and stay covered.
    void step() {
        for (int anchor = 0; anchor < std::ssize(released_); ++anchor)
            if (!released_[anchor] && random_() % 20 == 0)
                release(anchor);
        for (int x = 0; x < picture_.width; ++x)
            for (const int end = std::min(fallen_[x] + speed_[x], picture_.height); fallen_[x] < end; ++fallen_[x])
                shown_.at(x, fallen_[x]) = picture_.at(x, fallen_[x]);
    }

private:
    static constexpr int anchor_spacing = 30, anchor_reach = 20;

    // Columns fall fastest under the anchor: 8 rows a step at the centre, 7 at 10 columns away, 3
    // at 20. Where two anchors overlap, the later release sets the speed. A width of 100 gives
    // four anchors, at 15, 45, 75 and, held inside the picture, 99.
    void release(int anchor) {
        released_[anchor] = true;
        const int centre = std::min(anchor * anchor_spacing + anchor_spacing / 2, picture_.width - 1);
        for (int offset = -anchor_reach; offset <= anchor_reach; ++offset)
            speed_[std::clamp(centre + offset, 0, picture_.width - 1)] =
                std::max(8 - static_cast<int>(0.015 * offset * offset), 3);
    }

    // picture_ has to stay declared first, since the members after it are initialised from its
    // size.
    Picture picture_, shown_;
    std::vector<int> speed_, fallen_; ///< For each column, in rows.
    std::vector<bool> released_;
    std::minstd_rand random_{static_cast<unsigned>(sys::clock_ms())};
};

struct {
    // Held for as long as the box is open; on_close lets go of it.
    std::optional<CommandsRestricted> restricted;
    std::optional<Curtain> curtain; ///< Only while it falls.
    std::int64_t next_step_ms = 0;
} state;

SimageRef about_picture() {
    return simage_find_or_create(picture_file, picture_file, true);
}

void draw_picture(ToolWindow* box) {
    win_set_port(box);
    if (!state.curtain) {
        simage_draw(about_picture(), 0, 0);
        return;
    }
    const Picture& shown = state.curtain->shown();
    gfx_move_to(0, 0);
    gfx_draw_pixels(shown.width, shown.height, shown.pixels);
}

// The standard painting goes first, so that the picture lies on top of it.
void paint(ToolWindow* box) {
    itf_std_paint(box);
    draw_picture(box);
}

// A window that is no longer active would keep a half-fallen curtain, so the fall is cut short and
// the repaint shows the whole picture.
void drop_curtain(ToolWindow* box) {
    state.curtain.reset();
    win_invalidate(box);
}

void animate(ToolWindow* box) {
    if (!state.curtain || sys::clock_ms() < state.next_step_ms)
        return;
    // Catches up on steps missed between idle calls, so the speed follows the clock. With a step
    // due at 1000 and the clock at 1100, it runs those for 1000, 1040 and 1080 and leaves the next
    // due at 1120.
    for (; state.next_step_ms <= sys::clock_ms() && !state.curtain->finished(); state.next_step_ms += Curtain::step_ms)
        state.curtain->step();
    if (state.curtain->finished())
        state.curtain.reset();
    win_invalidate(box);
}

void on_close(ToolWindow*) {
    itf_close(window);
    state.curtain.reset();
    state.restricted.reset();
}

void on_key(ToolWindow* box, EvtCode key) {
    if (key == EVT_ENTER || key == EVT_ESCAPE)
        on_close(box);
    else
        app_key_handler(key);
}

template <class... Args>
void add_line(Item item, const Args&... args) {
    // An item for which the window has no message is left out.
    if (const std::optional<Msg> format = itf_item_message(window, item))
        widget_show(itf_item_control(window, item, WidgetType::label, msg_format(*format, args...)), true);
}

double megabytes_used() {
    // The program's own figure: the system's free memory moves with other programs, and turns negative once pages
    // are swapped out.
    return static_cast<double>(mem_held()) * 1e-6;
}

} // namespace

bool info_box_open() {
    if (itf_window(window))
        return true;
    // A scene that is half read has nothing to count.
    if (CommandsSuspended::in_force() ||
        !itf_open(window, {.paint = paint, .close_me = on_close, .close = on_close, .reopen = [](WindowId) {
                               info_box_open();
                           }}))
        return false;
    // Only after the window has opened, so that a refusal leaves the commands as they were.
    state.restricted.emplace();
    itf_on_event(window, on_key);

    // The figures are taken here and do not follow later changes while the box stays open.
    add_line(item_product);
    add_line(item_materials, material_count());
    add_line(item_points, vertex_store().size());
    add_line(item_triangles, std::max(face_total(), 0));
    add_line(item_lights, lights().size());
    add_line(item_memory, megabytes_used());

    // Without pixels there is no curtain, and draw_picture goes straight to the plain image.
    if (const Picture* picture = simage_pixels(about_picture())) {
        state.curtain.emplace(*picture, itf_background(window).value_or(WIN_BACKGROUND));
        // Makes the first step due at the first idle call.
        state.next_step_ms = sys::clock_ms();
        // Only the active window is given idle time.
        win_on_idle(itf_window(window), animate);
        win_on_deactivate(itf_window(window), drop_curtain);
    }
    return true;
}
