// shell/pictures/screen.h: the bare, dark, modal window in which a movie, a slide show or a conversion runs.
//
// Its owner runs a loop of its own for as long as `running` holds. Meanwhile the commands are those of a render, so no
// second one can start.
#pragma once

#include "foundation/non_copyable.h"
#include "imagefiles/picture.h"
#include "toolkit/window/window.h"
#include "workbench/menus/command_sets.h"

class [[nodiscard]] PictureScreen : NonCopyable {
public:
    /// Esc ends it; `on_key` gets the other keys that the application has no use for. The size is in pixels of the
    /// window, `scale` of them to a pixel of the interface: `win_display_scale` shows pictures at their own pixels.
    explicit PictureScreen(Size size, std::function<void(EvtCode)> on_key = {}, int scale = 1);
    ~PictureScreen();

    /// False after Esc or Quit, and when the window could not be opened.
    bool running() const;
    /// In its own pixels, as are all places here.
    Size size() const { return win_pixel_size(window_); }
    int scale() const { return window_ ? window_->scale : 1; }

    void clear();
    void draw(const Picture& picture, Point corner);
    /// In white, centred in the box.
    void write(std::string_view text, Rect box);
    int text_height() const;

private:
    CommandsRestricted restricted_;
    ToolWindow* window_;
    bool stopped_ = false;
};
