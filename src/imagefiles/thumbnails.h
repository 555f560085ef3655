// imagefiles/thumbnails.h: the ten most recently used thumbnails of textures.
//
// A texture's tiles may be swapped out, so making its thumbnail at every redraw would read the disk. The cache knows
// a texture only by a key and a way to read its rows.
#pragma once

#include "imagefiles/picture.h"
#include "imagefiles/resample.h"

struct ThumbEntry {
    Picture picture;                ///< Of the size asked for: the texture, centred on mid grey.
    Size scaled;                    ///< The part that the texture covers...
    int x_offset = 0, y_offset = 0; ///< ...and its top-left corner.
    double x_step = 0, y_step = 0;  ///< Texture pixels for each thumbnail pixel.
};

/// The thumbnail of the texture `key` (its index in the texture table); rows are read only when it is not cached.
/// The entry is valid until the next call of this module: copy what must last.
const ThumbEntry& thumb_get(int key, Size texture, const RowReader& read_row, Size size);

/// The same thumbnail with `scale` x `scale` pixels for each of its own, for a scaled display; null where the texture
/// has fewer pixels than that part of it would take.
const ThumbEntry* thumb_get_sharp(int key, Size texture, const RowReader& read_row, Size size, int scale);

/// Must be called when a texture is freed, before its key is used for another.
void thumb_forget(int key);
void thumb_free_all();
