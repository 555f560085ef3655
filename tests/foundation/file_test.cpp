/*
 * Checks reading, writing, saving and copying of files, and the handling of their paths. Long
 * random work on a File is compared with a string that undergoes the same steps. Saves through
 * SafeFile are made to fail at one operation after another, and the old file must survive until
 * commit succeeds. The other tests cover links, permissions, and names whose case or separators
 * differ from those on disk.
 */
#include "foundation/file.h"

#include "foundation/files/path.h"
#include "foundation/folders.h"
#include "support/foundation/faults.h"
#include "support/foundation/test_folder.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <random>
#include <sys/stat.h>

using testing::ElementsAre;

namespace {

class Files : public testing::Test {
protected:
    TestFolder folder;
};

TEST_F(Files, MixedReadsWritesAndSeeksAgreeWithAString) {
    // The fixed seed repeats the same steps in every run.
    std::mt19937 random(1);
    std::string model;
    std::size_t position = 0;
    File file = File::create("data");
    for (int step = 0; step < 3000; ++step) {
        // Mostly up to 300 bytes, but about one block in twenty may reach 100,000, so both small
        // and large transfers get mixed.
        std::string block(1 + random() % (random() % 20 ? 300 : 100000), '\0');
        switch (random() % 4) {
        case 0:
            for (std::size_t index = 0; index < block.size(); ++index)
                block[index] = static_cast<char>(step + index);
            ASSERT_TRUE(file.write(block));
            // After a seek beyond the end this fills the gap with zeros, as the file must.
            model.resize(std::max(model.size(), position + block.size()));
            model.replace(position, block.size(), block);
            position += block.size();
            break;
        case 1:
            block.resize(file.read_some(block.data(), block.size()));
            // The position may lie beyond the end, where compare would throw; the read must then
            // have returned 0 bytes.
            ASSERT_TRUE(model.compare(std::min(position, model.size()), block.size(), block) == 0);
            position += block.size();
            break;
        // The mask keeps a byte of 0xFF at 255, distinct from the -1 that marks the end.
        case 2: ASSERT_EQ(file.get(), position < model.size() ? model[position++] & 0xFF : -1); break;
        default: ASSERT_TRUE(file.seek(position = random() % (model.size() + 50)));
        }
        ASSERT_EQ(file.tell(), std::int64_t(position));
        ASSERT_EQ(file.size(), std::ssize(model));
    }
    EXPECT_TRUE(file.close());
    EXPECT_TRUE(read_file("data") == model);
}

TEST_F(Files, FailuresStick) {
    write_file("short", "ab");
    File file = File::open("short");
    char bytes[] = "xxxx";
    EXPECT_FALSE(file.read(bytes, 4));
    // What the file could not supply is zeroed; the fifth element is the literal's own terminator.
    EXPECT_THAT(bytes, ElementsAre('a', 'b', 0, 0, 0));
    // Going back does not clear the failure, so close still reports it.
    file.seek(0);
    EXPECT_FALSE(file.close());

    // Opening a pipe normally waits for a writer, so without a refusal the test would hang here.
    mkfifo("pipe", 0600);
    for (const char* name : {"missing", "", ".", "pipe"}) {
        File unopened = File::open(name);
        EXPECT_FALSE(unopened || unopened.get() >= 0 || unopened.put(1) || unopened.close()) << name;
    }
}

TEST_F(Files, ASaveThatFailsAnywhereLeavesTheOldFileAlone) {
    const std::string part(50000, 'n');
    for (const auto operation :
         {FileOperation::create, FileOperation::write, FileOperation::close, FileOperation::rename}) {
        // Moves the fault one operation further each time; the first save that succeeds ends the
        // loop, and must not be the very first attempt.
        for (int nth = 1;; ++nth) {
            write_file("scene", "old");
            write_file("backup", "older");
            const FileFault fault(operation, nth);
            const bool saved = [&] {
                SafeFile file("scene");
                for (int count = 0; count < 3; ++count)
                    file.write(part);
                return file.commit("backup");
            }();
            ASSERT_NE(saved, fault.struck());
            // No temporary file may remain, whether the save succeeded or not.
            ASSERT_THAT(list_files(), ElementsAre("backup", "scene"));
            ASSERT_TRUE(read_file("scene") == (saved ? part + part + part : "old"));
            if (saved) {
                EXPECT_GT(nth, 1);
                EXPECT_EQ(read_file("backup"), "old");
                break;
            }
        }
    }
}

TEST_F(Files, ASaveFollowsLinksKeepsPermissionsAndSparesItsNeighbours) {
    namespace fs = std::filesystem;
    write_file("real/scene", "old");
    // Looks like a temporary file but belongs to someone else, so the save must pick another name.
    write_file("real/lmx0.tmp", "not ours");
    fs::permissions("real/scene", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("real/scene", "link");
    SafeFile file("link");
    file.print("%d %s", 1, "new");
    // The commit has to find its target although the current folder changed after the file was
    // opened by a relative name.
    folder_change("/");
    ASSERT_TRUE(file.commit());
    folder_program();
    EXPECT_EQ(read_file("real/scene"), "1 new");
    EXPECT_EQ(read_file("real/lmx0.tmp"), "not ours");
    EXPECT_EQ(fs::status("real/scene").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(SafeFile("real"));
}

TEST_F(Files, NamesFromOtherSystemsAreFound) {
    write_file("Maps/Brick.tga", "mixed");
    write_file("Maps/brick.tga", "lower");
    // An exact spelling wins over one that differs in case. Below, neither file matches exactly
    // and Brick.tga is taken.
    EXPECT_EQ(file_read_all("MAPS\\brick.tga"), "lower");
    EXPECT_EQ(file_read_all(folder.path("maps\\..\\maps\\BRICK.TGA")), "mixed");
    // Parts that exist take their spelling from the disk; the rest keep the one given.
    EXPECT_EQ(file_resolve("maps\\New\\x"), "Maps/New/x");
    // The new name differs only in case, so it must not be resolved back to the existing folder.
    EXPECT_TRUE(file_rename("maps", "MAPS"));
    EXPECT_THAT(list_files(), ElementsAre("MAPS"));
}

TEST_F(Files, ACopyIsExactEvenOntoItself) {
    write_file("source", "short");
    write_file("target", "something longer");
    EXPECT_TRUE(file_copy("source", "target"));
    // Both names mean one file; emptying the target before reading would lose its contents.
    EXPECT_TRUE(file_copy("target", "./TARGET"));
    EXPECT_FALSE(file_copy("missing", "target"));
    // A read that fails midway must leave the target as it was.
    const FileFault fault(FileOperation::read);
    EXPECT_FALSE(file_copy("source", "target"));
    EXPECT_EQ(read_file("target"), "short");
}

TEST(Path, Parts) {
    const struct {
        const char *path, *folder, *name, *extension, *as_db;
    } cases[] = {
        {"scene.opt", "", "scene.opt", ".opt", "scene.db"},
        {"a.b/name", "a.b", "name", "", "a.b/name.db"},
        {"a\\b\\c.d.E", "a\\b", "c.d.E", ".E", "a\\b\\c.d.db"},
        {"/top", "/", "top", "", "/top.db"},
    };
    for (const auto& example : cases) {
        EXPECT_EQ(path_folder(example.path), example.folder);
        EXPECT_EQ(path_name(example.path), example.name);
        EXPECT_EQ(path_extension(example.path), example.extension);
        // Only a dot in the last part starts an extension, so a.b/name gains one instead of losing
        // its folder's.
        EXPECT_EQ(path_replace_ext(example.path, ".db"), example.as_db);
    }
    EXPECT_EQ(path_join("a/", "b"), "a/b");
    // An absolute second part replaces the first.
    EXPECT_EQ(path_join("a", "/b"), "/b");
}

} // namespace
