// scene/material/textures.h: the images of magicmaps, loaded once and shared.
//
// The cache is keyed by file name alone, whatever its case or folder. An image lives as long as somebody holds a
// TexRef to it. Its pixels are cut into tiles that each fit a page of a paged array: a large texture can be swapped
// out like the geometry, and texels that are neighbours in the picture are neighbours in memory.
#pragma once

#include "foundation/colour.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct TexPixels;
struct ThumbEntry;

/// A failed entry is not tried again while it is held; its texels are black.
enum class TexState : std::uint8_t { acquired, loaded, failed };

struct TexEntry {
    std::string name;
    std::string folder;
    int volume = -1; ///< carried for the scene file
    TexState state = TexState::acquired;
    int width = 0, height = 0;
    bool truncated = false; ///< the file ended early, and the rows that it lacks are black
    int key = 0;            ///< never used for another entry
    std::unique_ptr<TexPixels> pixels;

    TexEntry();
    ~TexEntry();
    bool loaded() const { return state == TexState::loaded; }
};

using TexRef = std::shared_ptr<TexEntry>;

/// The entry of that name, made when there is none. Reads nothing.
TexRef tex_acquire(std::string_view name, int volume, std::string_view folder);

/// Reads the image unless that has been tried; true when it is loaded. A failure shows in the status bar.
bool tex_load(TexEntry& entry);

/// Shows again what tex_load has said of a truncated image.
void tex_alert_if_truncated(const TexEntry& entry);

/// Reads the image anew from a folder, for a file that has just been written under a name that may be in the cache.
bool tex_reload(TexEntry& entry, std::string_view folder);

/// The entry of that name; null when nobody holds one.
TexRef tex_find(std::string_view name);

/// The number of entries that are held.
int tex_count();

/// Frees every image and empties the cache. Entries still held are failed, and keep their name and folder.
void tex_free_all();

/// Row 0 is the top of the picture; coordinates are limited to it. Black when the entry is not loaded.
RgbColour tex_texel(const TexEntry& entry, int x, int y);

struct TexGradient {
    int gx = 0, gy = 0;
};

/// Central differences of the brightest channel, wrapping round the edges.
TexGradient tex_gradient(const TexEntry& entry, int x, int y);

/// The cached thumbnail of a loaded entry, valid as long as `thumb_get` says.
const ThumbEntry& tex_thumbnail(const TexEntry& entry, int width, int height);
/// The same at `scale` x `scale` pixels for each, from the texture's own; null where it has too few.
const ThumbEntry* tex_thumbnail_sharp(const TexEntry& entry, int width, int height, int scale);

/// Moves a colour towards mid grey (0), leaves it (1) or pushes it away (above 1). The result is not limited to 0..255.
RgbColour tex_colour_contrast(RgbColour colour, double contrast);

/// How an image is cut up. The last column and row of tiles may be smaller than the others, but never empty.
struct TexTileLayout {
    int tile_width = 0, tile_height = 0;
    int across = 0, down = 0;
};

TexTileLayout tex_tile_layout(int width, int height, bool paletted);
