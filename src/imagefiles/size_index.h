// imagefiles/size_index.h: the list of interface pictures with their sizes, "-etoc_liste" in the resource folder.
//
// It holds sizes only, never pixels. The commands that show and rebuild it are in toolkit/dialogs/index_window.h.
#pragma once

#include "imagefiles/picture.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

constexpr std::string_view img_etoc_file = "-etoc_liste";
constexpr std::size_t img_etoc_capacity = 100;

struct EtocEntry {
    std::string name;
    Size size;
    int number = 0;
};

/// Reads the index at start-up; without the file it is empty.
void img_etoc_read();
std::span<const EtocEntry> img_etoc_entries();

/// The size of the first entry of that name, in any case.
std::optional<Size> img_etoc_lookup(std::string_view name);

/// The entries of the index file in the current folder; nothing when it cannot be opened.
std::optional<std::vector<EtocEntry>> img_etoc_listed();

/// Replaces the index and its file in the current folder; after a failure both are as they were.
[[nodiscard]] bool img_etoc_replace(std::vector<EtocEntry> entries);
