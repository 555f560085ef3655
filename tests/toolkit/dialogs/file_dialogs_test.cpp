// What the program asks of the user through the file dialogs.
#include "foundation/message_ids.h"
#include "platform/testing.h"
#include "support/foundation/error_capture.h"
#include "support/foundation/test_folder.h"
#include "toolkit/dialogs/file_dialogs.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the platform while a test runs: each file request is kept in `asked`, and `answer`
// is what the user replies. An answer serves one dialog; with none set the dialog counts as
// cancelled, which still leaves its request in `asked` to be examined.
class ScriptedUser : public testing::Test, platform::Script {
protected:
    void SetUp() override {
        platform::set_script(this);
        // Lets a folder search that fails put its question through the file dialogs; the shaders
        // test at the end depends on it.
        folder_questions_install(&file_dialog_questions());
    }
    void TearDown() override {
        // Both registrations are undone because the script pointer refers to this fixture, which
        // is destroyed after each test.
        folder_questions_install(nullptr);
        platform::set_script(nullptr);
    }

    TestFolder folder;
    std::int64_t now = 0;
    std::optional<std::string> answer;
    platform::FileRequest asked;

private:
    std::int64_t clock_ms() override { return now; }
    // Time passes only by waiting, so code that polls until a deadline gets there without a real
    // delay.
    void wait(int milliseconds) override { now += milliseconds; }
    std::optional<std::string> choose_file(const platform::FileRequest& request) override {
        asked = request;
        // The exchange empties `answer`, so a choice cannot leak into the next dialog.
        return std::exchange(answer, std::nullopt);
    }

    void polled() override {}
    void beep(platform::Sound) override {}
    void message_box(std::string_view, std::string_view) override {}
    std::optional<std::string> choose_printer() override { return std::nullopt; }
    void printed(const platform::Surface&, const Rect&, Size) override {}
};

TEST_F(ScriptedUser, DialogsStartAtTheLastChoiceAndImagesHaveTheirOwn) {
    file_dialog_start_in("/start");
    answer = "/plans/house.dxf";
    const auto chosen = file_dialog_open("Import", OpenType::dxf);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->name, "house.dxf");
    EXPECT_EQ(chosen->folder.path, "/plans");
    EXPECT_EQ(asked.filters.at(0).patterns, "*.dxf");

    // No answer is left, so this dialog is cancelled, yet it shows where it would have started.
    EXPECT_FALSE(file_dialog_image("Image"));
    EXPECT_EQ(asked.start, "/plans") << "at first where scenes are chosen";
    answer = "/pictures/sign.tga";
    EXPECT_TRUE(file_dialog_image("Image"));
    EXPECT_FALSE(file_dialog_image("Image"));
    EXPECT_EQ(asked.start, "/pictures/sign.tga");
    EXPECT_FALSE(file_dialog_save("Save"));
    EXPECT_EQ(asked.start, "/plans/house.dxf");
    // Only the file name is exchanged: the last choice /plans/house.dxf with room.db gives
    // /plans/room.db.
    EXPECT_FALSE(file_dialog_save("Save", "room.db"));
    EXPECT_EQ(asked.start, "/plans/room.db") << "a proposed name replaces the last one";
    file_dialog_start_in("/start");
    EXPECT_FALSE(file_dialog_save("Save", "room.db"));
    EXPECT_EQ(asked.start, "/start/room.db");
    EXPECT_FALSE(file_dialog_image("Image"));
    EXPECT_EQ(asked.start, "/start") << "a new start forgets the images too";

    file_dialog_scene_opened("/dropped");
    EXPECT_FALSE(file_dialog_open("Import", OpenType::dxf));
    EXPECT_EQ(asked.start, "/dropped");
    // No movie folder has been chosen here, so this dialog follows the scenes' place.
    EXPECT_FALSE(file_dialog_folder("Folder", FolderPurpose::movie));
    EXPECT_EQ(asked.start, "/dropped");
}

TEST_F(ScriptedUser, AFolderIsChosenItselfOrByAFileInIt) {
    write_file("plans/house.dxf", "");
    // The answer is once a file in the folder and once the folder itself; both must give the same
    // folder.
    for (const std::string& given : {folder.path("plans/house.dxf"), folder.path("plans")}) {
        answer = given;
        const std::optional<Folder> chosen = file_dialog_folder("Choose the folder of plans", FolderPurpose::scene);
        ASSERT_TRUE(chosen) << given;
        EXPECT_EQ(chosen->path, folder.path("plans")) << given;
        EXPECT_EQ(asked.choice, platform::FileChoice::folder);
        EXPECT_EQ(asked.title, "Choose the folder of plans");
        EXPECT_TRUE(asked.filters.empty());
    }
    EXPECT_FALSE(file_dialog_folder("Again", FolderPurpose::scene));
    EXPECT_EQ(asked.start, folder.path("plans")) << "the next dialog starts in the folder chosen";
}

TEST_F(ScriptedUser, EachPurposeOfAFolderStartsWhereItsLastChoiceWasMade) {
    file_dialog_start_in("/start");
    // Returns where the dialog started, which is settled before `given` is returned; a choice
    // therefore shows only in the next call for the same purpose.
    const auto choose = [&](FolderPurpose purpose, std::optional<std::string> given, std::string_view start = {}) {
        answer = std::move(given);
        file_dialog_folder("Folder", purpose, start);
        return asked.start;
    };
    EXPECT_EQ(choose(FolderPurpose::movie, "/films"), "/start") << "at first where scenes are chosen";
    EXPECT_EQ(choose(FolderPurpose::slide_show, "/shows"), "/start");
    EXPECT_EQ(choose(FolderPurpose::render_batch, "/night"), "/start");
    EXPECT_EQ(choose(FolderPurpose::movie, std::nullopt), "/films");
    EXPECT_EQ(choose(FolderPurpose::slide_show, std::nullopt), "/shows");
    EXPECT_EQ(choose(FolderPurpose::render_batch, std::nullopt), "/night");
    EXPECT_EQ(choose(FolderPurpose::shader_library, std::nullopt, "/library"), "/library") << "the caller's place";
    // Three folders have been chosen by now, but the place for scenes is still /start.
    EXPECT_FALSE(file_dialog_open("Open", OpenType::options));
    EXPECT_EQ(asked.start, "/start") << "none of them moves Open";
    EXPECT_FALSE(file_dialog_image("Image", "/library"));
    EXPECT_EQ(asked.start, "/library");
}

TEST_F(ScriptedUser, IsAskedForAShadersFolderThatTheSearchDoesNotFind) {
    write_file("library/any.ash", "");
    answer = folder.path("missing/any.ash");
    // An answer in a folder that does not exist ends in a fatal error.
    EXPECT_EQ(fatal_error_of(folder_shaders).number, Error::folder_not_entered);
    answer = folder.path("library/any.ash");
    EXPECT_TRUE(folder_shaders());
    // The folder of the chosen file has become the current one.
    EXPECT_EQ(folder_current(), folder.path("library"));
}

} // namespace
