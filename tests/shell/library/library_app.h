// shell/library/library_app.h: the program with a small shader library, and the browser open.
//
// "Paints" holds a.ash to e.ash, named "A" to "E", which are plain greens; "Many" holds two and a half pages of
// shaders without files; "Pictures" holds photo.ash, two images of which only the first shows.
#pragma once

#include "materials/library/windows/grid.h"
#include "scene/shader/catalogue.h"
#include "support/shell/app.h"

constexpr WindowId browser = WindowId::shader_browser, categories = WindowId::shader_categories;
constexpr int item_previous_page = 10, item_next_page = 20, item_category = 30, item_trash = 40, item_categories = 50;
constexpr int page_cells = 10;
constexpr RgbColour photo_colour{240, 200, 20};

std::string paint_shader(RgbColour colour);
AppSetup library_setup();

class LibraryApp : public App {
public:
    explicit LibraryApp(const AppSetup& setup = library_setup());

    /// As the browser lays it out now.
    static BrowserGrid grid();
    Spot icon(int cell) const;
    Spot label(int cell) const;
    Spot category_row(int row) const;
    Pixel pixel_at(Spot spot) const;

    void select(std::initializer_list<int> cells);
    void choose_category(int index);
    /// Lets the view be shaded.
    void drop_shader(int cell, Vec3 point);

    bool has_file(std::string_view name) const;
    /// Closes the browser and reads the catalogue as the next start would.
    void close_and_reload();
};

/// The current names of a category's shaders, or of the categories, joined by blanks.
std::string shader_names(int category);
std::string category_names();
