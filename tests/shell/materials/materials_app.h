// materials_app.h: the program with its materials list open, and scenes for the tests of the material palettes.
#pragma once

#include "foundation/text/format.h"
#include "render/preview/frame_buffers.h"
#include "render/preview/reshade.h"
#include "scene/material/current.h"
#include "scene/stage/view.h"
#include "support/render/picture.h"
#include "support/shell/app.h"
#include "toolkit/interface/windows.h"

/// The room, with its floor's one leaf replaced by a tree.
inline AppSetup room_with_floor(const std::string& tree) {
    const std::string leaf = "e  160 160 160  0 0 0  0 0 0  0 0 0  1.0  1.0\n";
    std::string database = room::database();
    database.replace(database.find(leaf), leaf.size(), tree);
    return {.files = {{"scenes/room.db", database}}};
}

/// The room, with materials that have no faces after its own.
inline AppSetup room_with_materials(int count) {
    std::string database = room::database(), spares;
    for (int index = room::material_count; index < count; ++index)
        spares += text_format("#\"Spare %d\"\ne  9 9 9  0 0 0  0 0 0  0 0 0  1.0  1.0\n", index);
    database.insert(database.find("24\n"), spares);
    database.replace(database.find("5\n"), 1, std::to_string(count));
    return {.files = {{"scenes/room.db", database}}};
}

class MaterialsApp : public App {
public:
    static constexpr int names = 10, visible_marks = 20, shadow_marks = 30;

    explicit MaterialsApp(const AppSetup& setup = {}) : App(setup) { command(Command::materials_list); }

    /// A line of the materials list, counted from the first that shows.
    static Spot row(int line, int column = names) {
        const Rect box = *itf_item_box(WindowId::materials_list, column);
        const int height = itf_item_font(WindowId::materials_list, names)->height;
        return {itf_window(WindowId::materials_list), box.centre().x, box.y + line * height + height / 2};
    }

    /// Whether an edit shades pixels of a material, and no others. Spoils the picture in order to see that.
    testing::AssertionResult reshades_only(int material, const std::function<void()>& edit) {
        constexpr Pixel untouched = 0x010203;
        const PreviewFrame& frame = preview_frame();
        const PixelBitmap own = *dependency_bitmap(material);
        for (int row = 0; row < frame.height; ++row)
            std::ranges::fill(displayed_row(row), untouched);
        edit();
        int inside = 0, outside = 0;
        for (int index = 0; index < frame.width * frame.height; ++index)
            if (displayed_row(index / frame.width)[index % frame.width] != untouched)
                ++(own.test(index) ? inside : outside);
        return testing::AssertionResult(inside > 0 && outside == 0)
               << inside << " own pixels, " << outside << " others";
    }

    /// Whether the edits so far have left the picture that computing it anew gives.
    testing::AssertionResult preview_is_fresh() {
        const Picture edited = preview();
        command(Command::recompute_preview);
        return pictures_agree(edited, preview(), 2);
    }
};
