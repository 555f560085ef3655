#include "workbench/menus/hidden_menus.h"

#include "toolkit/menu/menus.h"

#include <array>
#include <optional>

namespace {

enum MenuIndex { expert, pixel, show, traducteurs, shaders, menu_count };

constexpr int first_menu_id = 800;
constexpr std::array<std::string_view, menu_count> titles{"Expert", "Pixel", "Show", "Traducteurs", "Shaders"};

constexpr struct {
    MenuIndex menu;
    std::string_view label;
    Command command;
} items[] = {
    {expert, "Implode picts & messages", Command::picture_index_build},
    {expert, "Explode picts & messages", Command::picture_index_show},
    {expert, "Toggle Expert", Command::toggle_expert},
    {expert, "Polygonal selection", Command::tool_assign},
    {expert, "Switch pov mode", Command::switch_viewpoint_mode},
    {expert, "material editor", Command::material_editor},
    {pixel, "convert to tga", Command::convert_to_tga},
    {pixel, "convert to pict", Command::convert_to_pict},
    {pixel, "convert to ARO", Command::convert_to_aro},
    {pixel, "convert to PRW", Command::convert_to_prw},
    {show, "Display one image", Command::image_viewer},
    {show, "Play slide show", Command::slide_show},
    {show, "Play movie", Command::play_movie},
    {traducteurs, "Read DXF file", Command::import_dxf},
    {traducteurs, "Read GS1 file", Command::import_gs1},
    {traducteurs, "Read SYN file", Command::import_syn},
    {shaders, "Change preview icon", Command::change_preview_icon},
    {shaders, "Change shader's map", Command::change_shader_map},
    {shaders, "Compile custom picker's image", Command::compile_custom_picker},
};

struct HiddenMenu {
    std::optional<int> number; ///< The toolkit's, once it is built.
    bool visible = false;
};

std::array<HiddenMenu, menu_count> hidden_menus;

void toggle(MenuIndex index) {
    if (HiddenMenu& menu = hidden_menus[index]; menu.number)
        menu.visible = hidden_menu_toggle(*menu.number);
}

} // namespace

void hidden_menus_reset() {
    for (HiddenMenu& menu : hidden_menus)
        menu.number.reset();
}

void hidden_menus_build() {
    for (int index = 0; index < menu_count; ++index) {
        if (hidden_menus[index].number)
            continue;
        const int number = menu_add(titles[index], first_menu_id + index);
        hidden_menus[index].number = number;
        for (const auto& item : items)
            if (item.menu == index)
                menu_add_item(number, {.label = std::string(item.label), .command = item.command});
    }
}

void hidden_menus_reshow() {
    for (const HiddenMenu& menu : hidden_menus)
        if (menu.number && menu.visible)
            menu_show(*menu.number, true);
}

void menu_expert_toggle() {
    toggle(expert);
}

void menu_pixel_toggle() {
    toggle(pixel);
}

void menu_show_toggle() {
    toggle(show);
}

void menu_traducteurs_toggle() {
    toggle(traducteurs);
}

void menu_shaders_toggle() {
    toggle(shaders);
}
