// materials/library/windows/grid.h: where the browser's cells lie.
//
// The interface file describes one cell, an icon above its name, and the corner at which cells begin. The window then
// holds a whole number of them, and is fitted around those.
#pragma once

#include "system/geometry.h"

#include <optional>

constexpr int BROWSER_MAX_CELLS = 100;

struct BrowserGrid {
    Size cell, label;
    Point origin;
    int columns = 0, rows = 0;
    Size window;

    int page_cells() const { return columns * rows; }
    /// From one cell to the next.
    Size pitch() const { return {cell.width + 2, cell.height + label.height + 4}; }

    /// Cells are counted row by row.
    Rect icon_box(int index) const;
    Rect label_box(int index) const;
    std::optional<int> cell_at(Point point) const;
};

/// The interface file's measures.
struct GridMeasures {
    Size cell, label;
    Rect frame; ///< Its corner is the grid's; its size is the margins at the right and the bottom.
};

/// The grid that fits a window of at most this size, as far as four columns and one row allow.
BrowserGrid browser_grid_layout(const GridMeasures& measures, Size window);
