// imagefiles/resample.h: smaller and larger versions of a picture.
//
// Reduction is a box filter that looks at each source row once, in order, so the source need not be in memory whole.
#pragma once

#include "imagefiles/picture.h"

#include <functional>
#include <span>

/// Fills `row` with row y (0 at the top) of a picture.
using RowReader = std::function<void(int y, std::span<Pixel> row)>;

/// The largest size within the box that keeps the source's proportions and does not enlarge it; at least 1 x 1.
Size img_fit(Size source, Size box);

/// Box-filters a source to a size that is no larger in either direction.
Picture img_reduce(Size source, const RowReader& read_row, Size target);

/// A source larger than the target in both directions is reduced to fit it, keeping its proportions. Any other is
/// stretched to exactly the target by nearest neighbour. An empty source or target gives an empty picture.
Picture img_resample(std::span<const Pixel> pixels, Size source, Size target);

/// The picture in the middle of a background of a size that is no smaller.
Picture img_centre(const Picture& picture, Size size, Pixel background);
