// cadimport/run.h: the frame in which every importer runs.
//
// An importer turns its source into a database and an option file, which are then opened like any other scene and added
// to the one that is loaded. It gives up by raising an error, at any depth: what it has opened or half written has an
// owner, and the scene is not touched before both files are complete. None of this needs a window.
#pragma once

#include "cadimport/polygon_file.h"
#include "cadimport/source.h"
#include "cadimport/weld.h"

#include <functional>

/// One import, while its source is the tokenizer's input. The end of the input is no error.
struct CadRun {
    const CadSource& source;
    CadPoints points; ///< In the scene's axes, in centimetres.
    PolygonFile polygons;
};

/// Opens the source, whose folder becomes the document folder, has `convert` write the scene files, and loads them.
/// False after an error message. The caller brings the preview up to date.
bool cad_import(const CadSource& source, const std::function<void(CadRun&)>& convert);

/// Moves a bar of the progress window along with the tokenizer, from where that stands to the end of its input.
class CadProgress {
public:
    static constexpr int steps = 100;

    explicit CadProgress(int bar = 0);
    /// True when the bar has moved.
    bool follow();

private:
    int bar_;
    std::int64_t step_, reported_;
};
