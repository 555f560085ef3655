/*
 * Checks how folders are searched and entered and how the configuration is stored, by building
 * small trees inside a temporary folder and asking which folder becomes current. The folder calls
 * work on state shared by the whole process, so the order of steps within a test matters: a search
 * or a change of folder decides what the next relative name means. Errors that are reported land
 * in a capture that the tests compare by number, while fatal ones are caught and compared by text.
 * The last test stands outside the fixture and checks the sweeping of folders left behind by a
 * dead process.
 */
#include "foundation/folders.h"

#include "foundation/file.h"
#include "foundation/files/config.h"
#include "foundation/files/file_types.h"
#include "foundation/message_ids.h"
#include "support/foundation/error_capture.h"
#include "support/foundation/test_folder.h"

#include <gmock/gmock.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using testing::ElementsAre;

namespace {

class Folders : public testing::Test {
protected:
    std::vector<std::string> walked(Walk walk) {
        std::vector<std::string> names;
        // The walk hands out full paths even when started at ".", so the fixture's path and one
        // separator are cut off to leave names relative to the test folder.
        folder_walk(
            ".", [&](const std::string& path) { names.push_back(path.substr(folder.path().size() + 1)); }, walk);
        return names;
    }

    /// Installs a configuration the way a maintainer would.
    void configure(std::string_view plain) {
        // The import takes its text from zket.txt and the reading comes after it. The ASSERT
        // leaves this helper alone, not the test that called it, so a failed import skips the
        // reading but the caller goes on.
        write_file("zket.txt", plain);
        ASSERT_TRUE(cfg_import());
        cfg_read();
    }

    TestFolder folder;
    ErrorCapture errors;
};

TEST_F(Folders, AWalkIsSortedSkipsHiddenEntriesAndSurvivesLoops) {
    // One name for each rule: plain files, a file in a subfolder, a hidden file and a hidden
    // folder with a file in it.
    for (const char* name : {"c", "B.opt", "a/inner", ".hidden", ".git/file"})
        write_file(name, "");
    // The target is relative to the link's own folder, so a/loop leads back to the top of the
    // tree. A walk that followed it without a check would go a/loop/a/loop and on.
    std::filesystem::create_directory_symlink("..", "a/loop");
    EXPECT_THAT(walked(Walk::flat), ElementsAre("B.opt", "c"));
    // The order ignores case: by byte value "B.opt" would come before "a/inner".
    EXPECT_THAT(walked(Walk::recursive), ElementsAre("a/inner", "B.opt", "c"));
}

TEST_F(Folders, TheLastMarkerInTheTreeWins) {
    // Two configuration markers lie at different depths and in different letter case. The walk
    // meets a/ before b/, so b/deep is the last one and becomes the resource folder.
    for (const char* name : {"a/cfg.zkt", "b/deep/CFG.ZKT", "lib/-shaders.lst"})
        write_file(name, "");
    EXPECT_TRUE(folder_go(FolderKind::shaders));
    EXPECT_EQ(folder_current(), folder.path("lib"));
    EXPECT_EQ(folder_get(FolderKind::resource).path, folder.path("b/deep"));

    // The names are relative to lib, which folder_go has just made current. The && lets
    // folder_resource run only after the search has accepted its folder.
    EXPECT_TRUE(folder_find_resource("../a") && folder_resource());
    EXPECT_EQ(folder_current(), folder.path("a"));
    // The folder lib exists but holds no configuration marker. The search still succeeds, and
    // entering the resource folder then leads to the test folder itself.
    EXPECT_TRUE(folder_find_resource("../lib") && folder_resource());
    EXPECT_EQ(folder_current(), folder.path()) << "no marker there";
    EXPECT_FALSE(folder_find_resource("missing"));
    EXPECT_FALSE(folder_go(FolderKind{7}));
}

TEST_F(Folders, FindTriesEachFolderInTurnAndStaysThere) {
    write_file("resource/cfg.zkt", "");
    // The order of the search, where the empty string stands for the test folder itself. Each copy
    // holds the name of its place, so its contents tell which one was found.
    const char* const order[] = {"current/", "resource/", "", "document/", "shaders/"};
    for (const std::string place : order)
        write_file(place + "wanted", place);
    folder_set_document({"document"});
    ASSERT_TRUE(folder_set_shaders({"shaders"}));
    for (const char* place : order) {
        // The previous round left the current folder wherever the file was found, so each round
        // has to start from "current" again.
        folder_change(folder.path("current"));
        ASSERT_TRUE(file_find("wanted"));
        EXPECT_EQ(read_file("wanted"), place);
        // The plain name works because file_find stays in the folder of its find. Removing that
        // copy makes the next round fall through to the next place: first current/, then
        // resource/, and so on.
        file_remove("wanted");
    }
    EXPECT_FALSE(file_find("wanted"));
}

TEST_F(Folders, FoldersThatVanishAreReported) {
    // The marker makes "gone" the resource folder as well, so one removal takes away all three
    // kinds.
    write_file("gone/cfg.zkt", "");
    folder_set_document({"gone"});
    folder_set_shaders({"gone"});
    std::filesystem::remove_all("gone");
    // Starting from the root shows that a failed entry into the document folder falls back to the
    // test folder instead of staying put.
    folder_change("/");
    EXPECT_FALSE(folder_document());
    EXPECT_EQ(folder_current(), folder.path());
    EXPECT_FALSE(folder_shaders());
    EXPECT_THAT(errors.numbers(), ElementsAre(Error::folder_not_entered, Error::shaders_folder_not_entered));
    EXPECT_EQ(fatal_error_of(folder_resource).text, resource_missing_text);

    // Nothing more is reported here: the count stays at the two errors listed above.
    EXPECT_FALSE(folder_set_shaders({"gone"}));
    EXPECT_FALSE(folder_shaders()) << "nothing found, and the question is cancelled";
    EXPECT_EQ(errors.numbers().size(), 2u);
}

TEST_F(Folders, TheConfigurationGivesNamesAndTypes) {
    EXPECT_EQ(fatal_error_of(cfg_read).text, resource_missing_text);

    // The plain text mixes what the reader must bear: a quoted value with a note after it, a
    // repeated header of which the first wins, a percent sign that must not act as a format, and a
    // last line without an end.
    const std::string plain = "header \"A line\" # note\r\nlater header x\r\nbase_name 100%s\r\nscene_types OPT db";
    configure(plain);
    EXPECT_EQ(cfg_header(), "A line");
    EXPECT_EQ(path_mes(3), "100%s3.mes");
    EXPECT_TRUE(file_is_scene("scene.DB") && file_is_openable("a.opt"));
    // A type has to match whole and at the end of the name after a dot: ".b" is just part of "db",
    // the second name goes on after ".db", and the third has no dot.
    EXPECT_FALSE(file_is_scene("x.b") || file_is_scene("release.db\\readme") || file_is_scene("db"));
    EXPECT_THAT(read_file("cfg.zkt"), testing::Not(testing::HasSubstr("header")));
    // With the plain file gone, the export can take its text only from the stored configuration,
    // and it has to come back byte for byte.
    file_remove("zket.txt");
    EXPECT_TRUE(cfg_export());
    EXPECT_EQ(read_file("zket.txt"), plain);

    // A configuration without entries must clear what the earlier one set, so the header, the base
    // name and the scene types all go back to their defaults.
    configure("# An older one.");
    EXPECT_EQ(cfg_header(), "");
    EXPECT_EQ(path_prf(), "Lumivex.prf");
    EXPECT_FALSE(file_is_scene("a.opt"));
}

TEST_F(Folders, TheShippedConfigurationIsReadable) {
    folder_init(source_path("resources"));
    cfg_read();
    EXPECT_THAT(cfg_header(), testing::StartsWith("Lumivex"));
    EXPECT_TRUE(file_is_scene("house.opt") && file_exists(path_mes(0)));
}

} // namespace

/// A run that was killed leaves its test folders whole; the next run keeps only their screenshots.
TEST(TestFolders, TheNextRunEmptiesWhatAKilledOneLeftButItsPictures) {
    namespace fs = std::filesystem;
    // The child ends at once, which yields a process number that belonged to a real process and is
    // now free. It uses _exit so that the copied test program runs no exit handlers.
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    ASSERT_GT(gone, 0);
    // Until it is waited for, an ended child still counts as an existing process.
    waitpid(gone, nullptr, 0);
    const fs::path temp = fs::canonical(fs::temp_directory_path());
    const auto left = [&](int number) {
        std::array<char, 32> name{};
        // Process 1234 and number 2 give "lumivex-test-0001234-002", which is 24 characters and
        // fits the array.
        std::snprintf(name.data(), name.size(), "lumivex-test-%07d-%03d", static_cast<int>(gone), number);
        return temp / name.data();
    };
    // Three states of a left folder: a picture beside other data, data alone, and nothing at all.
    // Only the first has a reason to survive.
    write_file((left(0) / "shot.png").string(), "picture");
    write_file((left(0) / "data").string(), "scene");
    write_file((left(1) / "data").string(), "scene");
    fs::create_directories(left(2));
    const std::string ours = (temp / "lumivex-test-keep").string();
    write_file(ours + "/data", "not a test's");

    test_folders_sweep();
    EXPECT_EQ(list_files(left(0).string()), std::vector<std::string>{"shot.png"});
    EXPECT_FALSE(fs::exists(left(1)));
    EXPECT_FALSE(fs::exists(left(2)));
    EXPECT_TRUE(fs::exists(ours + "/data")) << "a name that is no test folder's";
    // The sweep spares these two folders, so the test has to remove them itself.
    fs::remove_all(left(0));
    fs::remove_all(ours);
}
