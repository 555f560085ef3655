// session.cpp: runs the whole program off screen, plays a short session to it and times each stage.
//
// Only sleeping is left out: the main loop, the commands, the painting and the files are the real ones. Each stage
// prints a line of JSON for run.py.

#include "gaps.h"

#include "foundation/errors.h"
#include "foundation/memory.h"
#include "foundation/test_seam.h"
#include "platform/testing.h"
#include "render/flags.h"
#include "render/preview/reshade.h"
#include "render/trace/octree.h"
#include "scene/geometry/geometry.h"
#include "scene/material/material.h"
#include "shell/app/app.h"
#include "shell/app/flags.h"
#include "toolkit/command_numbers.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <sys/resource.h>

namespace {

constexpr const char* usage = R"(Usage: bench_session FOLDER SCENE [HEAP_LIMIT]
FOLDER holds resources/ and shaders/. A SCENE that ends in ".dxf" is imported; any other is previewed, edited and
rendered to its file. HEAP_LIMIT is in bytes.
)";

struct Stage {
    const char* name;
    void (*begin)();
    /// Asked whenever the program serves events. Without it, the stage ends when the program has nothing left to do.
    bool (*done)() = nullptr;
};

void give(Command command) {
    platform::inject_event({.kind = platform::EventKind::command, .code = static_cast<int>(command)});
}

/// In a town the first material is the ground. A second call undoes the first.
void recolour_first_material() {
    if (LeafNode* leaf = material_at(0).tree->as<LeafNode>())
        std::swap(leaf->block.diffuse.r, leaf->block.diffuse.b);
    reshade_add_bitmap(dependency_bitmap(0));
}

void restore_and_recompute() {
    recolour_first_material();
    give(Command::recompute_preview);
}

/// The render is not to profit from the nodes that the preview has split.
void render_from_cold() {
    octree_invalidate();
    give(Command::render_to_file);
}

/// A render first sleeps when its file is closed and the picture waits to be dismissed.
const std::deque<Stage> scene_stages{{"launch", [] {}},
                                     {"reshade", recolour_first_material},
                                     {"recompute", restore_and_recompute},
                                     {"render", render_from_cold}};

/// An import is over when the preview's first pass has faces to work on.
const std::deque<Stage> import_stages{{"launch", [] {}},
                                      {"import", [] { platform::inject_character("\r", {}); },
                                       [] { return render_flags().prepass_running && face_total() > 0; }}};

bool program_is_idle() {
    const RenderFlags& flags = render_flags();
    return !flags.prepass_running && !app_flags().scene_open_request && !work_sets().reshade_pending &&
           !platform::events_pending();
}

/// Ends at once, without the program's own way out, but takes the swap files of a limited heap away as it would.
[[noreturn]] void end(int status, std::string_view problem = {}) {
    std::fwrite(problem.data(), 1, problem.size(), stderr);
    std::fflush(stdout);
    mem_shutdown();
    std::_Exit(status);
}

class Session : public platform::Script {
public:
    explicit Session(std::deque<Stage> stages) : stages_(std::move(stages)) {}

private:
    std::int64_t clock_ms() override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() + slept_ms_;
    }

    void polled() override {
        gaps_served();
        heap_peak_ = std::max(heap_peak_, mem_in_use());
        // With a script the desktop is left alone, and would not paint.
        platform::set_script(nullptr);
        platform::poll_events();
        platform::set_script(this);
        if (stages_.front().done && stages_.front().done())
            next_stage();
    }

    void wait(int milliseconds) override {
        slept_ms_ += milliseconds;
        if (!stages_.front().done && program_is_idle())
            next_stage();
    }

    void beep(platform::Sound) override {}
    void message_box(std::string_view, std::string_view text) override { end(EXIT_FAILURE, text); }
    std::optional<std::string> choose_file(const platform::FileRequest&) override { return std::nullopt; }
    std::optional<std::string> choose_printer() override { return std::nullopt; }
    void printed(const platform::Surface&, const Rect&, Size) override {}

    void next_stage() {
        report();
        stages_.pop_front();
        if (stages_.empty())
            end(EXIT_SUCCESS);
        began_ = std::clock();
        stages_.front().begin();
    }

    void report() const {
        const double seconds = static_cast<double>(std::clock() - began_) / CLOCKS_PER_SEC;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        gaps_served();
        const Gaps gaps = gaps_take();
        std::printf(R"({"stage": "%s", "seconds": %.4f, "faces": %d, "peak_kb": %ld, "heap": %zu, "gap": %.4f, )"
                    R"("long_steps": [)",
                    stages_.front().name, seconds, face_total(), usage.ru_maxrss, heap_peak_, gaps.longest);
        const char* comma = "";
        for (const Gap& gap : gaps.over_limit)
            std::printf(R"(%s[%.3f, "%s"])", std::exchange(comma, ", "), gap.seconds, gap.step.c_str());
        std::puts("]}");
    }

    std::deque<Stage> stages_;
    std::clock_t began_ = 0;
    std::int64_t slept_ms_ = 0;
    std::size_t heap_peak_ = 0;
};

/// Nobody is there to close the error window.
class EndOnErrors final : public ErrorSink {
public:
    bool show(const ErrorReport& report) override { end(EXIT_FAILURE, report.text + '\n'); }
    void beep() override {}
};

void end_on_errors() {
    static EndOnErrors sink;
    error_sink_install(&sink);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4)
        end(EXIT_FAILURE, usage);
    const std::string scene = argv[2];
    if (argc == 4)
        foundation_seam().heap_limit = std::strtoull(argv[3], nullptr, 10);

    Session session(scene.ends_with(".dxf") ? import_stages : scene_stages);
    platform::set_script(&session);
    gaps_watch();
    app_main({.program_folder = argv[1], .scene = scene, .on_wired = end_on_errors});
    end(EXIT_FAILURE, "The program ended before the session did.\n");
}
