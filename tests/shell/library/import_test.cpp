/*
 * Imports shaders from a folder into app/shaders and checks which files arrive, what the catalogue
 * then lists, and what clashes, failures and Esc do. The foreign files are laid out through
 * AppSetup before the program starts. Where no foreign catalogue is merged, shaders new to the
 * library end up in one added category, index 3.
 */
#include "shell/library/library_app.h"

#include "foundation/file.h"
#include "foundation/message_ids.h"
#include "scene/shader/custom_picker.h"
#include "toolkit/interface/windows.h"
#include "toolkit/menu/menus.h"

#include <filesystem>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

AppSetup with_collection(std::initializer_list<const char*> names) {
    AppSetup setup = library_setup();
    // Each file gets shader text, even a .tga or .cpk. The colour differs from the library's
    // greens, so an overwritten a.ash would be noticed.
    for (const char* name : names)
        setup.files[std::string("collection/") + name] = paint_shader({1, 2, 3});
    return setup;
}

void import_from(App& app, std::string_view folder, Command command = Command::import_shaders) {
    // The answer has to be waiting before the command opens the dialogue. No test puts a file
    // called any into the collection: the folder part is what counts.
    app.answer_file_dialog(app.path(folder) + "/any");
    app.command(command);
}

TEST(ShaderImport, CopiesNewShadersWithTheirPartsOnce) {
    LibraryApp app(with_collection({"a.ash", "stone.ash", "stone.cpk", "stone.prw", "stone0.tga", "stone1.tga",
                                    "stone3.tga", "deeper/5%d.ash", "deeper/5%d0.tga"}));
    // Numbered images are taken up to the first gap: 0 and 1 arrive, 3 stays behind because there
    // is no 2. Names with %d must come through unchanged, so they may not be used as a format.
    import_from(app, "collection");
    for (const char* name : {"stone.ash", "stone.cpk", "stone0.tga", "stone1.tga", "5%d.ash", "5%d0.tga"})
        EXPECT_TRUE(app.has_file(name)) << name;
    EXPECT_FALSE(app.has_file("stone3.tga") || app.has_file("stone.prw"));
    EXPECT_NE(read_file(app.path("app/shaders/a.ash")), paint_shader({1, 2, 3}));
    EXPECT_TRUE(itf_window(browser) && command_is_enabled(Command::shader_browser));

    // stone.ash is there already, so the second run passes over it together with its parts and
    // adds no second category.
    file_remove(app.path("app/shaders/stone0.tga"));
    import_from(app, "collection");
    EXPECT_FALSE(app.has_file("stone0.tga"));
    EXPECT_EQ(category_names(), "Paints Many Pictures New category");
    EXPECT_EQ(shader_names(3), "5%d.ash stone.ash");
}

TEST(ShaderImport, TheShippedLibraryArrivesWithWorkingPickers) {
    LibraryApp app;
    app.answer_file_dialog(source_path("shaders/any"));
    app.command(Command::import_shaders);
    EXPECT_THAT(category_names(), testing::HasSubstr("Wood"));
    EXPECT_TRUE(custom_picker_read("paintchart.ash"));
    EXPECT_TRUE(custom_picker_read("parquet.ash")) << "it has a background picture";
}

TEST(ShaderImport, MergesAForeignCatalogueByLanguage) {
    AppSetup setup = with_collection({"oak.ash"});
    setup.language = 1;
    setup.files["app/shaders/-shaders.lst"] = "0\n> Paints\na.ash A\n";
    setup.files["collection/-shaders.lst"] = "3 0\n> Holz Wood\noak.ash Eiche Oak\n";
    LibraryApp app(setup);
    import_from(app, "collection", Command::import_shaders_with_language);
    // Names are matched by language number, not by position: the row "Eiche Oak" under "3 0"
    // becomes Oak, Eiche under 0, 3. Language 1 is in neither list and gets an empty column of its
    // own.
    EXPECT_THAT(catalogue().language_ids, ElementsAre(0, 3, 1));
    EXPECT_EQ(catalogue().current_column, 2);
    EXPECT_EQ(catalogue().categories.at(0).items.at(0).names, (ColumnNames{"A", "", ""}));
    EXPECT_EQ(catalogue().categories.at(1).items.at(0).names, (ColumnNames{"Oak", "Eiche", ""}));
}

TEST(ShaderImport, FromTheLibraryItselfHarmsNothing) {
    AppSetup setup = library_setup();
    setup.files["app/shaders/stray.ash"] = paint_shader({1, 2, 3});
    LibraryApp app(setup);
    // Source and destination are the same file here, and a plain copy onto itself could empty it.
    // stray.ash still gets listed, since it was on disk but not in the catalogue.
    import_from(app, "app/shaders");
    EXPECT_EQ(read_file(app.path("app/shaders/stray.ash")), paint_shader({1, 2, 3}));
    EXPECT_EQ(category_names(), "Paints Many Pictures New category");
}

TEST(ShaderImport, AFailedCopyIsReportedAndNotCounted) {
    LibraryApp app(with_collection({"oak.ash"}));
    // A folder of the same name makes the copy fail.
    std::filesystem::create_directory(app.path("app/shaders/oak.ash"));
    import_from(app, "collection");
    EXPECT_THAT(app.take_errors(), ElementsAre(Error::file_not_created));
    EXPECT_EQ(category_names(), "Paints Many Pictures");
}

TEST(ShaderImport, EscStopsItAndKeepsWhatWasCopied) {
    AppSetup setup = library_setup();
    for (int number = 10; number < 50; ++number)
        setup.files[text_format("collection/s%d.ash", number)] = paint_shader({});
    LibraryApp app(setup);
    // The import must still be running when import_from returns, so that Esc meets it halfway. The
    // usual settling comes back before the key is typed.
    app.settle_within(0);
    import_from(app, "collection");
    ASSERT_TRUE(app.run_until([&] { return app.has_file("s12.ash"); }));
    EXPECT_FALSE(command_is_enabled(Command::new_scene));
    app.settle_within(std::nullopt);
    app.type("\x1b");
    EXPECT_FALSE(app.has_file("s49.ash"));
    EXPECT_THAT(shader_names(3), testing::StartsWith("s10.ash s11.ash s12.ash"));
}

} // namespace
