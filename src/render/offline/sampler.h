// render/offline/sampler.h: the samples of a picture, for the renderers with and without antialiasing.
//
// The two renderers differ only in which samples they shade and how they make pixels of them. Everything else is here:
// the view, the scanning of rows, the shading of one sample, and the dealings with the host.
#pragma once

#include "render/offline/offline.h"
#include "render/offline/scanner.h"
#include "render/shade/lighting.h"

#include <cstdlib>

class Sampler {
public:
    /// At antialiasing level a, samples lie every 1 / (a + 1) of a pixel, from the first pixel to the last.
    Sampler(const OfflinePicture& picture, const OfflineHost& host);

    /// Sorts the triangles and moves on to the first row to be rendered; false when the host stops.
    bool start();

    int width() const { return width_; }
    int samples_per_pixel() const { return spacing_; }
    int columns() const { return view_.raster_width; }
    bool rows_left() const { return scanner_.next_row() >= 0; }

    /// Finds what the samples of the next row see; false when the host stops.
    bool scan_next_row(SampleRow& samples);

    /// Colours a sample by its opaque surface or the background, and returns the direction in which it was seen.
    Vec3 shade_surface(SampleRow& samples, int column);
    /// Whether a sample between two shaded neighbours may take its colour from theirs: it must see what one of them
    /// sees, and its own shadow rays must find the same lights clear and the same blocked as theirs, since a thin face
    /// or its shadow may fall on it alone. What those rays found is kept for its shading.
    bool lit_as_neighbours(SampleRow& samples, int column);
    /// Lays the sample's transparent surfaces over its colour.
    void scan_compose_layers(SampleRow& samples, int column);
    /// The same, seen in the direction that shade_surface returned for the sample.
    void scan_compose_layers(SampleRow& samples, int column, const Vec3& dir);
    /// Asks the processor for what shading the next two samples will read first, which the rays of the samples shaded
    /// before them drive out of its caches: the records of the next one, and the entries of the one after. A column of
    /// -1 asks for nothing.
    void fetch_ahead(const SampleRow& samples, int next, int after_next) const;

    /// Hands a row of pixels to the host; false when it stops.
    bool output_row(std::span<const Pixel> row);

private:
    RayState primary_ray(const SampleRow& samples, int column, int face);
    RayState primary_ray(const Vec3& dir, int face);

    const OfflineHost& host_;
    int width_, spacing_;
    ViewTransform view_;
    Vec3 eye_;
    RayState from_eye_; ///< What every primary ray starts from: copied, as clearing a record this large is slower.
    RowScanner scanner_;
    ShadeContext context_;
    /// Which lights may cast a shadow in this row: none, or only those whose shadows a ShadowCache holds, or others.
    enum class Shadows { none, recorded, some_unrecorded } shadows_ = Shadows::none;
    static Shadows shadows_cast(const ShadeContext& context);
    int first_sample_row_;
    bool leading_in_; ///< The next row of pixels is one that the host already has.
    int samples_since_tick_ = 0;
    bool stopped_ = false;
};

/// Whether red, green and blue each differ by at most `levels`.
inline bool pixels_close(Pixel a, Pixel b, int levels) {
    return std::abs(pixel_red(a) - pixel_red(b)) <= levels && std::abs(pixel_green(a) - pixel_green(b)) <= levels &&
           std::abs(pixel_blue(a) - pixel_blue(b)) <= levels;
}

/// Byte by byte, rounded down.
constexpr Pixel pixel_average(Pixel a, Pixel b) {
    return (a & b) + ((a ^ b) >> 1 & 0x7F7F7F7F);
}
