/*
 * Builds each record as text in line_ and writes it whole. ply_begin_polygon() checks the limits
 * and starts the text, append() adds numbers, and ply_end_polygon() writes it out; they must run
 * in that order, as they share line_. At the end cad_append_file() reads the records back from the
 * start and copies them into the database.
 */
#include "cadimport/polygon_file.h"

#include "foundation/errors.h"
#include "foundation/memory.h"
#include "foundation/message_ids.h"
#include "platform/events.h"
#include "scene/files/db_reader.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr char plain_record = 'o', record_with_holes = 'h';
constexpr std::size_t numbers_on_a_line = 8;
constexpr std::size_t splice_block_size = 30000;
/// Enough for the most polygons of a database. A small drawing that repeats long outlines must not fill the disk.
constexpr std::int64_t file_size_max = std::int64_t{64} * DB_COUNT_MAX;

bool has_area(const CadContour& contour) {
    return contour.size() >= 3;
}

} // namespace

PolygonFile::PolygonFile(std::string path) : path_(std::move(path)) {
    file_remove(path_);
    file_ = File::create(path_);
    if (!file_)
        err_raise(Error::write_failed);
}

PolygonFile::~PolygonFile() {
    // Closed first, as some systems do not delete an open file.
    file_.close();
    file_remove(path_);
}

void PolygonFile::add(int material, std::span<const int> points) {
    ply_begin_polygon(plain_record, material, points.size());
    line_ += '\t';
    for (const int point : points) {
        append(point);
        line_ += ' ';
    }
    ply_end_polygon();
}

void PolygonFile::add_contours(int material, std::span<const CadContour> contours) {
    // A lone outline is written however few points it has.
    if (contours.size() == 1) {
        const CadContour& outline = contours.front();
        ply_begin_polygon(plain_record, material, outline.size());
        line_ += '\t';
        for (std::size_t index = 0; index < outline.size(); ++index) {
            // Breaks before the indices 8, 16 and so on: ten points take two lines.
            line_ += index > 0 && index % numbers_on_a_line == 0 ? "\n\t\t\t " : " ";
            append(outline[index]);
        }
        ply_end_polygon();
    } else if (const auto count = std::ranges::count_if(contours, has_area)) {
        // Counts only the contours that are written: 4, 2 and 3 points give the count 2.
        ply_begin_polygon(record_with_holes, material, count);
        for (const CadContour& contour : contours) {
            if (!has_area(contour))
                continue;
            text_append(line_, "\n\t\t%d\t", contour.size());
            for (const int point : contour)
                text_append(line_, " %d", point);
        }
        ply_end_polygon();
    }
}

bool PolygonFile::cad_append_file(File& database) {
    MemVector<char> block(splice_block_size);
    file_.seek(0);
    while (const std::size_t size = file_.read_some(block.data(), block.size())) {
        database.write(block.data(), size);
        platform::poll_events();
    }
    return !file_.failed() && !database.failed();
}

void PolygonFile::ply_begin_polygon(char kind, int material, std::size_t count) {
    // Looked at before the record is added, so the last one may run past the size limit.
    if (count_ == DB_COUNT_MAX || file_.tell() > file_size_max)
        err_raise(Error::scene_full);
    ++count_;
    line_ = {kind, '\t'};
    append(material);
    line_ += '\t';
    append(static_cast<int>(count));
}

void PolygonFile::append(int number) {
    // Room for the sign and ten digits of a 32-bit int.
    char digits[12];
    line_.append(digits, std::to_chars(digits, std::end(digits), number).ptr - digits);
}

void PolygonFile::ply_end_polygon() {
    line_ += '\n';
    if (!file_.write(line_))
        err_raise(Error::write_failed);
}
