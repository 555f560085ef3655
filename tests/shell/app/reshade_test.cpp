// Random edits of every kind, each held against a recompute of the whole view: the re-shade must give its picture to
// the last bit, at any depth of reflection, transmission and shadow.
#include "foundation/text/format.h"
#include "materials/colour/colour_picker.h"
#include "materials/editing/reassign.h"
#include "render/preview/hit_records.h"
#include "scene/geometry/geometry.h"
#include "scene/material/accessors.h"
#include "scene/material/current.h"
#include "scene/stage/environment.h"
#include "scene/stage/lights.h"
#include "scene/stage/view.h"
#include "support/render/picture.h"
#include "support/shell/app.h"
#include "workbench/palette/palettes.h"

#include <filesystem>
#include <random>

namespace {

using Random = std::mt19937;

// The remainder comes straight from the engine, whose sequence the standard fixes for a given
// seed. A count of zero is treated as one, which avoids a division by zero but gives 0, so a
// caller that indexes with the result must first make sure that its list is not empty.
int pick(Random& random, int count) {
    return static_cast<int>(random() % static_cast<unsigned>(std::max(count, 1)));
}

// Initialisers in braces are evaluated from left to right, so the three draws fill the channels in
// a fixed order. Each lies in 0 to 255.
RgbColour random_colour(Random& random) {
    return {pick(random, 256), pick(random, 256), pick(random, 256)};
}

/// Opens the palette of a random material that the view shows, as a click on it does; that material. Small ones such
/// as glass are as likely as the ground.
int click_material(App& app, Random& random) {
    const PreviewFrame& frame = preview_frame();
    // One list of pixel numbers for each material, indexed by the material's number. Pixels that
    // hit nothing are left out.
    std::vector<std::vector<int>> seen(material_count());
    for (int row = 0; row < frame.height; ++row)
        for (int column = 0; column < frame.width; ++column)
            if (const int index = pixel_hit_index(column, row); index != hit_none)
                seen[hit_record_get(index).material].push_back(row * frame.width + column);
    // Without this the draw below could fall on a material that no pixel shows. Afterwards a place
    // in the list is no longer a material number, which is why the return value is read back from
    // the hit record.
    std::erase_if(seen, [](const std::vector<int>& pixels) { return pixels.empty(); });
    const std::vector<int>& pixels = seen[pick(random, std::ssize(seen))];
    // A pixel number is row * width + column: in a view 96 wide, column 5 of row 3 is 293, and 293
    // % 96 and 293 / 96 give 5 and 3 again.
    const int pixel = pixels[pick(random, std::ssize(pixels))];
    // The edit before may have left another tool active, such as the lights, so the material tool
    // is chosen ahead of the click.
    app.command(Command::tool_material);
    app.click(App::spot_of_pixel(pixel % frame.width, pixel / frame.width));
    return hit_record_get(pixel_hit_index(pixel % frame.width, pixel / frame.width)).material;
}

/// Makes one node of the clicked material's tree the one that the accessors edit; false when it has none of the kind.
template <class Node>
bool edit_node(App& app, Random& random) {
    const int material = click_material(app, random);
    // Held as pointers to the base, as the selection takes them, so that one body serves leaves
    // and maps alike.
    std::vector<PropNode*> nodes;
    prop_tree_each<Node>(material_at(material).tree.get(), [&](Node& node) { nodes.push_back(&node); });
    // With an empty list pick() would still return 0 and the index below would be out of range.
    // The click has been made by then, so even an edit that does nothing may change the current
    // material.
    if (nodes.empty())
        return false;
    PropNode* node = nodes[pick(random, std::ssize(nodes))];
    app.call([=] {
        material_node_select(node);
        material_node_update();
    });
    return true;
}

// Draws one of four colours of a leaf and gives it a random value. A material without a leaf
// leaves the step without an edit, and the comparison after it still runs.
void surface_colour(App& app, Random& random) {
    if (!edit_node<LeafNode>(app, random))
        return;
    // The setters share one signature, so a plain table of function pointers will do. The count
    // given to pick() below has to match its length.
    static constexpr bool (*setters[])(RgbColour) = {material_diffuse_set, material_specular_set,
                                                     material_transparency_set, material_reflection_set};
    app.call([setter = setters[pick(random, 4)], colour = random_colour(random)] { setter(colour); });
}

// The value runs from 1 to 100; the added 1 keeps zero out.
void shininess(App& app, Random& random) {
    if (edit_node<LeafNode>(app, random))
        app.call([value = 1 + pick(random, 100)] { material_shininess_set(value); });
}

// The 21 draws give tenths from -1.0 to 1.0: 0 gives -1.0, 10 gives 0 and 20 gives 1.0, so raised,
// flat and sunken values all occur.
void relief(App& app, Random& random) {
    if (edit_node<MapNode>(app, random))
        app.call([value = (pick(random, 21) - 10) / 10.0] { material_map_bump_set(value); });
}

// The angle is set outright, in whole degrees from 0 to 359. The origin moves by 0 to 49 along x
// and z from where it is, so repeated edits of one map add up.
void placement(App& app, Random& random) {
    if (edit_node<MapNode>(app, random))
        app.call([turn = pick(random, 360), shift = Vec3{double(pick(random, 50)), 0, double(pick(random, 50))}] {
            material_map_angle_set(turn);
            material_map_origin_set(material_map_origin_get() + shift);
        });
}

constexpr WindowId lights_window = WindowId::lights;
// Item numbers within the lights palette; they have to match those that the palette gives its
// controls.
constexpr int light_names = 10, light_switches = 12, light_add = 80, light_delete = 81, light_x = 201, light_z = 202;

/// Opens the lights palette on a random light among those that its table shows.
void choose_light(App& app, Random& random) {
    app.command(Command::tool_lights);
    // The table has five rows, so a light beyond the fifth is not drawn. The spot is a fraction of
    // the table's height, at the middle of a row: row 2 gives (2 + 0.5) / 5 = 0.5.
    const int shown = pick(random, std::min<int>(std::ssize(lights()), 5));
    app.click({lights_window, light_names, 0.5, (shown + 0.5) / 5});
}

// Moves the chosen light along one axis, to a whole coordinate from -2000 to 1999.
void light_moved(App& app, Random& random) {
    choose_light(app, random);
    app.fill_field(lights_window, pick(random, 2) ? light_x : light_z, std::to_string(pick(random, 4000) - 2000));
}

// The row of the switch is drawn anew, so the light that is switched need not be the one that is
// selected.
void light_switched(App& app, Random& random) {
    choose_light(app, random);
    const int shown = pick(random, std::min<int>(std::ssize(lights()), 5));
    app.click({lights_window, light_switches, 0.5, (shown + 0.5) / 5});
}

void light_added(App& app, Random& random) {
    choose_light(app, random);
    app.click(lights_window, light_add);
    // The line break is the Enter that ends the name.
    app.type("Lamp\n");
}

void light_deleted(App& app, Random& random) {
    choose_light(app, random);
    app.click(lights_window, light_delete);
}

// Picks one of the two colours first, so that the picker edits that one, then types 0 to 100 into
// one of the three fields that follow picker_item_fields.
void background(App& app, Random& random) {
    constexpr int top = 40, bottom = 41;
    app.command(Command::tool_background);
    app.click(WindowId::background, pick(random, 2) ? top : bottom);
    app.fill_field(WindowId::background, picker_item_fields + 1 + pick(random, 3), std::to_string(pick(random, 101)));
}

void fog(App& app, Random& random) {
    constexpr int fog_check = 20, far_field = 40;
    app.command(Command::tool_atmosphere);
    // The click flips the check box, so fog goes on and off in turn. The distance, 1000 to 5999,
    // is filled in only when the click has turned it on.
    app.click(WindowId::atmosphere, fog_check);
    if (atmosphere_settings().atm_on)
        app.fill_field(WindowId::atmosphere, far_field, std::to_string(1000 + pick(random, 5000)));
}

/// A run of faces of one material goes to another, as Assign to Faces gives the faces of an object.
void faces_assigned(App& app, Random& random) {
    const PagedArray<Triangle>& faces = face_store();
    // The order of the two declarations matters, as the second reads the face that the first has
    // drawn.
    const int first = pick(random, faces.size()), source = faces[first].material;
    std::vector<int> run;
    // The run stops at the end of the store, at a face of another material or at 40 faces. It
    // holds at least the first face, which matches its own material.
    for (int face = first; face < faces.size() && faces[face].material == source && run.size() < 40; ++face)
        run.push_back(face);
    // Taken from a random face, so the target is a material in use, and one with many faces is
    // drawn more often. When it equals the source there is nothing to assign.
    const int target = std::as_const(faces)[pick(random, faces.size())].material;
    if (target != source)
        app.call([&] { medit_assign_faces(run, target); });
}

// The unnamed parameter is there for the signature that EditKind asks for.
void undo(App& app, Random&) {
    app.command(Command::cancel_edit);
}

// The name appears in the message of a failed step.
struct EditKind {
    const char* name;
    void (*edit)(App&, Random&);
};

// Each row is equally likely. Adding, removing or moving one changes what the seeds below lead to.
constexpr EditKind edit_kinds[] = {
    {"surface colour", surface_colour},
    {"shininess", shininess},
    {"relief", relief},
    {"placement", placement},
    {"light moved", light_moved},
    {"light switched", light_switched},
    {"light added", light_added},
    {"light deleted", light_deleted},
    {"background", background},
    {"fog", fog},
    {"faces assigned", faces_assigned},
    {"undo", undo},
};

struct SceneCase {
    const char* name;
    std::function<void()> install; ///< Writes "scene.opt" and what it needs into the test's folder.
    int edits;
    unsigned seed;
    /// Small, and fewer edits where there are many faces, for the recompute after each edit to stay quick under the
    /// sanitizers.
    Size preview;
};

// A copy without options takes the files directly inside the folder and leaves out subfolders. The
// scene's option file is then renamed to the one name that the tests open.
void install_sample(const char* name) {
    std::filesystem::copy(source_path("samples"), "scene");
    std::filesystem::rename(text_format("scene/%s.opt", name), "scene/scene.opt");
}

class RandomEdits : public testing::TestWithParam<SceneCase> {};

TEST_P(RandomEdits, ReshadeAsARecomputeWould) {
    App app({.scene = "scene/scene.opt",
             .preview = GetParam().preview,
             .with_library = true,
             .before_start = GetParam().install});
    // Seeded once for the whole run, so a step depends on the draws of those before it and can't
    // be repeated alone.
    Random random(GetParam().seed);
    for (int step = 0; step < GetParam().edits; ++step) {
        const EditKind& kind = edit_kinds[pick(random, std::ssize(edit_kinds))];
        kind.edit(app, random);
        // Taken before the recompute, which replaces the picture in the view.
        const Picture reshaded = app.preview();
        // This also gives the next step a fresh picture to start from, so a difference belongs to
        // the edit named in the message and isn't carried over.
        app.command(Command::recompute_preview);
        // May be null, hence the check in the message.
        const Material* material = material_cur_record();
        ASSERT_TRUE(pictures_agree(reshaded, app.preview()))
            << "edit " << step << ", " << kind.name << "; the current material is "
            << (material ? material->name : "none");
    }
}

// A fixed case: the transparency of one named material changes, and with it the light that reaches
// other surfaces through it. Pixels that don't show the glass have to follow as well.
TEST(Reshade, TheGlassTintsWhatTheSunLightsThroughIt) {
    App app({.scene = "scene/scene.opt", .preview = {192, 144}, .with_library = true, .before_start = [] {
                 install_sample("pavilion");
             }});
    app.call([] {
        for (int material = 0; material < material_count(); ++material)
            if (material_at(material).name == "Glazing") {
                // The material is selected before its root node, and the setter after the loop
                // then edits that node. The sample has to contain a material of this name.
                material_select(material);
                material_node_select(material_at(material).tree.get());
                material_node_update();
            }
        material_transparency_set({218, 76, 226});
    });
    const Picture reshaded = app.preview();
    app.command(Command::recompute_preview);
    EXPECT_TRUE(pictures_agree(reshaded, app.preview()));
}

// Returns nothing because a fatal assertion needs a void function. Such an assertion leaves this
// function only, not the test that called it.
void install_town() {
    std::filesystem::create_directory("scene");
    // The quotes keep a path with spaces in one piece. Normal output is dropped, while errors
    // still reach the log.
    const std::string command = "python3 '" + source_path("bench/make_town.py") + "' scene --blocks 2 > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::filesystem::rename("scene/town.opt", "scene/scene.opt");
}

// Each row gives name, installer, number of edits, seed and view size, so the pavilion gets 6
// edits from seed 9 at 96 by 72. The last argument names each test after its scene; googletest
// wants such names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, RandomEdits,
                         testing::Values(SceneCase{"pavilion", [] { install_sample("pavilion"); }, 6, 9, {96, 72}},
                                         SceneCase{"gallery", [] { install_sample("gallery"); }, 16, 2, {96, 72}},
                                         SceneCase{"town", install_town, 24, 3, {192, 144}}),
                         [](const testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.name); });

} // namespace
