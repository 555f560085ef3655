/*
 * Splits a drawing into groups, each a line with a code and a line with its value, and keeps just
 * the latest one. Construction turns binary files away and moves to the first record. After that,
 * dxf_next_group returns false whenever a new record begins, so a caller can loop over one
 * record's groups and be left standing on the next. Each read must finish its value line, or the
 * following value would be taken for a code.
 */
#include "cadimport/dxf/groups.h"

#include "foundation/errors.h"
#include "foundation/math/numeric.h"
#include "foundation/tokenizer.h"
#include "platform/events.h"

#include <algorithm>

namespace {

constexpr std::string_view binary_signature = "AutoCAD Binary DXF";
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
constexpr unsigned groups_between_progress = 128;
constexpr int code_max = 99999;

/// The most frequent first.
constexpr KeywordEntry<DxfKeyword> dxf_keywords[] = {
    {DxfKeyword::vertex, "VERTEX"},     {DxfKeyword::face_3d, "3DFACE"},     {DxfKeyword::line, "LINE"},
    {DxfKeyword::polyline, "POLYLINE"}, {DxfKeyword::insert, "INSERT"},      {DxfKeyword::circle, "CIRCLE"},
    {DxfKeyword::arc, "ARC"},           {DxfKeyword::solid, "SOLID"},        {DxfKeyword::trace, "TRACE"},
    {DxfKeyword::line_3d, "3DLINE"},    {DxfKeyword::block, "BLOCK"},        {DxfKeyword::end_block, "ENDBLK"},
    {DxfKeyword::layer, "LAYER"},       {DxfKeyword::section, "SECTION"},    {DxfKeyword::end_section, "ENDSEC"},
    {DxfKeyword::header, "HEADER"},     {DxfKeyword::tables, "TABLES"},      {DxfKeyword::blocks, "BLOCKS"},
    {DxfKeyword::entities, "ENTITIES"}, {DxfKeyword::flatland, "$FLATLAND"}, {DxfKeyword::end_of_file, "EOF"},
};

/// Some programs pad their words, or close the last one with a control character.
DxfKeyword keyword_of(std::string_view text) {
    // The cast keeps bytes above 127 from counting as negative and being stripped as control
    // characters.
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    const auto* entry = std::ranges::find(dxf_keywords, util_str_trim(text), &KeywordEntry<DxfKeyword>::text);
    return entry != std::end(dxf_keywords) ? entry->id : DxfKeyword::other;
}

bool holds_text(int code) {
    return code == DXF_RECORD || code == DXF_NAME || code == DXF_LAYER || code == DXF_VARIABLE;
}

// When neither this nor holds_text accepts a code, its value line is skipped unread.
bool holds_number(int code) {
    return (code >= DXF_X && code <= DXF_LAST_CORNER) || (code >= DXF_EXTRUSION_X && code <= DXF_EXTRUSION_Z);
}

/// A line without a number counts as 0. The tokenizer on its own would look for one on the lines that follow.
double read_number_line() {
    // The sign is passed over because the test below admits only a digit, a minus or a point:
    // "+2.5" gives 2.5.
    if (tok_peek_inline() == '+')
        tok_getc();
    const int first = tok_peek_raw();
    const double value = char_is_digit(first) || first == '-' || first == '.' ? tok_read_real() : 0;
    tok_skip_line();
    return value;
}

} // namespace

int DxfGroup::integer() const {
    // Values are all read as reals, and converted only where a whole number is wanted.
    return to_int(real);
}

DxfGroups::DxfGroups(DxfLog& log) : log_(log) {
    std::string start;
    tok_read_line(start, binary_signature.size());
    if (util_str_iequal(start, binary_signature))
        err_raise(Error::dxf_binary);
    // The probe for the signature has consumed the start of the text, so reading begins again,
    // past the byte order mark if there is one.
    tok_rewind();
    if (start.starts_with(byte_order_mark))
        tok_find(byte_order_mark);
    skip_record();
}

bool DxfGroups::dxf_next_group() {
    if (++groups_read_ % groups_between_progress == 0)
        show_progress();
    dxf_read_group();
    return group_.code != DXF_RECORD;
}

void DxfGroups::skip_record() {
    while (dxf_next_group()) {
    }
}

void DxfGroups::dxf_read_group() {
    group_.code = read_code();
    // Cleared for each group, so that a number or skipped value doesn't keep the keyword of an
    // earlier one.
    group_.keyword = DxfKeyword::other;
    if (holds_number(group_.code))
        group_.real = read_number_line();
    else if (holds_text(group_.code))
        read_text();
    else
        tok_skip_line();
}

int DxfGroups::read_code() {
    // A minus is dropped, so -3 reads as 3.
    if (tok_peek_blank() == '-')
        tok_getc();
    const bool has_digits = char_is_digit(tok_peek_raw());
    int code = 0;
    // The limit applies at every digit, so the largest intermediate value is 999999 and a long run
    // of digits can't overflow.
    while (char_is_digit(tok_peek_raw()))
        code = std::min(code * 10 + (tok_getc() - '0'), code_max);
    const int after = tok_peek_inline();
    // Tested before the format, so that a drawing cut short is reported as such and not as
    // unreadable.
    if (after == tok_end)
        log_.refuse(Error::unexpected_end_of_file);
    if (!has_digits || after != '\n')
        log_.refuse(Error::dxf_unreadable);
    // Takes the line break, leaving the value line next.
    tok_getc();
    return code;
}

void DxfGroups::read_text() {
    tok_read_line(group_.text);
    // A text of the full length may have stopped before the end of its line, so the remainder is
    // thrown away.
    if (group_.text.size() == max_text_length)
        tok_skip_line();
    // Layers are named freely: one called "LINE" must not look like a record.
    if (group_.code != DXF_LAYER)
        group_.keyword = keyword_of(group_.text);
}

/// The desktop gets to show the bar, but events wait until the drawing has been read.
void DxfGroups::show_progress() {
    if (progress_.follow())
        platform::poll_events();
}
