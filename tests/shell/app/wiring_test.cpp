/*
 * Installs the wiring, reads a small option file and checks that its window and font keywords have
 * changed the state of the interface.
 */
#include "shell/wiring.h"

#include "foundation/folders.h"
#include "scene/files/option_reader.h"
#include "support/foundation/test_folder.h"
#include "toolkit/interface/loader.h"
#include "toolkit/interface/positions.h"
#include "toolkit/window/fonts.h"

#include <gmock/gmock.h>

namespace {

TEST(Wiring, TheInterfacesKeywordsReachIt) {
    const TestFolder folder;
    wiring_install();
    write_file("scene.opt", "-itfnum 2\n-itf 3 1 2 3 4 1 -itf 4 1 2 3 4 1 -win_big_font \"Big Face\" 14 6 "
                            "-win_small_font Small 10 4\n");
    opt_push("scene.opt");
    opt_read(FolderKind::document);
    EXPECT_EQ(itfnum(), 2);
    EXPECT_TRUE(itf_saved_open(WindowId{3}, false) && itf_saved_open(WindowId{4}, false));
    EXPECT_EQ(font_big().face, "Big Face");
    // The first number after the face is the height: "Small 10 4" gives 10, not 4.
    EXPECT_EQ(font_small().height, 10);
}

} // namespace
