/*
 * Switches the preview between tools by a table that gives, for each of them, what becomes of the
 * materials list, the mouse and the palette. A selection goes through tool_select, which turns
 * away nested calls and skips a tool that is already in place, and then apply carries out the
 * table's entry. The other functions choose between material and background, or put the current
 * tool away and bring it back.
 */
#include "workbench/view/tools.h"

#include "foundation/scoped_value.h"
#include "scene/material/current.h"
#include "scene/material/material.h"
#include "toolkit/menu/menus.h"
#include "workbench/menus/command_sets.h"
#include "workbench/palette/materials_list.h"
#include "workbench/palette/palettes.h"
#include "workbench/view/picking.h"

#include <algorithm>
#include <utility>

namespace {

// What a tool does to the list or to picking; none leaves it as the tool before had it.
enum class Change { none, off, on };

struct ToolEntry {
    ViewTool tool;
    bool checked; ///< Its menu item is one of the radio group.
    Change materials_list, picking;
    PaletteId palette;
};

constexpr ToolEntry tool_table[] = {
    {ViewTool::preferences, false, Change::off, Change::off, PaletteId::preferences},
    {ViewTool::material, true, Change::on, Change::on, PaletteId::none},
    {ViewTool::background, true, Change::off, Change::on, PaletteId::background},
    {ViewTool::lights, true, Change::off, Change::off, PaletteId::lights},
    {ViewTool::assign, true, Change::on, Change::none, PaletteId::material_assign},
    {ViewTool::atmosphere, true, Change::off, Change::off, PaletteId::atmosphere},
    {ViewTool::spare, true, Change::none, Change::none, PaletteId::none},
    {ViewTool::viewpoints, true, Change::off, Change::off, PaletteId::viewpoints},
    {ViewTool::render_dialog, false, Change::off, Change::off, PaletteId::render_dialog},
};

struct {
    ViewTool current = ViewTool::none;
    ViewTool saved = ViewTool::none;
    bool selecting = false;
} state;

void apply(const ToolEntry& entry) {
    // A tool outside the radio group, such as preferences, matches none of the checked entries, so
    // selecting it clears the whole group.
    for (const ToolEntry& other : tool_table)
        if (other.checked)
            command_check(static_cast<Command>(other.tool), other.tool == entry.tool);

    if (entry.materials_list == Change::on)
        materials_list_restore();
    else if (entry.materials_list == Change::off)
        materials_list_hide();

    // A closing palette gives the mouse back to picking, so it goes before this tool has its say.
    if (entry.tool == ViewTool::material || (entry.palette != PaletteId::none && entry.palette != palette_state()))
        palette_close();
    if (entry.picking == Change::on)
        pick_callbacks_set();
    else if (entry.picking == Change::off)
        pick_callbacks_clear();

    // Comes after the mouse has been settled, since the palette may borrow it as it opens and
    // setting up picking later would take it back.
    palette_open(entry.palette);
    palette_snapshot();
}

} // namespace

bool tool_select(ViewTool tool) {
    if (state.selecting)
        return false;
    const auto* entry = std::ranges::find(tool_table, tool, &ToolEntry::tool);
    // ViewTool::none has no entry, so it counts as done and changes nothing; tool_restore relies
    // on that when no tool had been saved.
    if (entry == std::end(tool_table))
        return true;
    // New and Open close the palette under its tool; selecting that tool again must bring it back.
    if (tool == state.current && (entry->palette == PaletteId::none || entry->palette == palette_state()))
        return true;

    // Stays set while apply runs, so a palette routine that selects a tool gets false. Until apply
    // returns, tool_current still gives the tool that is being left.
    const ScopedValue selecting(state.selecting, true);
    apply(*entry);
    state.current = tool;
    return true;
}

ViewTool tool_current() {
    return state.current;
}

bool tool_material_select() {
    return tool_select(material_cur_record() ? ViewTool::material : ViewTool::background);
}

bool tool_material_follow() {
    if (!tool_material_select())
        return false;
    if (material_cur_record()) {
        palette_reopen_material();
        angle_slider_refresh();
        material_menu_check();
    }
    return true;
}

bool tool_leave() {
    // By way of the material tool even when no material is current, so that the background palette starts afresh.
    if (material_count() > 0 && !tool_select(ViewTool::material))
        return false;
    return tool_material_follow();
}

void tool_reset() {
    material_select(material_none);
    if (material_count() == 0) {
        tool_select(ViewTool::background);
        return;
    }
    // The tool comes first because it brings the materials list back, in which the first row is
    // then selected.
    tool_select(ViewTool::material);
    materials_list_select(0, true);
}

void tool_save() {
    state.saved = std::exchange(state.current, ViewTool::none);
    palette_close();
}

void tool_restore() {
    // Cleared again so that tool_select cannot take the saved tool for one already in place and
    // return early. The material tool has no palette in the table, so it goes through
    // tool_material_follow, which reopens the material's own.
    state.current = ViewTool::none;
    if (state.saved == ViewTool::material)
        tool_material_follow();
    else
        tool_select(state.saved);
}
