// shell/rendering/render_window.h: the window in which a render to a file shows its picture and how far it is.
//
// The picture may be far larger than the screen and is never held whole: each row is added, as it arrives, to the
// averages of a reduced copy. The close box and Esc raise `render_stop`.
#pragma once

#include "foundation/non_copyable.h"
#include "imagefiles/picture.h"
#include "toolkit/window/events.h"
#include "toolkit/window/window.h"

#include <string>
#include <vector>

class RenderWindow : NonCopyable {
public:
    /// In pixels of the interface; the picture below it is shown at the display's own pixels.
    static constexpr int strip_height = 20;

    /// Opens it where the last one stood, or centred when that had another size. The clock starts.
    RenderWindow(const std::string& name, Size picture, bool bottom_up);
    ~RenderWindow();

    /// Null when the window table was full.
    ToolWindow* window() const { return window_; }

    /// The next row, in the order of the file.
    void add_row(std::span<const Pixel> row);

    void render_progress_set(int done, int total);
    /// Draws the status strip, if that was not done a moment ago.
    void render_status_refresh();
    void render_status_draw();

private:
    struct ColumnSum {
        int count = 0, red = 0, green = 0, blue = 0;
    };

    void render_window_paint();
    void show_summed_row(int y);

    Size picture_;
    bool bottom_up_;
    int scale_; ///< Pixels of the window to a pixel of the interface.
    Picture shown_;
    std::vector<ColumnSum> sums_;
    int rows_added_ = 0;
    ToolWindow* active_before_ = win_active();
    ToolWindow* window_ = nullptr;

    std::int64_t start_ms_, elapsed_ms_ = 0, remaining_seconds_ = 0;
    int percent_ = 0;
    double free_megabytes_ = 0;
    Pace status_pace_{100}, memory_pace_{3000};
};
