// shell/pictures/screen.h: the bare, dark, modal window in which a movie, a slide show or a conversion runs.
//
// Its owner runs a loop of its own for as long as `running` holds. Meanwhile the commands are those of a render, so no
// second one can start.
#pragma once

#include "imagefiles/picture.h"
#include "toolkit/window/window.h"
#include "workbench/menus/command_sets.h"

class [[nodiscard]] PictureScreen {
public:
    /// Esc ends it; `on_key` gets the other keys that the application has no use for.
    explicit PictureScreen(Size size, std::function<void(EvtCode)> on_key = {});
    PictureScreen(const PictureScreen&) = delete;
    PictureScreen& operator=(const PictureScreen&) = delete;
    ~PictureScreen();

    /// False after Esc or Quit, and when the window could not be opened.
    bool running() const;
    Size size() const { return win_size(window_); }

    void clear();
    void draw(const Picture& picture, Point corner);
    /// In white, centred in the box.
    void write(std::string_view text, Rect box);
    static int text_height();

private:
    CommandsRestricted restricted_;
    ToolWindow* window_;
    bool stopped_ = false;
};
