/*
 * Plays the pictures below a folder in a ring, either as a movie with a fixed frame time or as a
 * slide show that keys steer. Both build a list, open a screen and then load and draw one picture
 * per turn, leaving the rest of the turn to `wait_until`, which serves events. Keys take effect
 * during that wait.
 */
#include "shell/pictures/shows.h"

#include "foundation/file.h"
#include "foundation/folders.h"
#include "foundation/message_ids.h"
#include "scene/files/option_reader.h"
#include "scene/stage/slide_settings.h"
#include "shell/pictures/picture_list.h"
#include "shell/pictures/screen.h"
#include "system/machine.h"
#include "toolkit/dialogs/file_dialogs.h"
#include "toolkit/window/events.h"

#include <algorithm>

namespace {

constexpr int frame_ms = 40;
constexpr const char* slide_commands_file = "slide.cmd";

enum CaptionMode { caption_none, caption_top, caption_bottom, caption_modes };

/// Serves events until `due` holds or the show is over; for one frame at least, so that no show spins.
template <class Due>
void wait_until(const PictureScreen& screen, Due due) {
    // Counted from the call, so the time for loading and drawing comes on top: 40 ms allow 25
    // pictures a second at most.
    const std::int64_t frame_end = sys::clock_ms() + frame_ms;
    for (evt_step(); screen.running(); evt_step()) {
        const auto left = static_cast<int>(frame_end - sys::clock_ms());
        if (left <= 0 && due())
            return;
        // Within the frame it waits for what is left of it; after that, `due` is asked again at
        // idle intervals.
        evt_wait(left > 0 ? left : EVT_IDLE_MS);
    }
}

// Keeps a reference to the list, which must outlive the show.
class SlideShow {
public:
    explicit SlideShow(const PictureList& list) : list_(list) {}

    void run() {
        const int count = static_cast<int>(list_.paths.size());
        // Adding `count` keeps the sum from going negative: with 5 pictures, Up at index 0 gives
        // (0 + 5 - 1) % 5 = 4. The list must not be empty.
        for (; screen_.running(); index_ = (index_ + count + step_.value_or(1)) % count) {
            picture_ = picture_file_read(list_.paths[index_]);
            // The loop's step has just used the key's request; cleared here, it moves the show
            // only once.
            step_.reset();
            draw();
            const std::int64_t shown_ms = sys::clock_ms();
            wait_until(screen_, [&] {
                // A picture that did not load is passed after one frame. The delay is read afresh
                // at each check, so "+" and "-" act on the slide now showing.
                return !picture_ || step_ || sys::clock_ms() - shown_ms >= slide_settings().delay_seconds * 1000;
            });
        }
    }

private:
    void draw() {
        if (!picture_)
            return;
        const Size room = screen_.size();
        screen_.clear();
        // A picture wider or higher than the window starts at 0, so its top left part shows.
        screen_.draw(*picture_, {std::max((room.width - picture_->width) / 2, 0),
                                 std::max((room.height - picture_->height) / 2, 0)});
        if (slide_settings().caption == caption_none)
            return;
        const int height = screen_.text_height(), scale = screen_.scale();
        // The margins are in interface units and need the scale; `text_height` has it already.
        const int top = slide_settings().caption == caption_top ? 20 * scale : room.height - height - 5 * scale;
        screen_.write(picture_caption(list_.paths[index_], picture_->size()), {0, top, room.width, height});
    }

    void slide_show_on_key(EvtCode key) {
        switch (key) {
        case '+': ++slide_settings().delay_seconds; break;
        // Subtracts 1 or 0, so the delay stops at 0.
        case '-': slide_settings().delay_seconds -= slide_settings().delay_seconds > 0; break;
        case 'V':
        case 'v':
            // Goes 0, 1, 2 and back to 0. The inner remainder first brings a larger value into
            // range: 4 becomes 1, and then 2.
            slide_settings().caption = (slide_settings().caption % caption_modes + 1) % caption_modes;
            draw();
            break;
        case EVT_UP: step_ = -1; break;
        case EVT_DOWN:
        case EVT_ENTER: step_ = 1; break;
        }
    }

    const PictureList& list_;
    int index_ = 0;
    std::optional<Picture> picture_;
    std::optional<int> step_; ///< Where a key has asked to go without waiting.
    // Declared last, so that the members its key handler uses exist before the window opens and
    // outlive it.
    PictureScreen screen_{{win_main_right() * win_display_scale(), win_main_bottom() * win_display_scale()},
                          [this](EvtCode key) { slide_show_on_key(key); },
                          win_display_scale()};
};

void slide_show_run(const std::string& folder) {
    if (PictureList list = picture_list_from_folder(folder); picture_list_build(list))
        SlideShow(list).run();
}

} // namespace

void movie_play() {
    const auto folder = file_ask_folder(Msg::title_pictures_folder, FolderPurpose::movie);
    PictureList list = folder ? picture_list_from_folder(folder->path) : PictureList();
    // A cancelled folder dialog ends here too, since its list is empty.
    if (!picture_list_build(list))
        return;
    // On a scaled display the pictures show at their own pixels, as many more of them as fit.
    const int scale = win_display_scale();
    PictureScreen screen({std::min(list.largest.width, win_main_right() * scale),
                          std::min(list.largest.height, win_main_bottom() * scale)},
                         {}, scale);
    for (std::size_t frame = 0; screen.running(); frame = (frame + 1) % list.paths.size()) {
        // A frame that cannot be read leaves the one before on the screen for its time.
        if (const std::optional<Picture> picture = picture_file_read(list.paths[frame])) {
            // A smaller picture would show it within what is left of a larger one.
            if (picture->width < screen.size().width || picture->height < screen.size().height)
                screen.clear();
            screen.draw(*picture, {});
        }
        // Nothing more to wait for than the frame's own time.
        wait_until(screen, [] { return true; });
    }
}

void slide_show_command() {
    // The file is named without a folder, so `folder_program` has to come first.
    if (folder_program() && file_exists(slide_commands_file)) {
        opt_read_slide_commands(slide_commands_file);
        slide_show_run(folder_get(FolderKind::program).path);
    } else if (const auto folder = file_ask_folder(Msg::title_pictures_folder, FolderPurpose::slide_show)) {
        slide_show_run(folder->path);
    }
}
