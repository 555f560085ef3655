/*
 * Damages one spot in an otherwise readable file, reads it, and checks that the first report
 * carries the right error, file and line. Databases, option files and shader files share one table
 * of cases and one loop. The expected line is not written down but counted from the text itself,
 * so a case can be changed without renumbering. Each case names its own file, which also labels
 * its failures.
 */
#include "foundation/files/file_types.h"
#include "foundation/folders.h"
#include "foundation/message_ids.h"
#include "scene/files/db_reader.h"
#include "scene/files/option_reader.h"
#include "scene/shader/shader_file.h"
#include "support/scene/model_test.h"
#include "support/scene/shader_text.h"

#include <algorithm>

namespace {

using namespace std::string_literals;

enum class Reader { database, options, shader };

/// A file of which one part is damaged: its first report is to name the line of that part.
struct Damage {
    Reader reader;
    const char* file;
    std::string text;
    // The first place where this text occurs marks the expected line, so it must not occur earlier
    // in the file.
    std::string_view at;
    Error error;
};

const std::string triangle = "1\n# \"Red\"\ne 200 0 0  0 0 0  0 0 0  0 0 0  6.0 1.0\n3\n0 0 0  100 0 0  0 100 50\n0\n"
                             "1\np 0 3 0 1 2\n0\n";

// Replaces the first occurrence. If there is none, std::string::replace throws, so a mistyped part
// cannot leave a case undamaged.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
    return text.replace(text.find(from), from.size(), to);
}

int line_of(std::string_view text, std::string_view part) {
    const auto found = text.find(part);
    EXPECT_NE(found, std::string_view::npos) << part;
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(found), '\n'));
}

void read(const Damage& damage) {
    switch (damage.reader) {
    case Reader::database: db_load(damage.file); break;
    case Reader::options:
        // An option file is read in two steps: its name is pushed, then opt_read() takes it from
        // the stack.
        opt_push(damage.file);
        opt_read(FolderKind::document);
        break;
    case Reader::shader: shader_read(damage.file, ShaderRead::with_tree); break;
    }
}

using ErrorPlaces = ModelTest;

TEST_F(ErrorPlaces, AReportOfDamagedInputCarriesTheFileAndTheLine) {
    file_types_add_scene("opt");
    // Already holds a root control, so the last case needs to add just one more to have two.
    const std::string older = older_header + older_record("controle button", 1, "control name : ROOT\n");
    const std::string compact = shader_text({{.id = 1, .inputs = {{0, 2}}}, {.id = 2}}, "");
    const Damage cases[] = {
        {Reader::database, "far.db", replaced(triangle, "0 100 50", "0 100 5e10"), "0 100 5e10",
         Error::coordinate_out_of_range},
        {Reader::database, "point.db", replaced(triangle, "p 0 3 0 1 2", "p 0 3 0 1 9"), "p 0", Error::bad_point_index},
        {Reader::database, "material.db", replaced(triangle, "p 0 3", "p 7 3"), "p 7", Error::bad_material_index},
        {Reader::database, "lights.db", triangle.substr(0, triangle.size() - 2) + "\n200\n", "200\n",
         Error::too_many_lights},
        {Reader::options, "far.opt", "-reflex 2\n-eye 0 0 1e39\n", "-eye", Error::coordinate_out_of_range},
        {Reader::options, "gone.opt", "-reflex 2\n\n-dbfile gone.db\n", "-dbfile", Error::file_not_found},
        {Reader::options, "include.opt", "-reflex 2\n-option-file missing.opt\n", "-option", Error::file_not_found},
        {Reader::shader, "id.ash", replaced(compact, "> 2 ", "> 1000 "), "> 1000", Error::node_id_too_large},
        {Reader::shader, "slots.ash", replaced(compact, "\n1 2\n", "\n1 x\n"), "1 x", Error::shader_damaged},
        {Reader::shader, "kind.ash", older + older_record("special teapot", 2), "teapot", Error::unknown_keyword},
        {Reader::shader, "keyword.ash", older + older_record("special diode", 2, "red : 1\n"), "red",
         Error::keyword_not_allowed},
        {Reader::shader, "count.ash", older + older_record("fonction pow", 2, "", {1}), "nombre de connexions : 1",
         Error::wrong_connection_count},
        {Reader::shader, "list.ash", older + "OBJET : special diode\nnombre de connexions : 1\nlimit : 1\n", "limit",
         Error::connection_list_missing},
        {Reader::shader, "older_id.ash", older + older_record("special diode", 1000), "identificateur : 1000",
         Error::node_id_too_large},
        {Reader::shader, "root.ash", older + older_record("controle radio", 2, "nom : root\n"), "nom : root",
         Error::second_root_control},
    };
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.file);
        // Without this, front() below would still be the report of an earlier case.
        errors.clear();
        write_file(damage.file, damage.text);
        const ErrorReport fatal = fatal_error_of([&] { read(damage); });
        // Some damage is reported and passed over, some ends the reading. The first captured
        // report is judged, and the fatal one if nothing was captured.
        const ErrorReport report = errors.empty() ? fatal : errors.reports().front();
        EXPECT_EQ(report.number, damage.error) << report.text;
        EXPECT_EQ(report.file, damage.file);
        EXPECT_EQ(report.line, line_of(damage.text, damage.at)) << report.text;
        // Messages that do not mention a line are accepted; those that do must agree with the
        // number in the report.
        if (report.text.find("line") != std::string::npos) {
            EXPECT_NE(report.text.find(text_format("line %d", report.line)), std::string::npos) << report.text;
        }
    }
}

} // namespace
