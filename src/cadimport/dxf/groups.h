// cadimport/dxf/groups.h: a DXF file as a stream of groups.
//
// A group is a line with an integer code and a line with a value. Code 0 starts a record (a section, a table entry, an
// entity), and the groups up to the next code 0 are that record's, in any order. Each release has added codes, so only
// the values that an importer can use are parsed and every other group is passed over.
#pragma once

#include "cadimport/dxf/log.h"
#include "cadimport/run.h"

enum DxfCode {
    DXF_RECORD = 0,
    DXF_NAME = 2,
    DXF_LAYER = 8,
    DXF_VARIABLE = 9,
    DXF_X = 10, ///< The next three codes are for further points; the same holds for y and z.
    DXF_Y = 20,
    DXF_Z = 30,
    DXF_ELEVATION = 38,
    DXF_THICKNESS = 39,
    DXF_RADIUS = 40,
    DXF_START_WIDTH = 40,
    DXF_END_WIDTH = 41,
    DXF_X_SCALE = 41,
    DXF_Y_SCALE = 42,
    DXF_BULGE = 42,
    DXF_Z_SCALE = 43,
    DXF_ANGLE = 50,
    DXF_END_ANGLE = 51,
    DXF_FLAGS = 70,
    DXF_MESH_ROWS = 71,
    DXF_MESH_COLUMNS = 72,
    DXF_FIRST_CORNER = 71,
    DXF_LAST_CORNER = 74,
    DXF_EXTRUSION_X = 210,
    DXF_EXTRUSION_Y = 220,
    DXF_EXTRUSION_Z = 230,
};

/// The words that mean something to the importer, as the type of a record or the name of a section or a variable.
enum class DxfKeyword : std::uint8_t {
    other,
    // Structure
    section,
    end_section,
    end_of_file,
    header,
    tables,
    blocks,
    entities,
    flatland,
    layer,
    block,
    end_block,
    // Entities
    line,
    line_3d,
    circle,
    arc,
    solid,
    trace,
    face_3d,
    polyline,
    vertex,
    insert,
};

struct DxfGroup {
    int code = -1;
    std::string text; ///< Of codes 0, 2, 8 and 9; at most 255 characters.
    DxfKeyword keyword = DxfKeyword::other;
    double real = 0; ///< Of every numeric code.

    int integer() const;
};

/// Reads from the tokenizer. A line that should hold a code and does not, or an input that ends before the record
/// "EOF", ends the import.
class DxfGroups {
public:
    /// Stands on the first record. Refuses a binary file.
    explicit DxfGroups(DxfLog& log);

    const DxfGroup& current() const { return group_; }
    /// The type of the record on whose first group the stream stands.
    DxfKeyword record() const { return group_.keyword; }
    /// Goes to the next group; false when that starts the next record.
    bool dxf_next_group();
    void skip_record();

    /// From here on another bar shows how far the reading is.
    void show_progress_on(int bar) { progress_ = CadProgress(bar); }

private:
    void dxf_read_group();
    int read_code();
    void read_text();
    void show_progress();

    DxfLog& log_;
    DxfGroup group_;
    CadProgress progress_;
    unsigned groups_read_ = 0;
};
