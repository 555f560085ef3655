#include "render/offline/offline.h"

#include "render/offline/antialias.h"

namespace {

/// A pixel is interpolated when the pixels around it differ by no more.
constexpr int interpolation_levels = 4;

/// Shades the pixels of one colour of a chessboard, and those of the other only where the picture is not smooth, or
/// where they see a surface or a shadow that their neighbours do not.
void shade_alternate_pixels(Sampler& sampler, SampleRow& samples, const SampleRow& above) {
    MemVector<Pixel>& colours = samples.colours;
    const auto skipped = [&](int x) { return (x + samples.row) % 2 != 0 && x > 0 && x < samples.columns() - 1; };
    // The samples shaded for certain come every second column.
    const auto ahead = [&](int column) { return column < samples.columns() ? column : -1; };
    for (int x = 0; x < samples.columns(); ++x) {
        if (skipped(x))
            continue;
        sampler.fetch_ahead(samples, ahead(x + 2), ahead(x + 4));
        sampler.shade_surface(samples, x);
        if (!skipped(x - 1))
            continue;
        const auto close_to = [&](Pixel other) { return pixels_close(colours[x], other, interpolation_levels); };
        if (close_to(colours[x - 2]) && close_to(above.colours[x - 1]) && close_to(above.colours[x]) &&
            sampler.lit_as_neighbours(samples, x - 1)) {
            const RgbColour between = to_rgb(pixel_average(colours[x - 2], colours[x]));
            colours[x - 1] = make_pixel(between.r, between.g, between.b, pixel_alpha(colours[x]));
        } else {
            sampler.shade_surface(samples, x - 1);
        }
    }
}

bool scan_render_plain(Sampler& sampler) {
    SampleRow samples(sampler.columns()), above(sampler.columns());
    for (bool top_row = true; sampler.rows_left(); top_row = false) {
        if (!sampler.scan_next_row(samples))
            return false;
        if (top_row)
            for (int x = 0; x < samples.columns(); ++x) {
                sampler.fetch_ahead(samples, x + 1 < samples.columns() ? x + 1 : -1,
                                    x + 2 < samples.columns() ? x + 2 : -1);
                sampler.shade_surface(samples, x);
            }
        else
            shade_alternate_pixels(sampler, samples, above);
        if (!samples.layers.empty())
            for (int x = 0; x < samples.columns(); ++x)
                sampler.scan_compose_layers(samples, x);
        if (!sampler.output_row(samples.colours))
            return false;
        std::swap(samples, above);
    }
    return true;
}

} // namespace

bool render_offline(const OfflinePicture& picture, const OfflineHost& host) {
    CHECK(picture.width > 0 && picture.height > 0);
    if (picture.first_row >= picture.height)
        return true;
    Sampler sampler(picture, host);
    return sampler.start() && (sampler.samples_per_pixel() > 1 ? scan_render_aa(sampler) : scan_render_plain(sampler));
}
