#include "scene/geometry/databases.h"
#include "scene/geometry/geometry.h"
#include "scene/stage/lights.h"
#include "support/foundation/error_capture.h"
#include "support/scene/model_test.h"
#include "toolkit/dialogs/progress.h"
#include "toolkit/menu/menus.h"

#include <gmock/gmock.h>

namespace {

const std::string square = square_database();

/// A database read with the progress window's display.
using DbReader = ModelTest;

TEST_F(DbReader, EscKeepsAFragmentThatSaveWillNotWriteOverTheFile) {
    // The report of the first polygon's material stands in for the user, who acts in the middle of the read.
    progress_display_install(&progress_window_display());
    command_enable(Command::print, false);
    const ErrorSinkScope sink([](const ErrorReport&) {
        EXPECT_TRUE(CommandsSuspended::in_force());
        EXPECT_FALSE(command_is_enabled(Command::new_scene));
        return progress_cancelled() = true;
    });
    EXPECT_TRUE(load(square + "2000\n" + repeated("p 1 3 0 1 2\n", 2000) + "1\n0 0 0 9 9 9\n"));
    EXPECT_EQ(face_total(), 512);
    EXPECT_TRUE(lights().empty());
    EXPECT_TRUE(db_multi());
    EXPECT_FALSE(CommandsSuspended::in_force());
    EXPECT_TRUE(command_is_enabled(Command::new_scene));
    EXPECT_FALSE(command_is_enabled(Command::print));
    progress_display_install(nullptr);
}

} // namespace
