/*
 * Reads the open interface file as a run of statements, each a keyword with a colon and then its
 * values. Outside a window block a statement adds to the shared definitions; a block is gathered
 * in a local description and listed at its end. Names of colours, fonts, styles and looks become
 * indices as they are read, so a definition must stand before its first use. The order of the
 * reading calls is the file format: moving one changes what the file must contain.
 */
#include "toolkit/interface/parser.h"

#include "foundation/errors.h"
#include "foundation/tokenizer.h"
#include "toolkit/interface/description.h"

#include <algorithm>

// Records are filled from braced lists throughout, whose members are evaluated, and so read, in order.

namespace {

enum class Keyword {
    name,
    begin,
    type,
    window,
    image,
    background,
    position,
    size,
    resizeable,
    closeable,
    zoomable,
    modal,
    font,
    item,
    end,
    widget,
    colour,
    style,
    cadre,
    picture,
    message,
    title
};

// The spelling here is what the file must use, and it differs from the enumerator in places:
// "modale", "color" and "pict".
constexpr KeywordEntry<Keyword> keywords[] = {
    {Keyword::name, "name"},           {Keyword::begin, "begin"},       {Keyword::type, "type"},
    {Keyword::window, "window"},       {Keyword::image, "image"},       {Keyword::background, "background"},
    {Keyword::position, "position"},   {Keyword::size, "size"},         {Keyword::resizeable, "resizeable"},
    {Keyword::closeable, "closeable"}, {Keyword::zoomable, "zoomable"}, {Keyword::modal, "modale"},
    {Keyword::font, "font"},           {Keyword::item, "item"},         {Keyword::end, "end"},
    {Keyword::widget, "widget"},       {Keyword::colour, "color"},      {Keyword::style, "style"},
    {Keyword::cadre, "cadre"},         {Keyword::picture, "pict"},      {Keyword::message, "message"},
    {Keyword::title, "title"},
};

// The word is kept beside the keyword so that an unknown one can be named in the error.
struct Statement {
    std::string word;
    std::optional<Keyword> keyword;
};

std::optional<Statement> read_statement() {
    std::string word;
    if (!tok_read_until(word, ':'))
        return std::nullopt;
    // The colon must go before the search, as the table holds the bare words.
    if (word.ends_with(':'))
        word.pop_back();
    return Statement{word, util_keyword_find(word, keywords)};
}

int read_short() {
    return itf_short(tok_read_int());
}

Point read_point() {
    return {read_short(), read_short()};
}

// In the order x, y, width, height. Negative codes are stored as they are and resolved when the
// box is used.
Rect read_box() {
    return {read_short(), read_short(), read_short(), read_short()};
}

// A negative number stands for no message.
std::optional<Msg> read_message() {
    const int number = tok_read_int();
    return number >= 0 ? std::optional(Msg{number}) : std::nullopt;
}

std::string read_text() {
    const std::string text = tok_read_word();
    return util_is_null_name(text) ? "" : text;
}

enum class Reference : bool { optional, required };

// An undefined name is reported in both kinds. They differ for a null name such as "NIL": optional
// accepts it silently, required reports it. Reading goes on with itf_none after the report, so
// callers must cope with that index.
int read_reference(int (*index_of)(std::string_view), Error undefined, Reference kind) {
    const std::string name = tok_read_word();
    const int index = index_of(name);
    if (index == itf_none && (kind == Reference::required || !util_is_null_name(name)))
        err_show(undefined, name, tok_line());
    return index;
}

// An undefined colour becomes pixel 0 after the report, since itf_none must not be used to index
// the table.
Pixel itf_read_colour() {
    const int index = read_reference(itf_colour_index, Error::undefined_colour_or_font, Reference::required);
    return index == itf_none ? 0 : itf_definitions().colours[index].value;
}

// An undefined font leaves a null pointer in the style, because the look-up gives null for
// itf_none.
const FontMetrics* itf_read_font() {
    return itf_font_metrics(read_reference(itf_font_index, Error::undefined_colour_or_font, Reference::required));
}

int itf_read_style_ref() {
    return read_reference(itf_style_index, Error::undefined_text_style, Reference::optional);
}

int itf_read_cadre_ref() {
    return read_reference(itf_cadre_index, Error::undefined_frame_style, Reference::optional);
}

int itf_read_widget_ref() {
    return read_reference(itf_widget_index, Error::undefined_widget_look, Reference::optional);
}

SimageRef read_picture_ref() {
    const std::string name = read_text();
    return name.empty() ? nullptr : simage_get(name);
}

/// By its first letter, in English or French.
TextAlign itf_read_align() {
    // The letter for centring is "m"; "gauche" gives left and "droite" gives right. An unlisted
    // letter is reported and centres the text.
    const std::string word = tok_read_word();
    switch (char_lower(word[0])) {
    case 'm': return TextAlign::centre;
    case 'l':
    case 'g': return TextAlign::left;
    case 'r':
    case 'd': return TextAlign::right;
    default: err_show(Error::unknown_alignment, word, tok_line()); return TextAlign::centre;
    }
}

// Fills the record in the order its members are declared, so reordering the members of
// StyleColours would change the meaning of existing files.
template <class Colours>
Colours read_six_colours() {
    return {itf_read_colour(), itf_read_colour(), itf_read_colour(),
            itf_read_colour(), itf_read_colour(), itf_read_colour()};
}

ItfColor read_colour_definition() {
    return {tok_read_word(), to_pixel({tok_read_int(), tok_read_int(), tok_read_int()})};
}

ItfFont read_font_definition() {
    std::string name = tok_read_word();
    // Read in a statement of its own, because the order in which function arguments are evaluated
    // is not fixed and the two numbers could be swapped.
    const int number = tok_read_int();
    return {std::move(name), font_metrics_get(number, tok_read_int())};
}

ItfStyle read_style() {
    // The file gives font, alignment, colours, while the structure declares them the other way
    // round. Designated initialisers must follow the declaration, hence the separate assignments
    // after the first two.
    ItfStyle style{.name = tok_read_word(), .font = itf_read_font()};
    style.align = itf_read_align();
    style.colours = read_six_colours<StyleColours>();
    return style;
}

ItfCadre read_cadre() {
    // The fill stands before the bevel colours in the file, although the structure declares it
    // after them.
    ItfCadre cadre{.name = tok_read_word(), .fill = itf_read_colour()};
    cadre.bevel = read_six_colours<BevelColours>();
    return cadre;
}

void read_picture() {
    const std::string name = tok_read_word(), file = tok_read_word();
    // The file gives the replacement colour before the key colour, whereas simage_create takes the
    // key first. Declarators in one declaration are evaluated from left to right, which keeps the
    // reading in order.
    const int replace = static_cast<int>(itf_read_colour()), key = static_cast<int>(itf_read_colour());
    // A second definition of a picture is raised, not just shown, and so ends the parse.
    if (simage_find(name))
        err_raise(Error::picture_defined_twice, name, tok_line());
    simage_create(name, file, key, replace, tok_read_int() != 0);
}

// Size and measured keep their defaults: the look is measured when it is first asked for its size
// or a picture.
ItfWidget itf_read_widget() {
    return {.name = tok_read_word(),
            .normal = read_picture_ref(),
            .pressed = read_picture_ref(),
            .thumb = read_picture_ref(),
            .inset = read_short(),
            .text = read_text()};
}

// The file's order is the declaration order of ItfItem. A new member that is read here needs its
// place in both.
ItfItem read_item() {
    return {.id = read_short(),
            .look = itf_read_widget_ref(),
            .box = read_box(),
            .message = read_message(),
            .style = itf_read_style_ref(),
            .cadre = itf_read_cadre_ref(),
            .text = read_text()};
}

/// False for a keyword that has no place in a window block.
bool read_window_statement(ItfWindow& window, Keyword keyword) {
    switch (keyword) {
    case Keyword::window: window.id = WindowId{tok_read_int()}; break;
    // Clamped so that the cast gives a type in the known range: -3 becomes 0, and a number that is
    // too large becomes WIN_TYPE_BORDERED.
    case Keyword::type: window.type = WindowType{std::clamp(tok_read_int(), 0, int(WIN_TYPE_BORDERED))}; break;
    case Keyword::position: window.position = read_point(); break;
    // Both start equal; itf_set_size later changes the current size and leaves the base size as
    // read.
    case Keyword::size: window.size = window.base_size = {read_short(), read_short()}; break;
    case Keyword::resizeable: window.resizeable = tok_read_int() != 0; break;
    case Keyword::closeable: window.closeable = tok_read_int() != 0; break;
    case Keyword::zoomable: window.zoomable = tok_read_int() != 0; break;
    case Keyword::modal: window.modal = tok_read_int() != 0; break;
    case Keyword::background: window.background = itf_read_colour(); break;
    case Keyword::title: window.title = read_message(); break;
    // The right side of an assignment is evaluated first, so the item is read in full before a
    // place for it is added.
    case Keyword::item: itf_item_new(window) = read_item(); break;
    case Keyword::image: {
        const std::string name = tok_read_word();
        // The one name serves as the picture's name and as its file, so a window can show a
        // picture that no "pict" statement has defined.
        itf_image_append(window, simage_find_or_create(name, name, false), read_point());
        break;
    }
    case Keyword::message: {
        // Gathered in a braced record first, since passing the three reads as arguments would
        // leave their order open.
        const ItfText text{read_message(), read_box(), itf_read_style_ref()};
        itf_text_append(window, text.message, text.box, text.style);
        break;
    }
    case Keyword::cadre: {
        // Read ahead of the call for the same reason: the frame style comes before the box in the
        // file.
        const int cadre = itf_read_cadre_ref();
        itf_frame_append(window, cadre, read_box());
        break;
    }
    default: return false;
    }
    return true;
}

/// The description is listed only when it is complete: an error on the way may open the error window.
void itf_read_window() {
    // Inside a block the end of the file is a fault, outside it is the normal end. The flag is set
    // back once the block is complete.
    tok_eof_ok() = false;
    // The label is optional. Without this look at the rest of the line, a missing label would make
    // tok_read_word take the first word of the next line, such as "window:".
    if (const int next = tok_peek_inline(); next != '\n' && next != '#')
        tok_read_word(); // the label
    ItfWindow window;
    for (auto statement = read_statement(); statement && statement->keyword != Keyword::end;
         statement = read_statement()) {
        if (statement->keyword && read_window_statement(window, *statement->keyword))
            continue;
        // Tells a keyword that belongs outside a window block from a word that is no keyword at
        // all.
        err_show(statement->keyword ? Error::keyword_not_allowed : Error::unknown_keyword, statement->word, tok_line());
        // The values of the rejected statement must go too, or they would be read as part of the
        // next one.
        tok_skip_line();
    }
    // Goes to the head of the list, so a window read later hides an earlier one with the same id.
    itf_window_new() = std::move(window);
    tok_eof_ok() = true;
}

/// False for a keyword that has no place outside a window block.
bool read_definition(ItfDefinitions& definitions, Keyword keyword) {
    switch (keyword) {
    case Keyword::name: definitions.name = tok_read_word(); break;
    case Keyword::colour: definitions.colours.push_back(read_colour_definition()); break;
    case Keyword::font: definitions.fonts.push_back(read_font_definition()); break;
    case Keyword::style: definitions.styles.push_back(read_style()); break;
    case Keyword::cadre: definitions.cadres.push_back(read_cadre()); break;
    case Keyword::widget: definitions.widgets.push_back(itf_read_widget()); break;
    case Keyword::picture: read_picture(); break;
    case Keyword::begin: itf_read_window(); break;
    default: return false;
    }
    return true;
}

} // namespace

// Adds to whatever is in the tables and the list. The caller must have opened the input and
// emptied the old interface, as itf_load does.
void itf_parse() {
    while (const auto statement = read_statement()) {
        // A keyword that belongs inside a window block, such as "item", is reported here in the
        // same way as an unknown word.
        if (!statement->keyword || !read_definition(itf_definitions(), *statement->keyword)) {
            err_show(Error::unknown_keyword, statement->word, tok_line());
            return;
        }
    }
}
