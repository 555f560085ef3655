#include "render/offline/antialias.h"

#include "scene/geometry/geometry.h"

#include <algorithm>
#include <vector>

namespace {

/// Samples that differ by no more are averaged.
constexpr int close_levels = 8;

/// By level. Row 0 weighs the highest row of samples below the previous row of pixels, which centres the first two
/// kernels on the pixel and puts the third a sample above it.
using Kernel = std::array<std::array<std::uint8_t, 7>, 5>;
constexpr std::array<Kernel, render_antialias_max> kernels{{
    {{{1, 2, 1}, {2, 4, 2}, {1, 2, 1}}},
    {{{1, 2, 4, 2, 1}, {2, 4, 6, 4, 2}, {4, 6, 8, 6, 4}, {2, 4, 6, 4, 2}, {1, 2, 4, 2, 1}}},
    {{{0, 1, 2, 4, 2, 1, 0},
      {1, 2, 4, 8, 4, 2, 1},
      {2, 4, 8, 12, 8, 4, 2},
      {1, 2, 4, 8, 4, 2, 1},
      {0, 1, 2, 4, 2, 1, 0}}},
}};

/// The rows of the kernel that weigh anything.
constexpr int kernel_rows(int spacing) {
    return std::min<int>(2 * spacing - 1, std::tuple_size_v<Kernel>);
}

/// Whether each row weighs as the row as far from the other end, and each column as the column as far from the other
/// side.
constexpr bool symmetric(const Kernel& kernel, int rows, int width) {
    for (int row = 0; row < rows; ++row)
        for (int i = 0; i < width; ++i)
            if (kernel[row][i] != kernel[rows - 1 - row][i] || kernel[row][i] != kernel[row][width - 1 - i])
                return false;
    return true;
}

/// The four bytes of a pixel with 16 bits each, so that one multiplication weighs them all.
constexpr std::uint64_t widen(Pixel pixel) {
    return (pixel | std::uint64_t{pixel} << 24) & 0x00FF'00FF'00FF'00FF;
}

constexpr Pixel narrow(std::uint64_t sums, unsigned divisor) {
    const auto mean = [&](int shift) {
        return static_cast<int>(static_cast<unsigned>(sums >> shift & 0xFFFF) / divisor);
    };
    return make_pixel(mean(16), mean(32), mean(0), mean(48));
}

bool aa_samples_close(Pixel a, Pixel b) {
    return pixels_close(a, b, close_levels);
}

/// Whether a sample that sees `other` may look unlike one that sees `face`, although the colours around it agree.
bool interrupts(int face, int other) {
    if (other == face)
        return false;
    if (face == no_face || other == no_face)
        return true;
    const int material = face_store()[face].material;
    return material != face_store()[other].material;
}

class Antialiaser {
public:
    explicit Antialiaser(Sampler& sampler)
        : sampler_(sampler), spacing_(sampler.samples_per_pixel()),
          ring_(2 * spacing_ + 1, SampleRow(sampler.columns())), pixels_(sampler.width()) {}

    bool render();

private:
    SampleRow& pixel_row() { return ring_[spacing_]; }
    SampleRow& next_pixel_row() { return ring_.back(); }
    std::span<SampleRow> rows_between() { return std::span(ring_).subspan(spacing_ + 1, spacing_ - 1); }

    void scan_shade_row(SampleRow& samples);
    void mark(int first, int end);
    void refine_across();
    bool column_needs_shading(int column);
    bool interior_needs_shading(int column);
    void refine_down();
    bool aa_finish_row(bool first_row);
    bool filter_row(int first_slot, int end_slot);
    template <int spacing>
    void filter_pixels(int first_slot, int end_slot);
    template <int spacing>
    void filter_folded();

    Sampler& sampler_;
    const int spacing_;
    /// From the oldest row to the newest, with the row of pixels that is being finished in the middle.
    std::vector<SampleRow> ring_;
    std::vector<int> marked_; ///< The columns to be shaded, in order.
    /// The shaded samples of a row that have layers, with the directions in which their surfaces were seen.
    struct Layered {
        int column;
        Vec3 dir;
    };
    std::vector<Layered> layered_;
    MemVector<Pixel> pixels_;
    MemVector<std::uint64_t> widened_; ///< The rows or sums of rows that filter_row weighs, one after the other.
};

// The surfaces of a row are shaded first and then the layers in front of them, so that the rays of each kind follow
// one another and find what their predecessors found in the hit caches. Each layer is seen along its surface's ray.
void Antialiaser::scan_shade_row(SampleRow& samples) {
    const int count = static_cast<int>(marked_.size());
    layered_.clear();
    for (int i = 0; i < count; ++i) {
        sampler_.fetch_ahead(samples, i + 1 < count ? marked_[i + 1] : -1, i + 2 < count ? marked_[i + 2] : -1);
        const int column = marked_[i];
        const Vec3 dir = sampler_.shade_surface(samples, column);
        if (samples.layer_heads[column] != end_of_chain)
            layered_.push_back({column, dir});
    }
    for (const Layered& sample : layered_)
        sampler_.scan_compose_layers(samples, sample.column, sample.dir);
}

void Antialiaser::mark(int first, int end) {
    for (int column = first; column < end; ++column)
        marked_.push_back(column);
}

/// Fills the samples of the pixel row that lie between its pixels.
void Antialiaser::refine_across() {
    SampleRow& row = pixel_row();
    marked_.clear();
    for (int left = 0, right = spacing_; right < row.columns(); left = right, right += spacing_) {
        const int face = row.faces[left];
        const bool interrupted =
            face == row.faces[right] &&
            std::any_of(&row.faces[left + 1], &row.faces[right], [&](int other) { return interrupts(face, other); });
        if (interrupted || !aa_samples_close(row.colours[left], row.colours[right]))
            mark(left + 1, right);
        else
            std::fill(&row.colours[left + 1], &row.colours[right],
                      pixel_average(row.colours[left], row.colours[right]));
    }
    scan_shade_row(row);
}

/// The samples straight below a pixel.
bool Antialiaser::column_needs_shading(int column) {
    const SampleRow &above = pixel_row(), &below = next_pixel_row();
    if (!aa_samples_close(above.colours[column], below.colours[column]))
        return true;
    const int face = above.faces[column];
    if (face == below.faces[column])
        for (const SampleRow& row : rows_between())
            if (interrupts(face, row.faces[column]))
                return true;
    return false;
}

/// The samples inside the cell whose top left corner is the pixel in that column.
bool Antialiaser::interior_needs_shading(int column) {
    const SampleRow &above = pixel_row(), &below = next_pixel_row();
    const int right = column + spacing_;
    if (!aa_samples_close(below.colours[column], above.colours[right]) ||
        !aa_samples_close(below.colours[right], above.colours[column]))
        return true;
    for (const SampleRow& row : rows_between())
        for (int inside = column + 1; inside < right; ++inside)
            if (interrupts(above.faces[column], row.faces[inside]))
                return true;
    return false;
}

/// Fills the rows between the pixel row and the next one.
void Antialiaser::refine_down() {
    const std::span<const Pixel> above = pixel_row().colours, below = next_pixel_row().colours;
    marked_.clear();
    for (int left = 0, right = spacing_; right < sampler_.columns(); left = right, right += spacing_) {
        if (column_needs_shading(left)) {
            mark(left, right);
            continue;
        }
        if (interior_needs_shading(left))
            mark(left + 1, right);
        const Pixel side = pixel_average(above[left], below[left]);
        const Pixel middle =
            narrow(widen(above[left]) + widen(above[right]) + widen(below[left]) + widen(below[right]), 4);
        for (SampleRow& row : rows_between()) {
            row.colours[left] = side;
            std::fill(&row.colours[left + 1], &row.colours[right], middle);
        }
    }
    for (SampleRow& row : rows_between())
        scan_shade_row(row);
}

/// Weighs the rows of these slots into a row of pixels. At the borders the kernel is cut short, not centred anew.
bool Antialiaser::filter_row(int first_slot, int end_slot) {
    using Filter = void (Antialiaser::*)(int, int);
    static constexpr std::array<Filter, render_antialias_max> filters{
        &Antialiaser::filter_pixels<2>, &Antialiaser::filter_pixels<3>, &Antialiaser::filter_pixels<4>};
    using Folded = void (Antialiaser::*)();
    static constexpr std::array<Folded, render_antialias_max> folded{
        &Antialiaser::filter_folded<2>, &Antialiaser::filter_folded<3>, &Antialiaser::filter_folded<4>};
    if (first_slot == 1 && end_slot >= kernel_rows(spacing_) + 1)
        (this->*folded[spacing_ - 2])();
    else
        (this->*filters[spacing_ - 2])(first_slot, end_slot);
    return sampler_.output_row(pixels_);
}

/// The same for a row of pixels that every row of the kernel weighs into. As the kernels are symmetric, the samples
/// that share a weight are added first, and each sum is weighed once: a row with the row as far from the kernel's
/// other end, and then a column with the column as far from the other side.
template <int spacing>
void Antialiaser::filter_folded() {
    const Kernel& kernel = kernels[spacing - 2];
    constexpr int width = 2 * spacing - 1, rows = kernel_rows(spacing), folds = (rows + 1) / 2, middle = width / 2;
    static_assert(symmetric(kernels[spacing - 2], rows, width));
    const int columns = sampler_.columns();
    widened_.resize(static_cast<std::size_t>(folds) * columns);
    std::array<const std::uint64_t*, folds> sums_of{};
    unsigned whole = 0;
    for (int fold = 0; fold < folds; ++fold) {
        const Pixel* const top = ring_[fold + 1].colours.data();
        const Pixel* const bottom = ring_[rows - fold].colours.data();
        std::uint64_t* const sums = &widened_[static_cast<std::size_t>(fold) * columns];
        if (fold == rows - 1 - fold)
            std::transform(top, top + columns, sums, widen);
        else
            std::transform(top, top + columns, bottom, sums, [](Pixel a, Pixel b) { return widen(a) + widen(b); });
        sums_of[fold] = sums;
        for (int i = 0; i < width; ++i)
            whole += kernel[fold][i] * (fold == rows - 1 - fold ? 1 : 2);
    }

    for (int x = 0; x < sampler_.width(); ++x) {
        const int first = std::max(0, spacing * (x - 1) + 1);
        const int count = std::min(spacing * (x + 1), columns - 1) - first;
        std::uint64_t sums = 0;
        if (count == width) {
#pragma GCC unroll 8
            for (int fold = 0; fold < folds; ++fold) {
                const std::uint64_t* const samples = sums_of[fold] + first;
#pragma GCC unroll 8
                for (int i = 0; i < middle; ++i)
                    sums += (samples[i] + samples[width - 1 - i]) * kernel[fold][i];
                sums += samples[middle] * kernel[fold][middle];
            }
            pixels_[x] = narrow(sums, whole);
            continue;
        }
        unsigned weights = 0;
        for (int fold = 0; fold < folds; ++fold) {
            for (int i = 0; i < count; ++i) {
                sums += sums_of[fold][first + i] * kernel[fold][i];
                weights += kernel[fold][i] * (fold == rows - 1 - fold ? 1 : 2);
            }
        }
        pixels_[x] = narrow(sums, weights);
    }
}

/// A pixel away from the borders takes the whole kernel, whose size is then known here; the slots left out weigh
/// nothing.
template <int spacing>
void Antialiaser::filter_pixels(int first_slot, int end_slot) {
    const Kernel& kernel = kernels[spacing - 2];
    constexpr int width = 2 * spacing - 1, rows = kernel_rows(spacing);
    end_slot = std::min(end_slot, rows + 1);
    std::array<std::array<std::uint64_t, width>, rows> weighs{};
    unsigned whole = 0;
    for (int slot = first_slot; slot < end_slot; ++slot)
        for (int i = 0; i < width; ++i)
            whole += weighs[slot - 1][i] = kernel[slot - 1][i];
    // Each sample is widened once, though it weighs into several pixels.
    const int columns = sampler_.columns();
    widened_.resize(static_cast<std::size_t>(rows) * columns);
    std::array<const std::uint64_t*, rows> samples{};
    for (int row = 0; row < rows; ++row) {
        const std::span<const Pixel> colours = ring_[row + 1].colours;
        std::uint64_t* wide = &widened_[static_cast<std::size_t>(row) * columns];
        std::transform(colours.begin(), colours.end(), wide, widen);
        samples[row] = wide;
    }

    for (int x = 0; x < sampler_.width(); ++x) {
        const int first = std::max(0, spacing * (x - 1) + 1);
        const int count = std::min(spacing * (x + 1), sampler_.columns() - 1) - first;
        std::uint64_t sums = 0;
        if (count == width) {
#pragma GCC unroll 8
            for (int row = 0; row < rows; ++row)
#pragma GCC unroll 8
                for (int i = 0; i < width; ++i)
                    sums += samples[row][first + i] * weighs[row][i];
            pixels_[x] = narrow(sums, whole);
            continue;
        }
        unsigned weights = 0;
        for (int slot = first_slot; slot < end_slot; ++slot) {
            for (int i = 0; i < count; ++i) {
                sums += samples[slot - 1][first + i] * kernel[slot - 1][i];
                weights += kernel[slot - 1][i];
            }
        }
        pixels_[x] = narrow(sums, weights);
    }
}

bool Antialiaser::aa_finish_row(bool first_row) {
    refine_across();
    refine_down();
    return filter_row(first_row ? spacing_ : 1, 2 * spacing_);
}

bool Antialiaser::render() {
    for (int scanned = 0; sampler_.rows_left(); ++scanned) {
        std::rotate(ring_.begin(), ring_.begin() + 1, ring_.end());
        if (!sampler_.scan_next_row(ring_.back()))
            return false;
        if (scanned % spacing_ != 0)
            continue;
        marked_.clear();
        for (int column = 0; column < sampler_.columns(); column += spacing_)
            marked_.push_back(column);
        scan_shade_row(ring_.back());
        if (scanned > 0 && !aa_finish_row(scanned == spacing_))
            return false;
    }
    // The last row of pixels is made of the samples above it.
    return filter_row(spacing_ + 1, 2 * spacing_);
}

} // namespace

bool scan_render_aa(Sampler& sampler) {
    return Antialiaser(sampler).render();
}
