// imagefiles/simage.h: the named pictures of the interface.
//
// A picture knows its file and is read on first use; one that is kept is then drawn from memory, any other from its
// file each time. Pictures are shared: the list that finds them by name holds one reference and every user another,
// so a shader's picture outlives the emptying of the list when the interface file is read again.
#pragma once

#include "foundation/colour.h"
#include "imagefiles/picture.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum SimageFlag : unsigned {
    SIMAGE_MISSING = 1,    ///< The file is in none of the folders.
    SIMAGE_UNREADABLE = 2, ///< No driver accepts the file.
    SIMAGE_KEEP = 8,       ///< The pixels stay in memory once read.
    SIMAGE_LOADED = 0x10,  ///< The size is known.
};

struct Simage {
    std::string name, file;
    Size size{-1, -1};
    unsigned flags = 0;
    Picture kept;
    /// For the picture's users; never applied when it is drawn here. -1 for none.
    int key_colour = -1, replace_colour = -1;
};
using SimageRef = std::shared_ptr<Simage>;

/// The newest picture whose name or file is the text, in any case; or null.
SimageRef simage_find(std::string_view text);

/// As `simage_find`, but reports an unknown name with the line of the file being read.
SimageRef simage_get(std::string_view text);

/// A name that `simage_find` already knows is a fatal error.
SimageRef simage_create(std::string_view name, std::string_view file, int key_colour, int replace_colour, bool keep);

/// The picture of that name, made from the file, without colours, when there is none.
SimageRef simage_find_or_create(std::string_view name, std::string_view file, bool keep);

/// False for null and for a missing or unreadable file, which is reported once. The functions below load as needed.
bool simage_load(const SimageRef& picture);
std::optional<Size> simage_size(const SimageRef& picture);

/// The kept pixels, which the caller may paint on, valid while the picture lives; null when it keeps none.
Picture* simage_pixels(const SimageRef& picture);

/// The pixels of a picture's file, read now; null, after a report, when it is missing or unreadable.
std::optional<Picture> simage_file_read(std::string_view file);

/// Takes the picture off the list and empties the caller's reference; false for null.
bool simage_free(SimageRef& picture);
/// Empties the list and returns what it held, oldest first.
std::vector<SimageRef> simage_free_all();
/// Puts back what `simage_free_all` returned, in place of the list.
void simage_restore_all(std::vector<SimageRef> list);

/// When memory runs out: frees all kept pixels. Those pictures are drawn from their files from then on.
void simage_drop_pixels();

/// Reads every kept picture now, so that no window waits for one later.
void simage_preload();
