// support/shell/app.h: the whole program, installed in a folder of its own and driven as a user would.
//
//     App app;                                          // has opened the room, and shaded it
//     app.command(Command::tool_lights);
//     app.click(WindowId::lights, 80);
//     app.type("Key\n");
//     EXPECT_EQ(lights().back().name, "Key");
//
// The program's state is global, so a process runs one App; CTest gives every test its own. To test a restart, look at
// the file that one run leaves and give it to the next as `AppSetup::files`.
#pragma once

#include "foundation/errors.h"
#include "foundation/vec3.h"
#include "imagefiles/picture.h"
#include "support/foundation/error_capture.h"
#include "support/foundation/test_folder.h"
#include "support/toolkit/driver.h"

#include <gtest/gtest.h>

#include <map>

/// The usual scene, "scenes/room.opt": on a floor and under a sky, a red box in the middle, a mirror on the left that
/// shows it, and on the right a pane of glass before a blue panel. One light, one viewpoint; all three switches on.
namespace room {

enum MaterialIndex { floor, box, mirror, glass, panel, material_count };

/// Points that the camera sees.
constexpr Vec3 on_floor{0, 0, -200}, on_box{0, 50, -50}, on_glass{200, 100, 0}, in_sky{0, 450, 300};
/// Where the mirror shows the box, and where it shows the sky.
constexpr Vec3 on_mirror{-200, 60, 80}, high_on_mirror{-200, 240, 80};

std::string database();
std::string options();

} // namespace room

struct AppSetup {
    std::string scene = "scenes/room.opt"; ///< The command line, seen from the test's folder; empty for none.
    Size preview{192, 144};
    int language = 0;
    bool with_library = false; ///< Also installs the shaders that ship, in "app/shaders".
    /// Written last, by their paths in the test's folder: "scenes/x.db", "app/resources/Lumivex.prf".
    std::map<std::string, std::string> files;
    /// Runs after that, before the program starts.
    std::function<void()> before_start;
};

/// The part of an App that must exist before the program starts.
class Installation {
public:
    explicit Installation(const AppSetup& setup);

    /// The full path of a file in the test's folder. The program changes the current folder as it likes.
    std::string path(std::string_view name = {}) const { return name.empty() ? folder_.path() : folder_.path(name); }

    std::optional<int> exit_status;
    /// What the error window has shown. It is real: Enter closes it.
    std::vector<ErrorReport> errors;
    /// Records the errors on their way to the window.
    std::optional<ErrorSinkScope> recorder;

protected:
    void run(const AppSetup& setup);

private:
    TestFolder folder_;
};

class App : public Installation, public Driver {
public:
    explicit App(const AppSetup& setup = {});
    /// Fails the test when an error was shown that it has not taken.
    ~App() override;

    /// The numbers of the errors shown since the last call. Closes the error window when it is up.
    std::vector<Error> take_errors();

    /// Where the preview window shows a point of the scene.
    Spot spot_of(Vec3 point) const;
    /// Where it shows a pixel of the preview, whose rows count from the bottom.
    static Spot spot_of_pixel(int column, int row);
    /// What the preview window shows there.
    RgbColour colour_at(Vec3 point) const;

    /// The image as it has been shaded, without what tools draw over it; top row first.
    Picture preview() const;
    /// What the screen shows of an area of a window's client area, at the display's own pixels.
    static Picture on_screen(const ToolWindow* window, const Rect& area);

    /// Clicks into a field, replaces its text by typing, and leaves the focus there.
    void fill_field(WindowId window, int item, std::string_view text);

    /// Through the menu, answering its questions: New discards changes, and Open adds to what is loaded.
    void new_scene();
    void open(std::string_view name);
    /// Save, New and Open.
    void save_and_reopen(std::string_view name = "scenes/room.opt");
};
