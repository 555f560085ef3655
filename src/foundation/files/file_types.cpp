/*
 * Keeps lists of extensions and names, and judges a file by looking its extension up without
 * regard to case. The file_types_add functions fill the lists, and file_types_reset empties them
 * except for the images. CAD files are matched against a fixed table instead, so file_is_openable
 * accepts them even while the lists are empty.
 */
#include "foundation/files/file_types.h"

#include "foundation/files/path.h"
#include "foundation/text/strings.h"

#include <algorithm>
#include <vector>

namespace {

// Keeps the order of adding; of spellings that differ only in case, the first stays.
class FileTypeList {
public:
    void add(std::string_view entry) {
        if (!entry.empty() && !contains(entry))
            entries_.emplace_back(entry);
    }

    bool has_extension_of(std::string_view name) const {
        const std::string extension = path_extension(name);
        // The lists hold no points, so "a/b.DB" is looked up as "DB" and matches "db". A name that
        // ends in a point looks up an empty text, which add() never lets in.
        return !extension.empty() && contains(extension.substr(1));
    }

    std::string patterns() const {
        std::string text;
        for (const std::string& entry : entries_)
            text += (text.empty() ? "*." : ";*.") + entry;
        return text;
    }

private:
    bool contains(std::string_view wanted) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [&](const auto& entry) { return util_str_iequal(entry, wanted); });
    }

    std::vector<std::string> entries_;
};

// Constant initialisation makes the lists ready before any dynamic initialiser runs, so one in
// another file can already add to them.
constinit struct { FileTypeList scenes, images, names, others; } types;

} // namespace

void file_types_add_scene(std::string_view extension) {
    types.scenes.add(extension);
}

void file_types_add_image(std::string_view extension) {
    types.images.add(extension);
}

void file_types_add_name(std::string_view name) {
    types.names.add(name);
}

void file_types_add_other(std::string_view extension) {
    types.others.add(extension);
}

void file_types_reset() {
    types.scenes = types.names = types.others = {};
}

bool file_is_scene(std::string_view name) {
    return types.scenes.has_extension_of(name);
}

bool file_is_image(std::string_view name) {
    return types.images.has_extension_of(name);
}

std::string file_image_patterns() {
    return types.images.patterns();
}

bool file_is_openable(std::string_view name) {
    return file_is_scene(name) || cad_file_type(name);
}

std::optional<CadType> cad_file_type(std::string_view name) {
    constexpr KeywordEntry<CadType> extensions[] = {
        {CadType::gs1, ".gs1"}, {CadType::dxf, ".dxf"}, {CadType::syn, ".syn"}};
    for (const auto& [type, extension] : extensions)
        if (util_str_iequal(path_extension(name), extension))
            return type;
    return std::nullopt;
}
