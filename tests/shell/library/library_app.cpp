/*
 * Builds the small shader library that the tests start from, and turns cells, rows and scene
 * points into mouse actions. library_setup describes the text files, write_pictures adds the
 * pictures from the before_start hook, and the constructor opens the browser. Positions are worked
 * out from the live windows at each call, so the window concerned must be open.
 */
#include "shell/library/library_app.h"

#include "foundation/file.h"
#include "foundation/folders.h"
#include "imagefiles/preview_codec.h"
#include "materials/library/browser.h"
#include "materials/library/windows/grid.h"
#include "scene/shader/shader_files.h"
#include "toolkit/interface/windows.h"

namespace {

constexpr int item_category_names = 10;

std::string image_node(std::string_view image, std::string_view repeat) {
    return text_format(
        "m %s 0 0 0  0 1 0  1 0 0  0 0 1  0  50 50 0 %s  N  N N P N  128 128 128  0 0 0  0 0 0  0 0 0  1\n", image,
        repeat);
}

void write_pictures() {
    // The guard puts the current folder back on leaving, also when an ASSERT returns early.
    const CurrentFolderGuard guard;
    folder_change("app/shaders");
    ASSERT_TRUE(preview_save("a.ash", Picture(prw_icon_side, prw_icon_side, 0x102030)));
    ASSERT_TRUE(picture_save("photo0.tga", Picture(8, 8, to_pixel(photo_colour))));
    // The colour differs from that of photo0.tga, so a test can tell which of the two images it
    // has.
    ASSERT_TRUE(picture_save("photo1.tga", Picture(8, 8, 0x00FFFF)));
}

template <class Entries>
std::string names_of(Entries& entries) {
    std::string names;
    for (auto& entry : entries)
        names += (names.empty() ? "" : " ") + catalogue_name(entry.names);
    return names;
}

} // namespace

// The colour becomes the first three numbers of the e line: {10, 240, 10} gives "e 10 240 10".
// Tests also compare whole files with this text, byte for byte.
std::string paint_shader(RgbColour colour) {
    return text_format("!# paint\n!#\ne %d %d %d  0 0 0  0 0 0  0 0 0  1.0 1.0\n", colour.r, colour.g, colour.b);
}

AppSetup library_setup() {
    AppSetup setup{.preview = {320, 240}, .before_start = write_pictures};
    std::string list = "0 1\n> Paints Peintures\n";
    // The greens run from 250 for a.ash down to 210 for e.ash, so neighbours differ by 10. Each
    // name has two columns, such as A and A-fr, to match the two languages in the first line.
    for (int index = 0; index < 5; ++index) {
        const std::string file(1, static_cast<char>('a' + index)), name(1, static_cast<char>('A' + index));
        list += text_format("%s.ash %s %s-fr\n", file, name, name);
        setup.files["app/shaders/" + file + ".ash"] = paint_shader({10, 250 - 10 * index, 10});
    }
    list += "> Many Beaucoup\n";
    for (int index = 0; index < 25; ++index)
        list += text_format("many%d.ash %d %d\n", index, index, index);
    setup.files["app/shaders/-shaders.lst"] = list + "> Pictures Images\nphoto.ash Photo Photo\n";
    setup.files["app/shaders/photo.ash"] = "!# photo\n!#\n" + image_node("photo0.tga", "X 0 Y 0") +
                                           image_node("photo1.tga", "N N") + "e 9 9 9  0 0 0  0 0 0  0 0 0  1.0 1.0\n";
    return setup;
}

LibraryApp::LibraryApp(const AppSetup& setup) : App(setup) {
    command(Command::shader_browser);
}

BrowserGrid LibraryApp::grid() {
    return browser_grid_layout({*itf_item_size(browser, 0), *itf_item_size(browser, 1), *itf_item_box(browser, 100)},
                               *itf_size(browser));
}

Spot LibraryApp::icon(int cell) const {
    return {itf_window(browser), grid().icon_box(cell).centre()};
}

Spot LibraryApp::label(int cell) const {
    return {itf_window(browser), grid().label_box(cell).centre()};
}

Spot LibraryApp::category_row(int row) const {
    const int height = itf_item_font(categories, item_category_names)->height;
    return {itf_window(categories), *itf_item_position(categories, item_category_names) + Point{40, row * height + 5}};
}

Pixel LibraryApp::pixel_at(Spot spot) const {
    // A spot's point is in the same coordinates as win_position, so the browser's corner is taken
    // off. The spot has to lie in the browser.
    const Point point = spot.point - win_position(itf_window(browser));
    return pixel(itf_window(browser), point.x, point.y);
}

// The first click is plain and the later ones have Shift down. The last hold lets go of it, or the
// drags that follow would still carry Shift.
void LibraryApp::select(std::initializer_list<int> cells) {
    for (const int cell : cells) {
        click(label(cell));
        hold({.shift = true});
    }
    hold({});
}

void LibraryApp::choose_category(int index) {
    if (!itf_window(categories))
        click(browser, item_categories);
    click(category_row(index));
}

// The cell counts within the category and page now shown, so another category has to be chosen
// beforehand.
void LibraryApp::drop_shader(int cell, Vec3 point) {
    drag(icon(cell), spot_of(point));
    advance(500);
}

bool LibraryApp::has_file(std::string_view name) const {
    // The name is joined on as it stands, so "../x.prw" looks in app itself.
    return file_exists(path("app/shaders/" + std::string(name)));
}

void LibraryApp::close_and_reload() {
    click_close_box(itf_window(browser));
    // The catalogue may be freed only when the browser no longer shows it. The browser stays
    // closed afterwards, so icon and label cannot be used until it is opened again.
    ASSERT_FALSE(browser_is_open());
    catalogue_free();
    ASSERT_TRUE(catalogue_ensure());
}

std::string shader_names(int category) {
    return names_of(catalogue().categories.at(category).items);
}

std::string category_names() {
    return names_of(catalogue().categories);
}
