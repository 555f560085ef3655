/*
 * Derives the names of a shader's companion files from its own by changing the extension, and uses
 * them to find, load, save and delete those files. preview_load and preview_save share one layout
 * for the icon: a length of two bytes, high byte first, and then the packed pixels. Deleting
 * relies on the same search for parts that callers can use.
 */
#include "scene/shader/shader_files.h"

#include "foundation/file.h"
#include "foundation/files/path.h"
#include "foundation/text/strings.h"
#include "imagefiles/preview_codec.h"

#include <algorithm>

namespace {

// The icon file holds no dimensions, so this fixed count is what a loaded one is measured against.
constexpr std::size_t icon_pixels = prw_icon_side * prw_icon_side;

} // namespace

bool shader_has_extension(std::string_view name) {
    return util_str_iequal(path_extension(name), ".ash");
}

bool shader_name_is_plain(std::string_view name) {
    return name.find_first_of("/\\") == std::string_view::npos;
}

std::string shader_icon_name(std::string_view shader) {
    return path_replace_ext(shader, ".prw");
}

std::string shader_image_name(std::string_view shader, int number) {
    return text_format("%s%d.tga", path_replace_ext(shader), number);
}

std::vector<std::string> shader_images_in(std::string_view folder, std::string_view shader) {
    std::vector<std::string> names;
    for (int number = 0; file_exists(path_join(folder, shader_image_name(shader, number))); ++number)
        names.push_back(shader_image_name(shader, number));
    return names;
}

std::vector<std::string> shader_parts_in(std::string_view folder, std::string_view shader) {
    std::vector<std::string> names = shader_images_in(folder, shader);
    if (const std::string picker = path_replace_ext(shader, ".cpk"); file_exists(path_join(folder, picker)))
        names.push_back(picker);
    return names;
}

std::optional<Picture> preview_load(std::string_view folder, std::string_view shader) {
    File file = File::open(path_join(folder, shader_icon_name(shader)));
    std::uint8_t length[2] = {};
    // A missing icon ends here too, as does a file shorter than its length field.
    if (!file.read(length, sizeof length))
        return std::nullopt;
    // The bytes 1 and 44 give 1 * 256 + 44 = 300 packet bytes.
    std::vector<std::uint8_t> packets(length[0] << 8 | length[1]);
    // The pixels are counted before decoding, so a short icon is refused and not half filled.
    if (!file.read(packets.data(), packets.size()) || prw_pixel_count(packets) < icon_pixels)
        return std::nullopt;
    Picture icon(prw_icon_side, prw_icon_side);
    std::ranges::copy(prw_decode(packets, icon_pixels), icon.pixels.begin());
    return icon;
}

bool preview_save(std::string_view shader, const Picture& icon) {
    if (!shader_name_is_plain(shader))
        return false;
    const auto packets = prw_encode(icon.pixels, prw_icon_tolerance);
    SafeFile file(shader_icon_name(shader));
    file.put(static_cast<int>(packets.size() >> 8));
    file.put(static_cast<int>(packets.size() & 0xFF));
    file.write(packets.data(), packets.size());
    return file.commit();
}

void shader_files_delete(std::string_view shader) {
    if (!shader_name_is_plain(shader))
        return;
    for (const std::string& part : shader_parts_in("", shader))
        file_remove(part);
    // An icon without its shader would only be found again by a new shader of the same name, which has its own.
    if (file_exists(shader_icon_name(shader)))
        file_remove(shader_icon_name(shader));
    // The shader goes last, after the parts that are found through its name.
    file_remove(shader);
}
