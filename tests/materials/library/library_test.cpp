/*
 * Checks that a saved shader icon loads unchanged but is refused when damaged, and that the
 * browser's grid turns a requested size into whole cells and finds them by position.
 */
#include "foundation/folders.h"
#include "foundation/message_ids.h"
#include "materials/library/windows/grid.h"
#include "scene/shader/shader_files.h"
#include "support/foundation/error_capture.h"
#include "support/foundation/faults.h"
#include "support/foundation/test_folder.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

TEST(ShaderIcon, IsRefusedWhenItsFileOrItsPixelsEndEarly) {
    const TestFolder folder;
    const Picture icon(80, 80, 0x336699);
    ASSERT_TRUE(preview_save("a.ash", icon));
    EXPECT_EQ(preview_load("", "a.ash"), icon);

    const std::string whole = read_file("a.prw");
    // The first two bytes hold the length of the rest, high byte first.
    EXPECT_EQ(std::uint8_t(whole[0]) * 256u + std::uint8_t(whole[1]), whole.size() - 2);
    // The second case has a correct length of 4 but holds only a run of five pixels, far fewer
    // than 6400. Its size is given because the text begins with a zero byte.
    for (const std::string& damaged :
         {whole.substr(0, whole.size() - 1), std::string("\0\4\x85rgb", 6), std::string()}) {
        write_file("a.prw", damaged);
        EXPECT_FALSE(preview_load("", "a.ash"));
    }
}

TEST(BrowserGrid, FitsWholeCellsUpToAHundred) {
    const struct {
        // A cell takes 82 by 100, so 500 by 250 holds 6 by 2. Nothing asked still gives 4 by 1,
        // and 30 columns stop at 3 rows because a fourth would make 120 cells.
        Size asked, window;
        int columns, rows;
    } cases[] = {{{500, 250}, {492, 200}, 6, 2}, {{0, 0}, {328, 100}, 4, 1}, {{2460, 400}, {2460, 400}, 30, 3}};
    for (const auto& expected : cases) {
        const BrowserGrid grid = browser_grid_layout({.cell = {10, 10}, .label = {80, 16}}, expected.asked);
        EXPECT_EQ(grid.window, expected.window);
        EXPECT_EQ(grid.columns, expected.columns);
        EXPECT_EQ(grid.rows, expected.rows);
        EXPECT_EQ(grid.cell_at(grid.label_box(grid.page_cells() - 1).centre()), grid.page_cells() - 1);
        EXPECT_EQ(grid.cell_at({grid.window.width, 0}), std::nullopt);
    }
}

} // namespace
