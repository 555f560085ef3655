// cadimport/number_lines.h: reading the formats that are nothing but numbers, GS1 and SYN.
//
// A line counts once its last number has been read, with or without a line end. Events are served as the lines go by,
// so that Esc can stop the reading.
#pragma once

#include "cadimport/run.h"

/// What becomes of other text where a coordinate is due. In place of an integer it is always an error.
enum class StrayText : bool { refused, skipped };

class NumberLines {
public:
    explicit NumberLines(StrayText stray) : stray_(stray) {}

    /// Reads one line into integers and positions. False when the input ends first, as it also does at byte 26.
    template <class... Fields>
    bool read(Fields&... fields) {
        count_line();
        return (read_field(fields) && ...);
    }

    /// Whether the user has asked to keep what has been read and leave the rest.
    bool stopped() const { return stopped_; }

private:
    void count_line();
    bool read_field(int& number);
    bool read_field(Vec3& position);

    StrayText stray_;
    CadProgress progress_;
    unsigned lines_ = 0;
    bool stopped_ = false;
};
