// cadimport/source.h: what an import is told about the file that it reads.
//
// A source carries its own folder, because the document folder may change between choosing a drawing and confirming its
// options. Everything that an import writes goes beside the source.
#pragma once

#include "foundation/files/file_types.h"
#include "foundation/folders.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct CadSource {
    CadType type = CadType::dxf;
    Folder folder;
    std::string name;      ///< Without its folder.
    std::int64_t size = 0; ///< In bytes.

    /// The source's name with another extension, which includes its point.
    std::string named(std::string_view extension) const;
    /// The full path of a file in the source's folder.
    std::string beside(std::string_view file) const;
};

/// Measures a file, named as seen from the document folder. Nothing, after an error message, when it cannot be opened.
std::optional<CadSource> cad_source_find(std::string_view name, CadType type);
