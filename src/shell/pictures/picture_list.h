// shell/pictures/picture_list.h: the pictures of a folder and its subfolders.
//
// A list is a plain value with full paths, so a show or a conversion owns its own, and nothing that the user does
// meanwhile can change it.
#pragma once

#include "imagefiles/picture.h"

#include <string>
#include <vector>

struct PictureList {
    std::vector<std::string> paths;
    Size largest; ///< Each side by itself. Known after picture_list_build.
};

/// Every file with an image's extension. Reports it when there is none.
PictureList picture_list_from_folder(const std::string& folder);
/// Drops the files that cannot be opened, measures the others and sorts them byte by byte. False when none is left.
bool picture_list_build(PictureList& list);

/// For showing: what a truncated file lacks is black.
std::optional<Picture> picture_file_read(const std::string& path);
std::string picture_caption(const std::string& name, Size size);
