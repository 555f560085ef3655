/*
 * Keeps images in memory as tiles of bytes and shares each one among those who ask for its name.
 * tex_acquire only makes a cache entry; tex_load reads the picture row by row, and store_row
 * spreads each row over the tiles that it crosses. Gradients and thumbnails then fetch their
 * texels through tex_texel, which gives black for an entry that is not loaded. The cache holds
 * weak references, so it keeps no image alive. An entry's key ties it to its thumbnails, which
 * have to be forgotten when the pixels change or go.
 */
#include "scene/material/textures.h"

#include "foundation/errors.h"
#include "foundation/file.h"
#include "foundation/files/path.h"
#include "foundation/math/numeric.h"
#include "foundation/paged_array.h"
#include "foundation/progress.h"
#include "foundation/text/strings.h"
#include "imagefiles/mif.h"
#include "imagefiles/thumbnails.h"

#include <algorithm>
#include <cmath>
#include <vector>

/// Every tile has the full size, also at the picture's edge, so a texel's place follows from its coordinates alone.
struct TexPixels {
    TexPixels(int width, int height, std::vector<Pixel> colours)
        : palette(std::move(colours)), texel_size(palette.empty() ? 3 : 1),
          layout(tex_tile_layout(width, height, !palette.empty())),
          tiles(layout.tile_width * layout.tile_height * texel_size) {}

    /// The bytes from a texel to the end of its tile; valid until the next call.
    std::span<std::uint8_t> bytes_at(int x, int y) {
        // Tiles are numbered row by row, and so are the texels within one. With paletted tiles of
        // 92 x 161, 7 across, texel (100, 200) lies in tile 1 * 7 + 1 = 8, at 39 * 92 + 8 = 3596.
        const int tile = y / layout.tile_height * layout.across + x / layout.tile_width;
        const int texel = y % layout.tile_height * layout.tile_width + x % layout.tile_width;
        return tiles[tile].subspan(texel * texel_size);
    }

    // Has to stay ahead of the other members: they are initialised in the order of declaration,
    // and texel_size and layout ask whether the palette is empty.
    std::vector<Pixel> palette; ///< empty for true colour
    int texel_size;             ///< a palette index, or red, green and blue
    TexTileLayout layout;
    PagedRows<std::uint8_t> tiles;
};

namespace {

constexpr int tile_bytes = 16000;
/// The most rows of a tile.
constexpr int tile_rows_paletted = 178, tile_rows_true_colour = 103;

struct TextureCache {
    std::vector<std::weak_ptr<TexEntry>> entries;
    // Not reset by tex_free_all, so a key stays unique even after the cache has been emptied.
    int last_key = 0;
};

TextureCache& cache() {
    static TextureCache textures;
    return textures;
}

int divide_up(int total, int part) {
    return (total - 1) / part + 1;
}

/// The size of each of `count` parts that cover `total`.
int part_size(int total, int count) {
    return count > 1 ? total / count + 1 : total;
}

void alert(Error error, const TexEntry& entry) {
    err_format(error, entry.name);
    progress_status(StatusNote::alert);
}

void store_row(TexPixels& pixels, int y, std::span<const Pixel> row) {
    const int width = static_cast<int>(row.size());
    // Texels of a row are contiguous only within one tile, so the row is cut at the tile borders:
    // 640 texels over tiles 92 wide make seven runs, the last of 88.
    for (int x = 0; x < width; x += pixels.layout.tile_width) {
        std::uint8_t* out = pixels.bytes_at(x, y).data();
        for (const Pixel pixel : row.subspan(x, std::min(pixels.layout.tile_width, width - x))) {
            if (pixels.palette.empty()) {
                *out++ = static_cast<std::uint8_t>(pixel_red(pixel));
                *out++ = static_cast<std::uint8_t>(pixel_green(pixel));
            }
            *out++ = static_cast<std::uint8_t>(pixel); // Blue, or the index.
        }
    }
}

void tex_read_pixels(TexEntry& entry, Mif& image) {
    auto pixels = std::make_unique<TexPixels>(image.width, image.height, image.palette);
    // Set before the first row is read, because store_row keeps only the low byte of a paletted
    // pixel and takes it for the index.
    image.want_index = !image.palette.empty();
    std::vector<Pixel> row(image.width);
    for (int count = 0; count < image.height; ++count) {
        mif_read(image, row);
        // Row 0 is the top: in a bottom-up file of 480 rows, the first row read is stored as row
        // 479.
        store_row(*pixels, image.bottom_up ? image.height - 1 - count : count, row);
    }
    entry.pixels = std::move(pixels);
    entry.width = image.width;
    entry.height = image.height;
}

bool read_image(TexEntry& entry) {
    const BusyScope cursor(Busy::cursor);
    const std::string path = path_join(entry.folder, entry.name);
    // Tried first only to tell a missing file from one that mif_open cannot make sense of.
    if (!File::open(path)) {
        alert(Error::image_not_found, entry);
        return false;
    }
    const MifHandle image = mif_open(path);
    if (!image) {
        alert(Error::image_unreadable, entry);
        return false;
    }
    msg_format(Msg::loading_texture, entry.name);
    progress_status(StatusNote::passing);
    const BusyScope busy(Busy::section);
    tex_read_pixels(entry, *image);
    entry.truncated = image->short_read;
    // Comes before the alert about a truncated image, which would otherwise be replaced at once by
    // the standard status. Such an image still counts as loaded.
    progress_status(StatusNote::standard);
    tex_alert_if_truncated(entry);
    return true;
}

int brightness(const TexEntry& entry, int x, int y) {
    const RgbColour texel = tex_texel(entry, x, y);
    return std::max({texel.r, texel.g, texel.b});
}

} // namespace

// Constructor and destructor are defined here because the unique_ptr can delete a TexPixels only
// where that type is complete.
TexEntry::TexEntry() = default;

TexEntry::~TexEntry() {
    thumb_forget(key);
}

TexRef tex_find(std::string_view name) {
    for (const auto& held : cache().entries)
        if (TexRef entry = held.lock(); entry && util_str_iequal(entry->name, name))
            return entry;
    return nullptr;
}

TexRef tex_acquire(std::string_view name, int volume, std::string_view folder) {
    // An entry found by name is returned as it is, so a different folder or volume in the call has
    // no effect; tex_reload is the way to change the folder.
    if (TexRef entry = tex_find(name))
        return entry;
    auto entry = std::make_shared<TexEntry>();
    entry->name = name;
    entry->folder = folder;
    entry->volume = volume;
    entry->key = ++cache().last_key;
    // Expired references stay in the list until an entry is added, which is why tex_count has to
    // pass over them.
    std::erase_if(cache().entries, [](const auto& held) { return held.expired(); });
    cache().entries.push_back(entry);
    return entry;
}

bool tex_load(TexEntry& entry) {
    if (entry.state == TexState::acquired)
        entry.state = read_image(entry) ? TexState::loaded : TexState::failed;
    return entry.loaded();
}

void tex_alert_if_truncated(const TexEntry& entry) {
    if (entry.truncated)
        alert(Error::image_unreadable, entry);
}

bool tex_reload(TexEntry& entry, std::string_view folder) {
    // The entry keeps its key, so thumbnails of the old pixels would otherwise be served for the
    // new ones. Holders of the entry see the new image without asking again.
    thumb_forget(entry.key);
    entry.pixels.reset();
    entry.folder = folder;
    entry.state = TexState::acquired;
    return tex_load(entry);
}

int tex_count() {
    return static_cast<int>(std::ranges::count_if(cache().entries, [](const auto& held) { return !held.expired(); }));
}

void tex_free_all() {
    // The list is taken out of the cache first. A later tex_acquire of the same name therefore
    // makes a second entry with a new key, while the old one stays failed until tex_reload.
    for (const auto& held : std::exchange(cache().entries, {})) {
        if (const TexRef entry = held.lock()) {
            thumb_forget(entry->key);
            entry->state = TexState::failed;
            entry->pixels.reset();
        }
    }
}

TexTileLayout tex_tile_layout(int width, int height, bool paletted) {
    TexTileLayout layout;
    // A paletted picture of 640 x 480 needs 479 / 178 + 1 = 3 rows of tiles, each 480 / 3 + 1 =
    // 161 high. That leaves 16000 / 161 = 99 bytes for a row of a tile, so 7 columns of 640 / 7 +
    // 1 = 92 texels.
    layout.tile_height = part_size(height, divide_up(height, paletted ? tile_rows_paletted : tile_rows_true_colour));
    const double row_budget = (tile_bytes / layout.tile_height) / (paletted ? 1.0 : 3.0);
    layout.tile_width = part_size(width, to_int(std::ceil(width / row_budget)));
    layout.across = divide_up(width, layout.tile_width);
    layout.down = divide_up(height, layout.tile_height);
    return layout;
}

RgbColour tex_texel(const TexEntry& entry, int x, int y) {
    if (!entry.loaded())
        return {};
    TexPixels& pixels = *entry.pixels;
    const auto bytes = pixels.bytes_at(std::clamp(x, 0, entry.width - 1), std::clamp(y, 0, entry.height - 1));
    return pixels.palette.empty() ? RgbColour{bytes[0], bytes[1], bytes[2]} : to_rgb(pixels.palette[bytes[0]]);
}

// The difference spans two texels and is not halved. At x = 0 of a width of 640 the neighbours are
// 639 and 1; along a side of one texel both are that texel, which gives 0.
TexGradient tex_gradient(const TexEntry& entry, int x, int y) {
    const auto before = [](int place, int size) { return place > 0 ? place - 1 : size - 1; };
    const auto after = [](int place, int size) { return place < size - 1 ? place + 1 : 0; };
    return {brightness(entry, after(x, entry.width), y) - brightness(entry, before(x, entry.width), y),
            brightness(entry, x, after(y, entry.height)) - brightness(entry, x, before(y, entry.height))};
}

namespace {

// The reader refers to the entry and does not hold it, so it must not be used after the entry is
// gone.
RowReader texel_rows(const TexEntry& entry) {
    return [&entry](int y, std::span<Pixel> row) {
        int x = 0;
        for (Pixel& pixel : row)
            pixel = to_pixel(tex_texel(entry, x++, y));
    };
}

} // namespace

const ThumbEntry& tex_thumbnail(const TexEntry& entry, int width, int height) {
    // An entry that was never read has size 0 x 0; it is passed on as 1 x 1, and its rows come out
    // black.
    return thumb_get(entry.key, {std::max(entry.width, 1), std::max(entry.height, 1)}, texel_rows(entry),
                     {width, height});
}

const ThumbEntry* tex_thumbnail_sharp(const TexEntry& entry, int width, int height, int scale) {
    return thumb_get_sharp(entry.key, {std::max(entry.width, 1), std::max(entry.height, 1)}, texel_rows(entry),
                           {width, height}, scale);
}

RgbColour tex_colour_contrast(RgbColour colour, double contrast) {
    // Far beyond anything that shows, and small enough for the integer products of the shading.
    constexpr int limit = 10'000;
    const auto component = [&](int value) {
        // Mid grey is 127. At contrast 2, a value of 200 becomes -127 + 400 = 273, and 50 becomes
        // -127 + 100 = -27.
        return std::clamp(to_int((1 - contrast) * 127 + contrast * value), -limit, limit);
    };
    return {component(colour.r), component(colour.g), component(colour.b)};
}
