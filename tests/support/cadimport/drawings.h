// support/cadimport/drawings.h: DXF text for tests, written compactly.
#pragma once

#include <string>
#include <string_view>

/// Each word on a line of its own: "0 CIRCLE 40 2.5" gives two groups.
std::string dxf_lines(std::string_view words);

/// A whole file, from the words of its sections. A section without words is left out.
std::string dxf_drawing(std::string_view entities, std::string_view blocks = {}, std::string_view layers = {},
                        std::string_view header = {});

/// The words of a unit square in the ground plane, and of a unit cube, on a layer.
std::string dxf_square(std::string_view layer = "0");
std::string dxf_cube(std::string_view layer = "0");
