// Everything that writes the user's files, with the disk failing, or the program dying, at every point of it.
//
// Each trial is a whole run of the program in a child process, which leaves its folder behind as it is. A run that
// stops short of the task shows the old files and an undisturbed one the new: every other run is judged by those two.
#include "foundation/memory.h"
#include "foundation/text/format.h"
#include "scene/stage/lights.h"
#include "scene/stage/render_settings.h"
#include "support/cadimport/drawings.h"
#include "support/foundation/faults.h"
#include "support/shell/app.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

/// The room's floor in so many tiles that its file takes several writes and its geometry many pages.
std::string tiled_floor() {
    // The index runs row by row, so the remainder by 60 is the column and the quotient the row.
    // Point 61 lies in column 1 of row 1 and is written as "-290.125 0 -290.125".
    constexpr int side = 60;
    std::string points, tiles;
    for (int at = 0; at < side * side; ++at) {
        points += text_format("%d.125 0 %d.125\n", at % side * 10 - 300, at / side * 10 - 300);
        // A tile is added at its last corner, once the points to the left and in the row before
        // exist. Point 61 gives the tile 0 1 61 60, while the first column and the first row give
        // none.
        if (at % side > 0 && at >= side)
            tiles += text_format("p 0 4 %d %d %d %d\n", at - side - 1, at - side, at, at - 1);
    }
    // The counts ahead of the two lists have to agree with the loop: 3600 points, and 59 times 59,
    // or 3481, tiles.
    return text_format("# Tiles\n1\n#\"Floor\"\ne  160 160 160  0 0 0  0 0 0  0 0 0  1.0  1.0\n%d\n%s0\n%d\n%s"
                       "1\n#Sun\n-300 900 -700  220 220 220  R  P 1.0\n",
                       side * side, points, (side - 1) * (side - 1), tiles);
}

AppSetup workplace() {
    AppSetup setup{.preview{64, 48}};
    // The "other" files are there to be overwritten: Save As goes to scenes/other.db, and the
    // imports find an earlier cad/other.db and cad/other.opt in their way. Distinct contents make
    // it possible to tell an old file from its successor.
    setup.files = {{"scenes/room.db", tiled_floor()},
                   {"scenes/room.tga", "an earlier picture"},
                   {"scenes/other.db", room::database()},
                   {"scenes/other.opt", "-dbfile \"other.db\"\n-resolution 300 200\n"},
                   {"cad/other.dxf", dxf_drawing(dxf_cube())},
                   {"cad/other.gs1", "title\n1 0 0 5\n0 0 0 0\n1 0 0 0\n1 1 0 0\n1 1 0 1\n1 0 1 1\n"},
                   {"cad/other.db", "an earlier import"},
                   {"cad/other.opt", "its options"},
                   {"app/shaders/-shaders.lst", "0\n> Paints\n"},
                   {"collection/gold.ash", read_file(source_path("shaders/brass.ash"))}};
    setup.before_start = [] {
        write_file("pictures/notes.txt", "no picture");
        for (const char* name : {"pictures/a.bmp", "pictures/b.tga"})
            EXPECT_TRUE(picture_save(name, Picture(200, 150, 0x336699)));
    };
    return setup;
}

void choose(App& app, Command command, std::string_view name) {
    // The answer has to be waiting before the command goes out, because the command is what asks
    // for the file.
    app.answer_file_dialog(app.path(name));
    app.command(command);
}

/// So that both files of the scene change.
void edit_scene(App&) {
    lights().front().name = "Moon";
    render_settings().width = 123;
}

void ask_for_large_picture(App&) {
    // The whole settings are replaced, so fields that are not named here fall back to their
    // defaults.
    render_settings() = {.output = "large", .format = RenderFormat::bmp, .width = 300, .height = 200};
}

void leave_half_a_picture(App& app) {
    ask_for_large_picture(app);
    // The render is started, gets an Escape and then has its file cut short, so that the resumed
    // one finds a picture that breaks off. At three bytes a pixel, 300 by 200 would need 180,000
    // bytes, of which 100,000 are a little more than half.
    app.command(Command::render_to_file);
    app.type("\x1b");
    fs::resize_file(app.path("scenes/large.bmp"), 100'000);
}

void open_job_file(App& app) {
    constexpr int item_width = 30;
    choose(app, Command::render_settings_file, "scenes/other.opt");
    // The job file says 300, so 640 is a real change. The dialog stays open here, and accepting it
    // is left to the part of the task that is disturbed.
    app.fill_field(WindowId::render_dialog, item_width, "640");
}

void accept_job_file(App& app) {
    constexpr int item_ok = 130;
    app.click(WindowId::render_dialog, item_ok);
}

/// Agrees to replace what the last import of the drawing wrote.
void open_drawing(App& app) {
    app.new_scene();
    choose(app, Command::import_dxf, "cad/other.dxf");
    app.click_ok();
}

void save_while_swapping(App& app) {
    // The limit holds until the save has returned. The vector is static so that its memory is
    // still taken during the save and is not given back when this function ends.
    const HeapLimit limit(0);
    static MemVector<char> intruder;
    app.call([] { intruder.resize(100'000); });
    app.command(Command::save);
}

// Preparation runs before a trial arms its fault or starts its count, so only what `perform` does
// is disturbed. Whatever is not under test belongs into `prepare`.
struct Task {
    const char* name;
    void (*prepare)(App&);
    void (*perform)(App&);
    /// Files that are thrown away at the end, so that nothing depends on how they close.
    int scratch_files = 0;
};

void PrintTo(const Task& task, std::ostream* out) {
    *out << task.name;
}

constexpr Task save{"Save", edit_scene, [](App& app) { app.command(Command::save); }};
constexpr Task save_as{"SaveAs", edit_scene, [](App& app) { choose(app, Command::save_as, "scenes/other.db"); }};
constexpr Task tasks[] = {
    save,
    save_as,
    {"JobFile", open_job_file, accept_job_file},
    {"ImportDxf", open_drawing, [](App& app) { app.type("\n"); }, 2},
    {"ImportGs1", [](App& app) { app.new_scene(); },
     [](App& app) {
         choose(app, Command::import_gs1, "cad/other.gs1");
         app.click_ok();
     },
     1},
    {"Render", ask_for_large_picture, [](App& app) { app.command(Command::render_to_file); }},
    {"Resume", leave_half_a_picture, [](App& app) { app.command(Command::render_resume); }},
    {"Conversion", [](App&) {},
     [](App& app) {
         choose(app, Command::convert_to_tga, "pictures/a.bmp");
         app.click_ok();
     }},
    {"Catalogue", [](App&) {}, [](App& app) { choose(app, Command::import_shaders, "collection/gold.ash"); }},
    {"Swapping", edit_scene, save_while_swapping},
};

/// Contents by path.
using Files = std::map<std::string, std::string>;

/// How a child ends.
enum Outcome { undisturbed = 10, reported, concealed, killed };

// The parent never builds an `App` itself: it forks, waits and then reads the folder that the
// child left. `start` wipes the folder of the run before, so `files` has to be called before the
// next `start`.
class Trials : public testing::TestWithParam<Task> {
protected:
    void SetUp() override {
        // The first run only prepares and the second also performs, which gives the two states
        // that later runs are compared with. Were they equal, a task that does nothing would pass
        // every check, hence the last assertion.
        ASSERT_EQ(finish(start([](App&) { return undisturbed; })), undisturbed);
        old_files = files();
        ASSERT_EQ(finish(start([](App& app) { return perform(app) ? undisturbed : reported; })), undisturbed);
        new_files = files();
        ASSERT_TRUE(old_files != new_files);
    }

    /// False when an error was shown.
    static bool perform(App& app) {
        GetParam().perform(app);
        return app.errors.empty();
    }

    // Only the parent returns from here. Removing the remains of earlier runs leaves the new
    // child's folder as the single entry, which `files` counts on.
    pid_t start(const std::function<Outcome(App&)>& trial) {
        for (const std::string& name : list_files(folder_.path()))
            fs::remove_all(folder_.path(name));
        // Text still in the buffers would be copied by the fork and could be printed by both
        // processes.
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0)
            live_and_die(trial);
        return child;
    }

    // An exit code passes through as it is, and death by SIGKILL becomes `killed`. Any other
    // signal gives -1, which equals no outcome, so a crash fails the comparison in the caller.
    static int finish(pid_t child) {
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status) == SIGKILL ? killed : -1;
    }

    /// The user's files of the last run.
    Files files() const {
        const fs::path root = folder_.path(list_files(folder_.path()).at(0));
        Files found;
        for (const char* folder : {"scenes", "cad", "pictures", "collection", "app/shaders"})
            for (const auto& entry : fs::directory_iterator(root / folder)) {
                std::string contents = read_file(entry.path().string());
                // A file may mention the folder of its run, whose name can differ from run to run.
                // Cutting it out makes the contents comparable, and the search ends because each
                // cut shortens the text.
                for (std::size_t at; (at = contents.find(root.string())) != contents.npos;)
                    contents.erase(at, root.string().size());
                found[entry.path().lexically_relative(root)] = contents;
            }
        return found;
    }

    /// Every old file is whole, or has given way to its complete successor.
    void expect_nothing_lost() const {
        // A file passes if its name holds the old contents or the new ones. Otherwise it must have
        // moved: pictures/a.bmp may be gone if pictures/a.tga equals that of the undisturbed run,
        // or its old contents may stand under a scenes/lmxold name. A mixture of old and new
        // contents matches none of these.
        const Files now = files();
        for (const auto& old : old_files) {
            const std::string& name = old.first;
            const auto holds = [&](const Files& other, const std::string& path) {
                return now.contains(path) && other.contains(path) && now.at(path) == other.at(path);
            };
            // A converted picture changes its extension, and one that is being resumed is set aside.
            const bool converted =
                !new_files.contains(name) && holds(new_files, fs::path(name).replace_extension(".tga"));
            const bool set_aside = std::ranges::any_of(now, [&](const auto& file) {
                return file.first.starts_with("scenes/lmxold") && file.second == old.second;
            });
            EXPECT_TRUE(holds(old_files, name) || holds(new_files, name) || converted || set_aside) << name;
        }
    }

    Files old_files, new_files;

private:
    // TMPDIR must be set before the `App` is built, since that is when its folder is made. `_exit`
    // runs no destructors, so the folder stays for the parent to read. An exception that escapes
    // ends the child by a signal, which `finish` turns into -1.
    [[noreturn]] void live_and_die(const std::function<Outcome(App&)>& trial) noexcept {
        setenv("TMPDIR", folder_.path().c_str(), true);
        App app(workplace());
        GetParam().prepare(app);
        _exit(trial(app));
    }

    TestFolder folder_;
};

using FailingDisk = Trials;

TEST_P(FailingDisk, IsReportedAndLosesNothing) {
    // For each kind of operation, the first, second, third and so on fails in a run of its own,
    // until a run ends without the fault having struck. With three writes, runs 1 to 3 are struck
    // and run 4 ends the loop. The break skips the increment, so `faults` counts struck runs only.
    int faults = 0, scratch_files = GetParam().scratch_files;
    for (const FileOperation operation : {FileOperation::write, FileOperation::close, FileOperation::rename})
        for (int nth = 1; !HasFailure(); ++nth, ++faults) {
            SCOPED_TRACE(text_format("operation %d, number %d", static_cast<int>(operation), nth));
            const int outcome = finish(start([&](App& app) {
                const FileFault fault(operation, nth);
                const bool silent = perform(app);
                return !fault.struck() ? undisturbed : silent ? concealed : reported;
            }));
            if (outcome == undisturbed)
                break;
            // The count goes down only for a concealed failure of a close, because the conditions
            // before it are tested first. Such a silence is accepted just as often as the task has
            // scratch files, and only if the result is complete.
            if (outcome == concealed && operation == FileOperation::close && scratch_files-- > 0)
                EXPECT_TRUE(files() == new_files);
            else
                EXPECT_EQ(outcome, reported);
            expect_nothing_lost();
            for (const auto& [name, contents] : files())
                EXPECT_TRUE(new_files.contains(name) || old_files.contains(name)) << name << " is left behind";
        }
    // Guards against passing without having struck anything.
    EXPECT_GE(faults, 3);
    std::printf("%d faults\n", faults);
}

INSTANTIATE_TEST_SUITE_P(, FailingDisk, testing::ValuesIn(tasks), testing::PrintToStringParamName());

using Killed = Trials;

// Files change only in system calls. The child is halted before and after each of its own, and what the folder holds
// while it stands is what its death would leave.
TEST_P(Killed, AtAnySystemCallLeavesEachFileOldOrNew) {
    // Tracing starts after the preparation, and the SIGSTOP hands the parent its first halt. If
    // tracing is refused, the child runs through without a halt, and `moments` stays 0.
    const pid_t child = start([](App& app) {
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0)
            raise(SIGSTOP);
        perform(app);
        return undisturbed;
    });
    int moments = 0;
    // Each PTRACE_SYSCALL lets the child run to the next entry to or return from a system call.
    // After a failure the child is killed, and the next wait sees its end and leaves the loop.
    // That wait also reaps it, so `finish` is not needed.
    for (int status = 0; waitpid(child, &status, 0) == child && WIFSTOPPED(status); ++moments) {
        expect_nothing_lost();
        if (HasFailure())
            kill(child, SIGKILL);
        ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);
    }
    if (moments == 0)
        GTEST_SKIP() << "processes cannot be traced here";
    EXPECT_TRUE(files() == new_files);
    std::printf("%d moments\n", moments);
}

TEST_P(Killed, AtAnyFileOperationLeavesEachFileOldOrNew) {
    int deaths = 0;
    for (;; ++deaths) {
        const int outcome = finish(start([&](App& app) {
            // The countdown lets `deaths` operations pass and kills the child at the next one:
            // with 3, the fourth is never carried out. Until then the answer is false, so nothing
            // else fails. A run with fewer operations than that ends undisturbed and closes the
            // loop.
            foundation_seam().file_fails = [left = deaths](FileOperation) mutable {
                return left-- == 0 && raise(SIGKILL) != 0;
            };
            perform(app);
            return undisturbed;
        }));
        if (outcome == undisturbed)
            break;
        ASSERT_EQ(outcome, killed);
        expect_nothing_lost();
    }
    EXPECT_GE(deaths, 8);
    std::printf("%d deaths\n", deaths);
}

INSTANTIATE_TEST_SUITE_P(, Killed, testing::Values(save, save_as), testing::PrintToStringParamName());

} // namespace
