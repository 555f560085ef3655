/*
 * Selects faces in the view with the assign palette and gives them to another material, checking
 * the renumbering that follows. A click in the view picks faces by the palette's mode, the assign
 * button puts a question, and its OK moves the faces to the material that is current by then.
 * Materials are stored in one table in which each database owns a run of neighbours, so giving
 * faces to a new material or deleting one shifts the indices behind it. Tests therefore compare
 * names face by face and check the ends of the databases' runs.
 */
#include "materials_app.h"
#include "scene/geometry/databases.h"
#include "scene/geometry/edges.h"
#include "scene/geometry/geometry.h"
#include "scene/material/accessors.h"
#include "toolkit/dialogs/dialogs.h"
#include "toolkit/menu/menus.h"

#include <algorithm>

namespace {

constexpr WindowId palette = WindowId::material_assign;
// These are items of the palette, except item_dialog_ok, which belongs to the message dialog that
// asks before assigning.
constexpr int item_one_face = 1, item_smooth = 3, item_connected = 5;
constexpr int item_assign = 30, item_new = 40, item_delete = 50, item_dialog_ok = 25;

using Names = std::vector<std::string>;

/// The name of each face's material, which renumbering must not change.
Names face_materials() {
    Names names;
    // The position in the list is the face's index in the store, so two lists can be compared face
    // by face.
    for (int face = 0; face < face_total(); ++face)
        names.push_back(material_at(face_store()[face].material).name);
    return names;
}

// The click puts up the question and Return says yes. Tests that act while the question is up take
// these two steps apart.
void assign(App& app) {
    app.click(palette, item_assign);
    app.type("\n");
}

// Adds a second database with one green material and one triangle. The room stays open, so the
// annex becomes databases()[1] and its material gets the index room::material_count.
void add_annex(App& app) {
    write_file(app.path("scenes/annex.db"), "1\n#\"Annex\"\ne 0 200 0  0 0 0  0 0 0  0 0 0  1.0 1.0\n"
                                            "3\n-60 250 0\n60 250 0\n0 350 0\n0\n1\np 0 3 0 1 2\n0\n");
    write_file(app.path("scenes/annex.opt"), "-dbfile \"annex.db\"\n");
    app.open("scenes/annex.opt");
}
// Inside the triangle: at height 280 it still reaches 60 x 70 / 100 = 42 to either side of the
// middle.
constexpr Vec3 on_annex{0, 280, 0};

// One way to pick: the palette's mode, the number of faces that a click on the box must yield, and
// whether Alt is held. Alt cuts the connected faces from 10 to 2.
struct ModeCase {
    int item;
    int faces;
    bool alt = false;
};

class AssignMode : public testing::TestWithParam<ModeCase> {};

TEST_P(AssignMode, GivesThePickedFacesToANewMaterialAndNothingElseChanges) {
    MaterialsApp app;
    const Names before = face_materials();
    const RgbColour box = app.colour_at(room::on_box);
    app.command(Command::tool_assign);
    app.click(palette, item_new);
    // The new material is the current one right after the click, so this colours it green.
    app.call([] { material_diffuse_set({0, 250, 0}); });
    app.click(palette, GetParam().item);
    app.hold({.alt = GetParam().alt});
    app.click(app.spot_of(room::on_box));
    app.hold({});
    // A pick on another material must add nothing; the check on each face below would find a floor
    // face that came along.
    app.click(app.spot_of(room::on_floor));
    // Saving is barred while a selection is under way.
    EXPECT_FALSE(command_is_enabled(Command::save));
    const RgbColour marked = app.colour_at(room::on_box);
    // Selected faces are drawn in black or white, and either may be on the screen at this moment.
    EXPECT_TRUE(marked == RgbColour{} || marked == (RgbColour{255, 255, 255}));

    assign(app);
    // The new material stood at the end of the table. With its first faces it moves to the place
    // behind the box, whose faces it took, and the materials after that go up by one.
    EXPECT_EQ(material_current(), room::box + 1);
    EXPECT_GT(app.colour_at(room::on_box).g, box.g);
    const Names after = face_materials();
    EXPECT_EQ(std::ranges::count(after, "Material6"), GetParam().faces);
    // A face either keeps its material or goes from the box to the new one; no other change is
    // allowed.
    for (std::size_t face = 0; face < before.size(); ++face)
        EXPECT_TRUE(after[face] == before[face] || (before[face] == "Box" && after[face] == "Material6"));
    // Recounts the faces by name to check the stored counts, which works as long as names are not
    // used twice.
    for (const Material& material : material_table())
        EXPECT_EQ(material.face_count, std::ranges::count(after, material.name)) << material.name;
    EXPECT_GT(material_edges(room::box + 1).end, material_edges(room::box + 1).first);
    EXPECT_TRUE(app.preview_is_fresh());

    app.save_and_reopen();
    EXPECT_EQ(face_materials(), after);
}

INSTANTIATE_TEST_SUITE_P(, AssignMode,
                         testing::Values(ModeCase{item_one_face, 1}, ModeCase{item_smooth, 2},
                                         ModeCase{item_connected, 10}, ModeCase{item_connected, 2, true}));

TEST(Assign, ANewMaterialShowsItsFacesInGrey) {
    MaterialsApp app;
    app.command(Command::tool_assign);
    app.click(palette, item_new);
    app.click(app.spot_of(room::on_box));
    assign(app);
    // No mode was chosen, so the count of 1 also shows that the palette starts with single faces.
    ASSERT_EQ(std::ranges::count(face_materials(), "Material6"), 1);
    const RgbColour shown = app.colour_at(room::on_box);
    EXPECT_GT(shown.r, 40);
    EXPECT_TRUE(shown.r == shown.g && shown.g == shown.b) << shown.r << " " << shown.g << " " << shown.b;
}

TEST(Assign, TheTargetCanBeChosenInTheViewWhileTheQuestionIsUp) {
    MaterialsApp app;
    app.command(Command::tool_assign);
    app.click(palette, item_smooth);
    app.click(app.spot_of(room::on_floor));
    const Names before = face_materials();
    assign(app);
    EXPECT_EQ(face_materials(), before) << "the floor is the current material";

    // The faces picked before are still selected, although they were just assigned to the material
    // that they had.
    app.click(palette, item_assign);
    // A click in the sky hits no material and must neither end the question nor choose a target.
    // The click on the glass then does choose one.
    app.click(app.spot_of(room::in_sky));
    app.click(app.spot_of(room::on_glass));
    EXPECT_EQ(material_current(), room::glass);
    app.click(WindowId::message_dialog, item_dialog_ok);
    // Face 0 was the floor's, so its new name shows where the selection went.
    EXPECT_EQ(face_materials().front(), "Glass");
    EXPECT_EQ(material_count(), room::material_count);
    EXPECT_TRUE(command_is_enabled(Command::save));
}

TEST(Assign, OnlyAMaterialWithoutFacesIsDeleted) {
    MaterialsApp app;
    add_annex(app);
    app.command(Command::tool_assign);
    app.click(app.row(room::box));
    // Cleared so that the one beep counted below comes from the refused deletion.
    app.beeps.clear();
    app.click(palette, item_delete);
    EXPECT_EQ(material_count(), room::material_count + 1);
    EXPECT_EQ(app.beeps.size(), 1u);
    const std::string shown = msg_buffer();
    EXPECT_EQ(shown, err_format(Error::material_has_faces));

    app.click(app.row(room::panel));
    // The box can be deleted later just because this mode takes all its faces and leaves it empty.
    app.click(palette, item_connected);
    app.click(app.spot_of(room::on_box));
    assign(app);
    const Names assigned = face_materials();

    // With a selection of a later material under way.
    app.click(app.spot_of(room::on_glass));
    app.click(app.row(room::box));
    app.click(palette, item_delete);
    // The names stay although later materials moved down by one, so the faces' indices were
    // changed along with the table.
    EXPECT_EQ(face_materials(), assigned);
    // The end of a run lies one past its last material. It drops by one, and the annex must start
    // exactly there.
    EXPECT_EQ(databases()[0].end_material, room::material_count - 1);
    EXPECT_EQ(databases()[1].first_material, room::material_count - 1);
    // The selection made on the glass has to survive the renumbering: it still means the glass
    // faces, and none is left behind.
    assign(app);
    EXPECT_EQ(std::ranges::count(face_materials(), "Glass"), 0);

    // Each material has kept its own pixels.
    app.click(app.row(room::material_count - 1));
    // The annex is now the last material, at room::material_count - 1. It was green, so red at its
    // pixel shows that the picture follows the new index.
    app.call([] { material_diffuse_set({250, 0, 250}); });
    EXPECT_GT(app.colour_at(on_annex).r, 0);
}

TEST(Assign, MaterialsStayWithinTheirDatabases) {
    MaterialsApp app;
    app.command(Command::tool_assign);
    // Made before the annex is opened, so this material has no faces and a lower index than the
    // annex.
    app.click(palette, item_new);
    app.call([] { material_transparency_set({200, 200, 200}); });
    add_annex(app);
    app.command(Command::tool_assign);
    app.click(app.spot_of(on_annex));
    assign(app);
    // Faces cannot go to a material that belongs to a different database, and the attempt is
    // reported.
    EXPECT_EQ(app.take_errors(), std::vector{Error::material_of_other_database});

    // The new material lies below the database that it joins.
    app.click(app.row(room::material_count));
    assign(app);
    EXPECT_EQ(face_materials().back(), "Material6");
    // The annex moves down into the gap and the new material goes behind it, so the second run
    // covers room::material_count and the index after it. The transparency set at the start must
    // have moved along.
    EXPECT_EQ(material_at(room::material_count).name, "Annex");
    EXPECT_TRUE(material_cur_record()->flags & MAT_TRANSPARENT);
    EXPECT_EQ(databases()[0].end_material, room::material_count);
    EXPECT_EQ(databases()[1].first_material, room::material_count);
    EXPECT_EQ(databases()[1].end_material, room::material_count + 2);
}

TEST(Assign, CancelAndLeavingDropTheSelection) {
    MaterialsApp app(room_with_materials(MATERIALS_MAX - 1));
    const Names before = face_materials();
    const RgbColour box = app.colour_at(room::on_box);
    app.command(Command::tool_assign);
    app.click(palette, item_new);
    // The room is set up with so many materials that there is no place for one more.
    EXPECT_EQ(app.take_errors(), std::vector{Error::scene_full});

    app.click(app.spot_of(room::on_box));
    app.click(palette, item_assign);
    app.command(Command::cancel_edit);
    EXPECT_EQ(app.colour_at(room::on_box), box);
    // The question outlives the cancelled selection. Its OK then has no faces to move, which the
    // comparison with the earlier names confirms.
    app.click(WindowId::message_dialog, item_dialog_ok);

    app.click(app.spot_of(room::on_box));
    app.click(palette, item_assign);
    // Closing the palette has to take the open question with it as well as the selection.
    app.click_close_box(itf_window(palette));
    EXPECT_FALSE(dialog_is_open());
    EXPECT_EQ(app.colour_at(room::on_box), box);
    EXPECT_EQ(face_materials(), before);
    EXPECT_TRUE(command_is_enabled(Command::save));
    // With the palette gone, a click in the view chooses a material again instead of faces.
    app.click(app.spot_of(room::on_box));
    EXPECT_EQ(material_current(), room::box);
}

TEST(Assign, CtrlZGivesEveryFaceItsMaterialBack) {
    MaterialsApp app;
    // Saved once before any edit, so that the file compared at the end was written by the app both
    // times.
    app.command(Command::save);
    const std::string saved = read_file(app.path("scenes/room.db"));
    const Names before = face_materials();
    const Picture shown = app.preview();

    // To a new material, which joins the room's database behind the box, and then to it again.
    app.command(Command::tool_assign);
    app.click(palette, item_new);
    app.click(palette, item_connected);
    app.click(app.spot_of(room::on_box));
    assign(app);
    app.click(palette, item_one_face);
    app.click(app.spot_of(room::on_floor));
    assign(app);
    ASSERT_EQ(material_at(room::box + 1).name, "Material6");
    // Ten faces of the box and one of the floor.
    ASSERT_EQ(std::ranges::count(face_materials(), "Material6"), 11);

    // One step takes back both assignments, although they were made one after the other.
    app.shortcut('Z');
    EXPECT_EQ(face_materials(), before);
    for (const Material& material : material_table())
        EXPECT_EQ(material.face_count, std::ranges::count(before, material.name)) << material.name;
    // Without faces the new material leaves the database: it goes back to the end of the table,
    // its database index is -1, and the room's run has its old end.
    EXPECT_EQ(material_at(room::material_count).name, "Material6");
    EXPECT_EQ(material_at(room::material_count).db_index, -1);
    EXPECT_EQ(databases()[0].end_material, room::material_count);
    EXPECT_TRUE(pictures_agree(app.preview(), shown));
    EXPECT_TRUE(app.preview_is_fresh());

    // Nothing is left to take back, and the new material, without faces again, can go.
    app.shortcut('Z');
    EXPECT_EQ(face_materials(), before);
    app.command(Command::tool_assign);
    app.click(app.row(room::material_count));
    app.click(palette, item_delete);
    app.command(Command::save);
    EXPECT_EQ(read_file(app.path("scenes/room.db")), saved);
}

TEST(Assign, ShiftShowsTheSelectionInMirrors) {
    MaterialsApp app;
    const RgbColour mirrored = app.colour_at(room::on_mirror);
    app.command(Command::tool_assign);
    app.click(palette, item_connected);
    app.click(app.spot_of(room::on_box));
    // A selection on the box must leave its reflection as it was until Shift is held, so the point
    // on the mirror has to be one that shows the box.
    EXPECT_EQ(app.colour_at(room::on_mirror), mirrored);
    app.hold({.shift = true});
    app.click(app.spot_of(room::on_mirror));
    EXPECT_NE(app.colour_at(room::on_mirror), mirrored);
    app.command(Command::cancel_edit);
    EXPECT_EQ(app.colour_at(room::on_mirror), mirrored);
}

} // namespace
