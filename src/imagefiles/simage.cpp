/*
 * Keeps a list of named pictures and reads their files when they are first needed. simage_load is
 * the centre: the size and pixel queries and the preload go through it, and it records success or
 * failure in the picture's flags, so that a file is not read again and an error is not shown
 * twice. The list shares ownership with its callers, so a picture removed from it lives on while
 * someone holds a reference.
 */
#include "imagefiles/simage.h"

#include "foundation/errors.h"
#include "foundation/folders.h"
#include "foundation/message_ids.h"
#include "foundation/tokenizer.h"
#include "imagefiles/mif.h"

#include <utility>
#include <vector>

namespace {

/// Oldest first.
std::vector<SimageRef> pictures;

/// Pictures are read during repaints, which must not move a save or an import to another folder.
std::optional<std::string> locate(std::string_view file) {
    // The absolute path is made while the guard still stands, so it stays right after the current
    // folder is put back.
    const CurrentFolderGuard folder;
    return file_find(file) ? std::optional(path_absolute(file)) : std::nullopt;
}

void report(bool found, std::string_view file) {
    err_show(found ? Error::image_unreadable : Error::image_not_found, file);
}

// With SIMAGE_KEEP the whole picture is loaded, and a file that ends early is accepted with black
// pixels. Without it only the size is read. A failure leaves the size as it was.
bool read(Simage& picture, const std::string& path) {
    if (picture.flags & SIMAGE_KEEP) {
        auto pixels = picture_load(path, ShortFile::fill_black);
        if (!pixels)
            return false;
        picture.size = pixels->size();
        picture.kept = std::move(*pixels);
        return true;
    }
    const auto size = mif_get_size(path);
    picture.size = size.value_or(picture.size);
    return size.has_value();
}

} // namespace

SimageRef simage_find(std::string_view text) {
    // The search goes from newest to oldest, so a later picture hides an earlier one with the same
    // file.
    for (auto picture = pictures.rbegin(); picture != pictures.rend(); ++picture)
        if (util_str_iequal((*picture)->name, text) || util_str_iequal((*picture)->file, text))
            return *picture;
    return nullptr;
}

SimageRef simage_get(std::string_view text) {
    SimageRef picture = simage_find(text);
    if (!picture)
        err_show_at(tok_name(), tok_line(), Error::undefined_picture, text, tok_line());
    return picture;
}

SimageRef simage_create(std::string_view name, std::string_view file, int key_colour, int replace_colour, bool keep) {
    // simage_find compares files as well as names, so a new name that equals the file of an
    // existing picture is fatal too.
    if (simage_find(name))
        err_fatal("simage ecrasement");
    return pictures.emplace_back(std::make_shared<Simage>(Simage{.name = std::string(name),
                                                                 .file = std::string(file),
                                                                 .flags = keep ? SIMAGE_KEEP : 0U,
                                                                 .key_colour = key_colour,
                                                                 .replace_colour = replace_colour}));
}

// For a picture that already exists, file and keep are ignored.
SimageRef simage_find_or_create(std::string_view name, std::string_view file, bool keep) {
    const SimageRef picture = simage_find(name);
    return picture ? picture : simage_create(name, file, -1, -1, keep);
}

bool simage_load(const SimageRef& picture) {
    // A failure is final for this picture: later calls return false without searching again or
    // showing another error.
    if (!picture || picture->flags & (SIMAGE_MISSING | SIMAGE_UNREADABLE))
        return false;
    if (picture->flags & SIMAGE_LOADED)
        return true;
    const auto path = locate(picture->file);
    if (path && read(*picture, *path)) {
        picture->flags |= SIMAGE_LOADED;
        return true;
    }
    // The error window pumps events, so the picture is marked first and not touched afterwards.
    picture->flags |= path ? SIMAGE_UNREADABLE : SIMAGE_MISSING;
    report(path.has_value(), picture->file);
    return false;
}

std::optional<Size> simage_size(const SimageRef& picture) {
    return simage_load(picture) ? std::optional(picture->size) : std::nullopt;
}

// Null also for a picture without SIMAGE_KEEP, of which only the size was loaded. The pointer
// leads into the picture, so the caller needs a reference for as long as it is used.
Picture* simage_pixels(const SimageRef& picture) {
    return simage_load(picture) && !picture->kept.pixels.empty() ? &picture->kept : nullptr;
}

// Works outside the list and keeps no flags, so each call reads the file anew and each failure is
// reported.
std::optional<Picture> simage_file_read(std::string_view file) {
    const auto path = locate(file);
    auto picture = path ? picture_load(*path, ShortFile::fill_black) : std::nullopt;
    if (!picture)
        report(path.has_value(), file);
    return picture;
}

bool simage_free(SimageRef& picture) {
    // Moving empties the caller's reference, and the local one keeps the picture alive while it is
    // erased from the list.
    const SimageRef freed = std::move(picture);
    std::erase(pictures, freed);
    return freed != nullptr;
}

std::vector<SimageRef> simage_free_all() {
    // The list is handed over rather than destroyed, so the caller can give it back to
    // simage_restore_all or drop it to release the pictures.
    return std::exchange(pictures, {});
}

void simage_restore_all(std::vector<SimageRef> list) {
    pictures = std::move(list);
}

void simage_drop_pixels() {
    // Flags and sizes stay, so simage_size still answers without reading the file.
    for (const SimageRef& picture : pictures)
        picture->kept = {};
}

void simage_preload() {
    // Iterates over a copy, because a failed load shows an error whose window pumps events, and
    // those could change the list during the loop.
    for (const SimageRef& picture : std::vector(pictures))
        if (picture->flags & SIMAGE_KEEP)
            simage_load(picture);
}
