/*
 * Opens a modal window and draws pictures and text in it for an owner that runs its own loop. The
 * key handler only sets `stopped_`, which `running` combines with the quit flag, so the owner must
 * keep serving events for Esc to be noticed.
 */
#include "shell/pictures/screen.h"

#include "render/flags.h"
#include "shell/app/flags.h"
#include "toolkit/interface/definitions.h"
#include "toolkit/window/drawing.h"
#include "workbench/view/keys.h"

namespace {

constexpr Pixel backdrop = 0x202020;

} // namespace

// The client size is rounded up to whole interface units: 1001 pixels at scale 2 become (1001 + 1)
// / 2 = 501 units, which hold 1002 pixels.
PictureScreen::PictureScreen(Size size, std::function<void(EvtCode)> on_key, int scale)
    : window_(win_open({.client = rect_at({WIN_CENTRED, WIN_CENTRED},
                                          {(size.width + scale - 1) / scale, (size.height + scale - 1) / scale}),
                        .type = WIN_TYPE_BORDERED,
                        .modal = true,
                        .scale = scale})) {
    // The handler keeps `this`, so the screen must stay where it was built.
    win_on_event(window_, [this, on_key](ToolWindow*, EvtCode key) {
        if (app_key_handler(key))
            return;
        if (key == EVT_ESCAPE)
            stopped_ = true;
        else if (on_key)
            on_key(key);
    });
    clear();
}

PictureScreen::~PictureScreen() {
    win_close(window_);
}

bool PictureScreen::running() const {
    return window_ && !stopped_ && !app_flags().quit_requested;
}

void PictureScreen::clear() {
    // The constructor clears even if the window did not open. `draw` and `write` have no such
    // test, so call them only once `running` has held.
    if (!window_)
        return;
    win_set_port(window_);
    gfx_set_colour(backdrop);
    gfx_move_to(0, 0);
    gfx_fill_rect(size().width, size().height);
}

void PictureScreen::draw(const Picture& picture, Point corner) {
    win_set_port(window_);
    gfx_move_to(corner);
    gfx_draw_pixels(picture.width, picture.height, picture.pixels);
}

void PictureScreen::write(std::string_view text, Rect box) {
    win_set_port(window_);
    gfx_set_colour(0xFFFFFF);
    gfx_move_to(box.origin());
    gfx_draw_text(text, itf_font_metrics(0), box.width, box.height, TextAlign::centre, false);
}

int PictureScreen::text_height() const {
    const FontMetrics* font = itf_font_metrics(0);
    return font ? font->height * scale() : 0;
}
