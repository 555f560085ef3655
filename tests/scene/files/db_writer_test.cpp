/*
 * Saves scenes held in the global stores and compares what reopens, or what lies on disk, with the
 * state before the save. The fixture fills those stores from two database files, so a test can
 * write both into one file or the second alone, which makes its numbering start again. Round trips
 * compare a textual snapshot taken before the save with one taken after emptying and reloading.
 * The failure tests compare file contents and the folder listing instead.
 */
#include "scene/files/db_writer.h"

#include "foundation/message_ids.h"
#include "scene/files/db_reader.h"
#include "scene/geometry/databases.h"
#include "scene/geometry/geometry.h"
#include "scene/material/textures.h"
#include "scene/stage/lights.h"
#include "support/foundation/faults.h"
#include "support/scene/model_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class DbWriter : public ModelTest {
protected:
    // The image is written before the first load, whose layer line names it. The first file gives
    // materials 0 and 1 and a quad stored as faces 0 and 1; the second adds material 2, face 2 and
    // the three lights.
    DbWriter() {
        write_test_image("a.tga");
        load("2\n##-P 256 0.25 3\n##-S \"gone.ash\"\n#\"Tiles\"\n" + layer_line("a.tga") + checker_line("Smoothed b") +
             turbulence_line("2 0.5 1") + leaf_line(1) + leaf_line(2) + "#Unused\n" + leaf_line(3) +
             "4  0 0 0  1.5 0 0  1.5 2 0  0 2 -0.125\n0\n1\no 0 4 0 1 2 3\n0\n");
        load("1\n#Second\n" + leaf_line(4) + "3  0 0 9  1 0 9  0 1 9\n0\n1\np 0 3 2 1 0\n3\n" +
                 "#Bulb\n1 2 3  9 9 9 D 5 50 R P 1\n#Sun\n0 9 0  255 0 0  1 1 1  0 0 D 1 2 N\n" +
                 "#Spot\n0 9 0  1 2 3  4 5 6  30 0.25 Z P 0.5\n",
             "second.db");
    }

    /// All that a database keeps, as text.
    static std::string scene_text() {
        // Faces are spelled out by vertex position and not by index, so a save may renumber the
        // points without changing this text.
        std::string text;
        for (const Material& material : material_table())
            text += text_format("%s %s %x %g %g\n%s", material.name, material.shader_file, material.flags,
                                material.smooth_cos, material.tex_scale, tree_text(material.tree.get()));
        for (int index = 0; index < face_total(); ++index) {
            const Triangle face = face_store()[index];
            text += text_format("\n%d %d", face.material, face.tri_flags);
            for (const int vertex : face.vtx)
                for (const int axis : {0, 1, 2})
                    text += text_format(" %g", vertex_store()[vertex].pos[axis]);
        }
        return text;
    }

    // Emptying the scene first means that whatever is found afterwards came from the file. The
    // merged scene goes under the first database's name, so second.db is not reopened.
    static void save_and_reopen() {
        ASSERT_TRUE(db_write_file(db_whole_scene));
        scene_empty();
        ASSERT_TRUE(db_load("scene.db"));
    }
};

TEST_F(DbWriter, TheWholeSceneComesBackFromOneFile) {
    const std::string before = scene_text();
    const std::vector<Light> lights_before(lights().begin(), lights().end());
    save_and_reopen();
    EXPECT_EQ(scene_text(), before);
    EXPECT_THAT(lights(), testing::ElementsAreArray(lights_before));

    // Saving what was just reopened must give the same bytes, so repeated saves do not drift.
    const std::string first_save = read_file("scene.db");
    save_and_reopen();
    EXPECT_EQ(read_file("scene.db"), first_save);
    EXPECT_TRUE(errors.empty()) << errors.text();
}

TEST_F(DbWriter, OneDatabaseIsNumberedFromZero) {
    ASSERT_TRUE(db_write_file(1));
    const std::string text = read_file("second.db"), separator = std::string(56, '#') + '\n';
    EXPECT_THAT(text,
                HasSubstr(separator + "# Materials :\n1\n##-P 64 -1.000000 1.000000\n##-S \"\"\n#\"Second\"\ne "));
    EXPECT_THAT(text, HasSubstr("# Points :\n3\n0.000000\t0.000000\t9.000000\n"));
    EXPECT_THAT(text, HasSubstr("# Lines :\n0\n" + separator + "# Polygons :\n1\np\t0\t3\t2  1  0\n" + separator));
    EXPECT_THAT(text, testing::EndsWith("#Spot\n0.000000  9.000000  0.000000      1  2  3      4.000000  5.000000  "
                                        "6.000000       30.0  0.250000      D   0.0    0.0  R    P 0.500000  \n"));
    // Face 2 is the second file's triangle, while material 0 belongs to the first file.
    face_store()[2].material = 0;
    EXPECT_FALSE(db_write_file(1)) << "the face's material is not in that file";
}

TEST_F(DbWriter, AwkwardValuesReopenAsTheyLook) {
    // Left as they are, the quote would end the name early and the line break would push its rest
    // onto the next line.
    material_at(0).name = "6\" oak\nboards";
    // A material without a tree comes back with a single leaf.
    material_at(1).tree.reset();
    lights()[0].name = "\"Big\"\r1 2 3";
    lights()[0].flags &= ~LIGHT_FALLOFF;
    lights()[2].cone_angle = 0;
    save_and_reopen();
    EXPECT_EQ(material_at(0).name, "6' oak boards");
    EXPECT_EQ(tree_shape(material_at(1).tree.get()), "e");
    EXPECT_EQ(lights()[0].name, "'Big' 1 2 3");
    EXPECT_FALSE(lights()[0].flags & LIGHT_FALLOFF);
    EXPECT_EQ(lights()[2].kind, LightKind::spot);
}

TEST_F(DbWriter, NoFailureTouchesTheOldFile) {
    // Each point takes a line of 36 bytes, about 360,000 in all, so the save needs several writes
    // and a later one can fail too.
    for (int count = 0; count < 10'000; ++count)
        vertex_add({1000, 2000, 3000});
    const std::string old_text = read_file("scene.db");
    // Comparing the listing also catches a temporary file left behind.
    const std::vector<std::string> old_files = list_files();
    const auto expect_untouched = [&] {
        EXPECT_EQ(read_file("scene.db"), old_text);
        EXPECT_EQ(list_files(), old_files);
    };
    using enum FileOperation;
    for (const FileOperation operation : {create, write, close, rename}) {
        // Fails the first use of the operation, then the second, until a save finishes before the
        // fault strikes. That save replaces the file, so the old text is put back for the next
        // operation.
        for (int nth = 1;; ++nth) {
            const FileFault fault(operation, nth);
            const bool written = db_write_file(db_whole_scene);
            ASSERT_NE(written, fault.struck());
            if (written) {
                // Proves that the loop did fail something: an operation that the save does not use
                // would succeed at nth 1.
                EXPECT_GT(nth, operation == write ? 2 : 1);
                write_file("scene.db", old_text);
                break;
            }
            expect_untouched();
        }
    }

    // From here each cause of failure is undone before the next is set, so that one cannot hide
    // behind another.
    databases()[0].folder += "/gone";
    EXPECT_FALSE(db_write_file(db_whole_scene));
    databases()[0].folder = folder.path();
    const int vertex_count = vertex_store().size();
    vertex_store().set_size(DB_COUNT_MAX + 1);
    EXPECT_FALSE(db_write_file(db_whole_scene));
    vertex_store().set_size(vertex_count);
    tex_find("a.tga")->folder = "a\"b";
    EXPECT_FALSE(db_write_file(db_whole_scene));
    expect_untouched();
}

TEST_F(DbWriter, AFreeNameIsTheFirstThatNoFileHas) {
    write_file("ZZ00.ash", "");
    write_file("ZZ01.ash", "");
    EXPECT_EQ(scene_free_file_name("ZZ0%d.ash"), "ZZ02.ash");
    // Asking does not create the file, so the same name is given again.
    EXPECT_EQ(scene_free_file_name("ZZ0%d.ash"), "ZZ02.ash");
    EXPECT_EQ(scene_free_file_name("gone/%d.ash"), std::nullopt);
    EXPECT_THAT(errors.numbers(), ElementsAre(Error::file_not_created));
}

} // namespace
