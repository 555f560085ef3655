/*
 * Works out how many cells fit a window and converts between cell numbers and places.
 * browser_grid_layout fills in the grid; the other functions rely on its origin, columns and
 * pitch.
 */
#include "materials/library/windows/grid.h"

#include "imagefiles/preview_codec.h"

#include <algorithm>

namespace {

constexpr int min_columns = 4;
constexpr int label_gap = 2;

} // namespace

Rect BrowserGrid::icon_box(int index) const {
    // With 5 columns, index 7 lies in column 2 of row 1.
    return rect_at(origin + Point{1 + index % columns * pitch().width, 1 + index / columns * pitch().height}, cell);
}

Rect BrowserGrid::label_box(int index) const {
    return rect_at(icon_box(index).origin() + Point{0, cell.height + label_gap}, label);
}

std::optional<int> BrowserGrid::cell_at(Point point) const {
    // Keeps both quotients below inside the grid. Gaps between icons belong to a cell too.
    if (!rect_at(origin, {columns * pitch().width, rows * pitch().height}).contains(point))
        return std::nullopt;
    const Point offset = point - origin;
    return offset.y / pitch().height * columns + offset.x / pitch().width;
}

BrowserGrid browser_grid_layout(const GridMeasures& measures, Size window) {
    BrowserGrid grid;
    grid.cell = {std::max(measures.cell.width, prw_icon_side), std::max(measures.cell.height, prw_icon_side)};
    grid.label = {measures.label.width, std::max(measures.label.height, 0)};
    grid.origin = measures.frame.origin();

    const Size pitch = grid.pitch(), margins{measures.frame.right(), measures.frame.bottom()};
    grid.columns = std::clamp((window.width - margins.width) / pitch.width, min_columns, BROWSER_MAX_CELLS);
    grid.rows = std::max((window.height - margins.height) / pitch.height, 1);
    grid.window = {grid.columns * pitch.width + margins.width, grid.rows * pitch.height + margins.height};
    // Keeps a page within the limit: 12 columns allow 100 / 12 = 8 rows, so 96 cells.
    grid.rows = std::min(grid.rows, BROWSER_MAX_CELLS / grid.columns);
    return grid;
}
