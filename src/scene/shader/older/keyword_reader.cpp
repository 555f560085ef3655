/*
 * Turns the tokenizer's text into the nodes of a ShaderDoc in one forward pass. The header comes
 * first, because the window and picker it gives decide how far later rectangles move. Each "OBJET
 * :" then opens a record: its kind is looked up, and its keywords are offered to the reader of
 * that kind before the common one, until the connection count ends the record. Links are made with
 * the ids of their sources, which shader_read_fixup resolves afterwards. A Reader carries the
 * picker line and the last value from record to record, so file order matters.
 */
#include "scene/shader/older/older_format.h"

#include "foundation/errors.h"
#include "foundation/message_ids.h"
#include "foundation/tokenizer.h"
#include "scene/files/reading.h"
#include "scene/shader/graph.h"

#include <algorithm>

namespace {

using Kind = ShaderNodeKind;

// Several spellings can lead to one keyword. In the table "nombre de connexions" has to stand
// before "nom", which is a prefix of it; the other way round, a connection count would be read as
// a name.
enum class Keyword {
    rectangle,
    value,
    file_name,
    volume,
    id,
    input_count,
    input_list,
    minimum,
    maximum,
    current,
    step,
    name,
    smooth,
    geometry,
    save,
    in_format,
    out_format,
    spline,
    fragmentation,
    back_colour,
    curve_colour,
    dimension,
    size,
    red,
    green,
    blue,
    origin,
    last_position,
    angle,
    limit,
    user_function,
    text,
};

// All these tables are matched by prefix, so their order counts.

constexpr KeywordEntry<Keyword> keywords[] = {
    {Keyword::rectangle, "rectangle"},
    {Keyword::rectangle, "destrect"},
    {Keyword::value, "valeur"},
    {Keyword::value, "value"},
    {Keyword::file_name, "filename"},
    {Keyword::volume, "vrefnum"},
    {Keyword::id, "identificateur"},
    {Keyword::input_count, "nombre de connexions"},
    {Keyword::input_list, "liste de connexion"},
    {Keyword::minimum, "control min"},
    {Keyword::minimum, "miny"},
    {Keyword::maximum, "control max"},
    {Keyword::maximum, "maxy"},
    {Keyword::current, "control current"},
    {Keyword::step, "control step"},
    {Keyword::name, "control name"},
    {Keyword::name, "nom"},
    {Keyword::smooth, "smooth"},
    {Keyword::geometry, "geometry"},
    {Keyword::save, "save param"},
    {Keyword::in_format, "input format"},
    {Keyword::out_format, "output format"},
    {Keyword::spline, "spline"},
    {Keyword::fragmentation, "fragmentation"},
    {Keyword::back_colour, "couleur de fond"},
    {Keyword::curve_colour, "couleur de l'onde"},
    {Keyword::dimension, "n_dim"},
    {Keyword::size, "taille"},
    {Keyword::red, "red"},
    {Keyword::green, "green"},
    {Keyword::blue, "blue"},
    {Keyword::origin, "orig"},
    {Keyword::last_position, "lastpos"},
    {Keyword::angle, "angle"},
    {Keyword::limit, "limit"},
    {Keyword::user_function, "user func"},
    {Keyword::text, "text"},
};

// Matched against the rest of the "OBJET :" line by its beginning, so "fonction" takes "fonction
// +" and "fonction sin" alike; function_names then tells them apart.
constexpr KeywordEntry<Kind> kind_names[] = {
    {Kind::printer, "special printer"},
    {Kind::constant, "special constante"},
    {Kind::function, "fonction"},
    {Kind::picker, "special picker"},
    {Kind::scrollbar, "controle scrollbar"},
    {Kind::diode, "special diode"},
    {Kind::button, "controle button"},
    {Kind::checkbox, "controle checkbox"},
    {Kind::radio, "controle radio"},
    {Kind::picture, "special picture"},
    {Kind::compass, "special boussole"},
    {Kind::table, "special table"},
    {Kind::older_function, "special function"},
    {Kind::argument, "special argument"},
    {Kind::comment, "special comment"},
    {Kind::noise, "parametre noise"},
    {Kind::scale, "qx7 scale"},
    {Kind::rotate, "qx7 rotate"},
    {Kind::leaf, "qx7 leaf"},
    {Kind::turbulence, "qx7 turbulence"},
    {Kind::checker, "qx7 checker"},
    {Kind::magicmap, "qx7 magicmap"},
};

constexpr KeywordEntry<ShaderFunction> function_names[] = {
    {ShaderFunction::add, "fonction +"},    {ShaderFunction::subtract, "fonction -"},
    {ShaderFunction::divide, "fonction /"}, {ShaderFunction::multiply, "fonction *"},
    {ShaderFunction::sin, "fonction sin"},  {ShaderFunction::cos, "fonction cos"},
    {ShaderFunction::pow, "fonction pow"},  {ShaderFunction::mod, "fonction mod"},
    {ShaderFunction::equal, "fonction =="}, {ShaderFunction::abs, "fonction abs"},
};

/// The accent is that of code page 850.
constexpr KeywordEntry<ShaderParamName> predefined_names[] = {
    {ShaderParamName::brillance, "brillance"}, {ShaderParamName::proportion, "proportion"},
    {ShaderParamName::rugosite, "rugosit"},    {ShaderParamName::echelle, "echelle"},
    {ShaderParamName::root, "root"},           {ShaderParamName::scroll, "scroll"},
    {ShaderParamName::rotation, "rotation"},   {ShaderParamName::detourage, "d\x82tourage"},
};

// These panels were laid out around a lower colour picker: it is raised, and what lies below it moves down.
constexpr int picker_rise = 20;
// Added to the height of the window too, so the panel grows by as much as the controls outside the
// first row move.
constexpr int control_drop = 30;
// A top edge of 135 to 137 counts as the first row. Below the picker line, a control at 136 goes
// to 174, while one at 150 goes to 180.
constexpr int first_row_y = 136, first_row_drop = 38;
constexpr int no_picker_line = 9999;

struct Reader {
    ShaderDoc& doc;
    // Rectangles that start below this line are moved down, so read_header has to set it before
    // the first record is read.
    int picker_line = no_picker_line;
    // Set by constants, printers and scrollbars, and repeated by a later constant or printer
    // without a number. Diodes and buttons leave it alone.
    double last_value = 0;
};

// Reports a word that the table does not have and returns nothing, which leaves the fallback to
// the caller.
template <class Table>
auto shader_keyword_lookup(std::string_view word, const Table& table) {
    const auto id = util_keyword_find(word, table);
    if (!id)
        err_show_at(tok_name(), tok_line(), Error::unknown_keyword, word, tok_line());
    return id;
}

/// Small enough to add and subtract.
int read_coordinate() {
    // Two clamped coordinates differ by at most 2,000,000, so sizes and the shifts added later
    // stay far inside an int.
    constexpr int limit = 1'000'000;
    return std::clamp(tok_read_int(), -limit, limit);
}

/// With any one character between them.
template <std::size_t Count>
std::array<int, Count> read_separated() {
    std::array<int, Count> numbers{read_coordinate()};
    for (std::size_t index = 1; index < Count; ++index) {
        tok_getc();
        numbers[index] = read_coordinate();
    }
    return numbers;
}

ShaderRect read_rect() {
    // The file gives edges, the document wants a size: 10, 20, 110, 50 becomes x 10, y 20, width
    // 100, height 30.
    const auto [left, top, right, bottom] = read_separated<4>();
    return {left, top, right - left, bottom - top};
}

/// The line's end stays in the input, so that a report names this line.
std::string read_rest_of_line() {
    std::string text;
    while (tok_peek_raw() != '\n' && tok_peek_raw() != tok_end)
        text += static_cast<char>(tok_getc());
    return util_str_copy(util_str_trim(text));
}

void read_name(ShaderNode& node) {
    tok_peek_inline();
    const std::string text = tok_read_quoted();
    const std::string_view name = util_str_trim(text);
    // A null name yields none, one that begins like a predefined name yields that name, and
    // anything else is the user's own. Matching by prefix lets "rugosit" do without its accented
    // last letter.
    node.name_kind = util_is_null_name(name) ? ShaderParamName::none
                                             : util_keyword_find(name, predefined_names).value_or(ShaderParamName::own);
    node.name = node.name_kind == ShaderParamName::own ? util_str_copy(name, shader_name_max) : "";
}

bool input_count_fits(const ShaderNode& node, int count) {
    if (node.is_primitive())
        return count == shader_slot_count(node);
    if (node.kind != Kind::function)
        return true;
    switch (ShaderFunction{node.subkind}) {
    case ShaderFunction::sin:
    case ShaderFunction::cos: return count == 0 || count == 1;
    case ShaderFunction::abs: return count == 1;
    case ShaderFunction::add:
    case ShaderFunction::subtract:
    case ShaderFunction::multiply: return count >= 1;
    // Of the functions in function_names, divide, pow, mod and equal end up here.
    default: return count == 2;
    }
}

void read_inputs(ShaderNode& node) {
    const int count = tok_read_int();
    // A wrong count is only reported; the links are still read by the count that the file gives.
    if (!input_count_fits(node, count))
        err_show_at(tok_name(), tok_line(), Error::wrong_connection_count, count, tok_line());
    std::string word;
    if (!tok_read_until(word, ':'))
        return;
    // An unknown word gives an empty optional, which also differs from input_list and so counts as
    // a missing list.
    if (util_keyword_find(word, keywords) != Keyword::input_list) {
        err_show_at(tok_name(), tok_line(), Error::connection_list_missing, tok_line());
        return;
    }
    // The place in the list is the slot: with a count of 3, the ids 7, 9 and 4 go to slots 0, 1
    // and 2. A count of zero or less makes no link, and the end of the input stops one that is too
    // large.
    for (int slot = 0; slot < count && tok_peek() != tok_end; ++slot)
        shader_link_alloc(node, slot, read_required_int());
}

// Each of the following reads the value of a keyword; false, with nothing read, for one that it does not take.

bool shader_read_common(const Reader& reader, ShaderNode& node, Keyword keyword) {
    switch (keyword) {
    case Keyword::rectangle:
        node.rect = read_rect();
        if (node.rect.y > reader.picker_line)
            node.rect.y += std::abs(node.rect.y - first_row_y) <= 1 ? first_row_drop : control_drop;
        return true;
    case Keyword::id:
        node.id = tok_read_int();
        if (node.id > SHADER_MAX_ID)
            err_show_at(tok_name(), tok_line(), Error::node_id_too_large, node.id);
        return true;
    case Keyword::name: read_name(node); return true;
    // Read and dropped, so that the number does not run into the next keyword.
    case Keyword::user_function: tok_read_int(); return true;
    default: return false;
    }
}

bool read_format(ShaderNode& node, Keyword keyword) {
    if (keyword != Keyword::in_format && keyword != Keyword::out_format)
        return false;
    (keyword == Keyword::in_format ? node.in_format : node.out_format) = tok_read_int();
    return true;
}

bool read_range(ShaderNode& node, Keyword keyword) {
    if (keyword != Keyword::minimum && keyword != Keyword::maximum)
        return false;
    (keyword == Keyword::minimum ? node.min : node.max) = tok_read_real();
    return true;
}

bool read_picker(ShaderNode& node, Keyword keyword) {
    // The file's channels have 16 bits: 65535 becomes 255 and 32768 becomes 128. The clamp keeps
    // anything outside that range within a byte.
    const auto sixteen_bit_channel = [] { return std::clamp(tok_read_int() / 256, 0, 255); };
    switch (keyword) {
    case Keyword::red: node.rgb.r = sixteen_bit_channel(); return true;
    case Keyword::green: node.rgb.g = sixteen_bit_channel(); return true;
    case Keyword::blue: node.rgb.b = sixteen_bit_channel(); return true;
    default: return read_format(node, keyword);
    }
}

/// Without a number it repeats the value before.
bool read_constant(Reader& reader, ShaderNode& node, Keyword keyword) {
    if (keyword != Keyword::value)
        return false;
    // Peeking leaves a sign or point in place for the number. After "value : 3.5", a constant
    // whose "value :" has no number gets 3.5 as well.
    if (const int next = tok_peek(); char_is_digit(next) || next == '-' || next == '.')
        reader.last_value = tok_read_real();
    node.value = reader.last_value;
    return true;
}

bool read_scrollbar(Reader& reader, ShaderNode& node, Keyword keyword) {
    switch (keyword) {
    // Remembered too, so a constant or printer further down the file can repeat the scrollbar's
    // position.
    case Keyword::current: node.value = reader.last_value = tok_read_real(); return true;
    case Keyword::step: tok_read_real(); return true;
    default: return read_range(node, keyword);
    }
}

bool read_diode(ShaderNode& node, Keyword keyword) {
    switch (keyword) {
    case Keyword::value: node.value = tok_read_real(); return true;
    case Keyword::limit: node.threshold = tok_read_real(); return true;
    default: return false;
    }
}

bool read_button(ShaderDoc& doc, ShaderNode& node, Keyword keyword) {
    switch (keyword) {
    case Keyword::minimum:
    case Keyword::maximum: tok_read_real(); return true;
    case Keyword::current: node.value = tok_read_real(); return true;
    // Taken here and not in shader_read_common, because one of these controls can be the root. The
    // first in the file wins; a later one is reported and doc.root stays as it was.
    case Keyword::name: {
        const int line = tok_line(); // The name takes the end of its line.
        read_name(node);
        if (node.name_kind == ShaderParamName::root && doc.root)
            err_show_at(tok_name(), line, Error::second_root_control);
        else if (node.name_kind == ShaderParamName::root)
            doc.root = &node;
        return true;
    }
    default: return false;
    }
}

bool read_picture(ShaderNode& node, Keyword keyword) {
    switch (keyword) {
    case Keyword::file_name:
    // The reader of the kind is asked first, so a picture's name lands in picture and not in name.
    // The fixup compares it with the names of the panels.
    case Keyword::name: node.picture = util_str_copy(read_rest_of_line(), shader_name_max); return true;
    case Keyword::volume: tok_read_int(); return true;
    default: return false;
    }
}

bool read_compass(ShaderNode& node, Keyword keyword) {
    switch (keyword) {
    case Keyword::origin:
    case Keyword::last_position: read_separated<2>(); return true;
    case Keyword::angle: node.value = tok_read_real(); return true;
    default: return read_format(node, keyword);
    }
}

bool read_table(ShaderNode& node, Keyword keyword) {
    switch (keyword) {
    case Keyword::in_format: node.in_format = tok_read_int(); return true;
    case Keyword::fragmentation: tok_read_real(); return true;
    case Keyword::back_colour:
    case Keyword::curve_colour: read_separated<3>(); return true;
    case Keyword::save:
    case Keyword::spline: tok_read_int(); return true;
    case Keyword::dimension: node.n_dim = tok_read_int(); return true;
    case Keyword::size:
        // A second size replaces the earlier values instead of adding to them.
        node.values.clear();
        for (int left = tok_read_int(); left > 0 && tok_peek() != tok_end; --left)
            node.values.push_back(tok_read_real());
        return true;
    default: return read_range(node, keyword);
    }
}

bool read_checker(ShaderNode& node, Keyword keyword) {
    // The geometry is a byte, signed or not, whose top bit turns the smoothing off.
    constexpr int top_bit = 128, highest_smoothed = 50;
    switch (keyword) {
    case Keyword::smooth: tok_read_int(); return true;
    case Keyword::geometry: {
        const int code = tok_read_int();
        // Codes 0 to 50 are smoothed: 3 gives value 1 and subkind 3. With the top bit set, 131 and
        // its signed form -125 both give value 0 and subkind 3.
        node.value = code >= 0 && code <= highest_smoothed;
        node.subkind = code < 0 ? code + top_bit : code > highest_smoothed ? code - top_bit : code;
        return true;
    }
    default: return false;
    }
}

bool read_for_kind(Reader& reader, ShaderNode& node, Keyword keyword) {
    switch (node.kind) {
    case Kind::picker: return read_picker(node, keyword);
    case Kind::printer:
    case Kind::constant: return read_constant(reader, node, keyword);
    case Kind::scrollbar: return read_scrollbar(reader, node, keyword);
    case Kind::diode: return read_diode(node, keyword);
    case Kind::button:
    case Kind::checkbox:
    case Kind::radio: return read_button(reader.doc, node, keyword);
    case Kind::picture: return read_picture(node, keyword);
    case Kind::compass: return read_compass(node, keyword);
    case Kind::table: return read_table(node, keyword);
    case Kind::checker: return read_checker(node, keyword);
    default:
        // Kinds without a reader of their own, such as functions and comments, take the text as
        // their name.
        if (keyword == Keyword::text)
            read_name(node);
        return keyword == Keyword::text;
    }
}

/// From after the words that open it, up to its list of inputs.
void read_record(Reader& reader, ShaderNode& node) {
    node.id = -1; // Nothing can link to a record that gives none.
    const std::string kind_name = read_rest_of_line();
    node.kind = shader_keyword_lookup(kind_name, kind_names).value_or(Kind::unknown);
    // The node stays in the document as unknown, and the search for the next "OBJET :" passes over
    // the rest of its record.
    if (node.kind == Kind::unknown)
        return;
    // The same line is looked up again for the operator. One that is not in the table is reported
    // and becomes the function numbered 0.
    if (node.kind == Kind::function)
        node.subkind = static_cast<int>(shader_keyword_lookup(kind_name, function_names).value_or(ShaderFunction{}));

    for (std::string word; tok_read_until(word, ':');) {
        const std::optional<Keyword> keyword = shader_keyword_lookup(word, keywords);
        if (keyword == Keyword::input_count)
            return read_inputs(node);
        // The test for an empty keyword comes first, since the readers are given its value. Once
        // the kind's reader has taken the keyword, the common one is not asked.
        if (!keyword || !(read_for_kind(reader, node, *keyword) || shader_read_common(reader, node, *keyword))) {
            err_show_at(tok_name(), tok_line(), Error::keyword_not_allowed, word, tok_line());
            // The value of a refused keyword is still unread and would otherwise become part of
            // the next word.
            tok_skip_line();
        }
    }
}

// The searches run forward, so the window has to come before the picker. A file that lacks either
// is refused.
bool read_header(Reader& reader) {
    ShaderRect &window = reader.doc.window, &picker = reader.doc.picker;
    if (!tok_find("Window :"))
        return false;
    window = read_rect();
    window.h += control_drop;
    if (!tok_find("PICKER POS:"))
        return false;
    picker = read_rect();
    const int line = picker.y + picker.h + 2;
    picker.y -= picker_rise;
    // A picker that starts beyond the window's width or its lengthened height is not on the panel,
    // and then the default line stays.
    if (picker.x < window.w && picker.y < window.h)
        reader.picker_line = line;
    return true;
}

} // namespace

bool shader_read_keywords(ShaderDoc& doc) {
    Reader reader{doc};
    if (!read_header(reader))
        return false;
    while (tok_find("OBJET :"))
        read_record(reader, shader_node_alloc(doc));
    if (doc.nodes.empty())
        return false;
    // The order of the nodes decides that of the outputs, on which the graph's meaning rests.
    std::ranges::reverse(doc.nodes);
    // doc.root points to the node itself, so reversing the list leaves it valid. A missing root is
    // reported, but the document is kept.
    if (!doc.root)
        err_show(Error::no_root_control);
    return true;
}
