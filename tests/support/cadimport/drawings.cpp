/*
 * Builds small DXF drawings from words parted by spaces; dxf_drawing wraps them in sections and
 * dxf_lines puts each word on its own line.
 */
#include "support/cadimport/drawings.h"

#include "foundation/text/format.h"

#include <sstream>

std::string dxf_lines(std::string_view words) {
    std::istringstream input{std::string(words)};
    std::string lines;
    // Splits at white space, so a name or value cannot contain a space.
    for (std::string word; input >> word;)
        lines += word + '\n';
    return lines;
}

std::string dxf_drawing(std::string_view entities, std::string_view blocks, std::string_view layers,
                        std::string_view header) {
    const auto section = [](std::string_view name, std::string_view words) {
        // An empty section is left out altogether.
        return words.empty() ? "" : text_format("0 SECTION 2 %s %s 0 ENDSEC ", name, words);
    };
    const std::string tables = layers.empty() ? "" : text_format("0 TABLE 2 LAYER %s 0 ENDTAB", layers);
    return dxf_lines(section("HEADER", header) + section("TABLES", tables) + section("BLOCKS", blocks) +
                     section("ENTITIES", entities) + "0 EOF");
}

std::string dxf_square(std::string_view layer) {
    // The outer spaces let shapes be joined directly.
    return text_format(" 0 3DFACE 8 %s 10 0 20 0 11 1 21 0 12 1 22 1 13 0 23 1 ", layer);
}

std::string dxf_cube(std::string_view layer) {
    // A unit square with thickness 1; SOLID lists its last two corners crosswise.
    return text_format(" 0 SOLID 8 %s 39 1 10 0 20 0 11 1 21 0 12 0 22 1 13 1 23 1 ", layer);
}
