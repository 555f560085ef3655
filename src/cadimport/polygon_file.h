// cadimport/polygon_file.h: the work file that takes the polygons while a source is read.
//
// A database lists its points before its polygons, but the points are only known once the whole source has been read.
// So the polygon records wait, already in the database's own form, in a file that is spliced in at the end.
#pragma once

#include "foundation/file.h"
#include "foundation/non_copyable.h"

#include <span>

constexpr std::string_view polygon_file_name = "plyfile.tmp";

/// Point numbers, once round.
using CadContour = std::vector<int>;

/// Adding raises an error when the file cannot be written, or holds more than a database can.
class PolygonFile : NonCopyable {
public:
    /// Replaces any file of that path, and deletes it again in the end.
    explicit PolygonFile(std::string path);
    ~PolygonFile();

    /// One record on one line.
    void add(int material, std::span<const int> points);
    /// An outline and its holes, over as many lines as they need. Where there are holes, contours of fewer than three
    /// points are left out, and the record too when none remains.
    void add_contours(int material, std::span<const CadContour> contours);

    int count() const { return count_; }
    /// Appends all records to a database, letting the desktop work between blocks. False when either file has failed.
    [[nodiscard]] bool cad_append_file(File& database);

private:
    void ply_begin_polygon(char kind, int material, std::size_t count);
    void append(int number);
    void ply_end_polygon();

    std::string path_;
    File file_;
    std::string line_;
    int count_ = 0;
};
