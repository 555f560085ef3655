// Drawings that other programs wrote, against the table that comes with them.
#include "fixture.h"
#include "foundation/file.h"
#include "foundation/message_ids.h"

#include <sstream>

namespace {

// The six numbers run min x, y, z, then max x, y, z. Both corners may miss by a hundredth of the
// expected box's diagonal, so a box of 3 by 4 by 0 allows 0.05.
void expect_box(const std::string& numbers) {
    Box expected;
    auto& [min, max] = expected;
    std::istringstream(numbers) >> min.x >> min.y >> min.z >> max.x >> max.y >> max.z;
    const Box found = Surface::of_scene().box;
    EXPECT_THAT(found.min, vec_near(min, length(expected.size()) / 100));
    EXPECT_THAT(found.max, vec_near(max, length(expected.size()) / 100));
}

using DxfCorpus = ImportTest;

/// Taken before a fixture changes the current folder.
const std::string corpus = path_absolute(corpus_path());

TEST_F(DxfCorpus, EveryFileGivesWhatItsRowSays) {
    if (!file_exists(corpus + "/dxf.tsv"))
        GTEST_SKIP() << corpus_absent(corpus);
    std::istringstream table(read_file(corpus + "/dxf.tsv"));
    std::string line;
    // The first line is read and dropped, so the rows start at the second.
    std::getline(table, line);
    while (std::getline(table, line)) {
        std::istringstream row(line);
        std::string name, expect, triangles, box;
        // A row that ends early leaves its remaining fields empty.
        for (std::string* field : {&name, &expect, &triangles, &box})
            std::getline(row, *field, '\t');
        if (name.empty())
            continue;
        SCOPED_TRACE(name);
        const bool imported = import_drawing(read_file(corpus + "/dxf/" + name));
        if (expect == "binary") {
            EXPECT_FALSE(imported);
            EXPECT_THAT(errors.numbers(), testing::ElementsAre(Error::dxf_binary));
        } else if (expect == "survive") {
            // Either outcome will do here, but a refusal has to come with an error.
            EXPECT_TRUE(imported || !errors.empty());
        } else {
            EXPECT_TRUE(imported) << errors.text();
            EXPECT_GT(face_store().size(), 0);
        }
        if (expect == "model")
            expect_box(box);
        // The reach is 1 at the frame's edge and infinite for a point behind the eye, so both fail
        // the check below.
        if (imported && face_store().size() > 0) {
            EXPECT_LT(first_view_reach(), 1) << "the first view shows all of it";
        }
    }
}

} // namespace
