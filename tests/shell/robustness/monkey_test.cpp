// LUMIVEX_MONKEY_SEED and LUMIVEX_MONKEY_EVENTS choose the run; tools/monkey.sh runs many.
#include "monkey.h"

#include "confinement.h"
#include "foundation/message_ids.h"
#include "foundation/text/format.h"
#include "scene/geometry/databases.h"
#include "scene/geometry/geometry.h"
#include "scene/material/material.h"
#include "scene/modified.h"
#include "scene/stage/lights.h"
#include "scene/stage/viewpoints.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <malloc.h>
#include <unistd.h>

extern "C" [[gnu::weak]] std::size_t __sanitizer_get_current_allocated_bytes();

namespace {

constexpr int events_a_round = 500;
constexpr unsigned hang_seconds = 120;

int from_environment(const char* name, int otherwise) {
    const char* const value = std::getenv(name);
    return value ? std::atoi(value) : otherwise;
}

/// What must come back to the same level whenever the scene is empty.
struct Holdings {
    std::size_t heap = __sanitizer_get_current_allocated_bytes ? __sanitizer_get_current_allocated_bytes()
                                                               : mallinfo2().uordblks + mallinfo2().hblkhd;
    std::size_t open_files = list_files("/proc/self/fd").size();
};

/// Caches fill at first and windows change their size, so the lowest readings of the last two thirds are compared.
/// A run too short for that still has the sanitizer's search for lost blocks at its end.
void expect_no_growth(std::span<const Holdings> holdings) {
    constexpr std::size_t fewest_readings = 5, room_for_caches = 6 << 20;
    const auto lowest = [](std::span<const Holdings> some) { return std::ranges::min(some, {}, &Holdings::heap).heap; };
    if (const std::size_t third = holdings.size() / 3; third >= fewest_readings) {
        EXPECT_LT(lowest(holdings.last(third)), lowest(holdings.subspan(third, third)) + room_for_caches);
    }
    EXPECT_EQ(holdings.back().open_files, holdings.front().open_files);
}

std::string scene_summary() {
    return text_format("%d faces, %d materials, %d lights, %d viewpoints", face_total(), material_count(),
                       std::ssize(lights()), viewpoint_count());
}

/// Leaves the scene empty.
void expect_scene_saves_and_reopens(Monkey& monkey) {
    if (db_count() > 0) {
        const std::string before = scene_summary();
        monkey.next_answer = monkey.path("kept/scene.db");
        monkey.command(Command::save_as);
        ASSERT_THAT(monkey.take_errors(), testing::IsEmpty());
        ASSERT_FALSE(scene_modified());
        monkey.new_scene();
        monkey.next_answer = monkey.path("kept/scene.opt");
        monkey.command(Command::open);
        // The monkey may have converted the folder of an image in use, which takes the file away.
        EXPECT_THAT(monkey.take_errors(), testing::Each(Error::image_not_found));
        EXPECT_EQ(scene_summary(), before);
    }
    monkey.new_scene();
    ASSERT_EQ(db_count(), 0);
}

void play(Monkey& monkey, int events) {
    monkey.answers_dialogs = true;
    for (int event = 0; event < events && !monkey.ended(); ++event) {
        alarm(hang_seconds);
        monkey.act();
    }
}

TEST(MonkeyRun, BreaksNothingAndTheSceneStillSavesAndReopens) {
    const int seed = from_environment("LUMIVEX_MONKEY_SEED", 1);
    const int rounds = std::max(from_environment("LUMIVEX_MONKEY_EVENTS", 1500) / events_a_round, 1);
    SCOPED_TRACE(text_format("LUMIVEX_MONKEY_SEED=%d", seed));
    Monkey monkey(seed);
    if (!confine_to(monkey.path()))
        GTEST_SKIP() << "this kernel cannot keep the monkey in its folder";
    write_file(monkey.path("kept/room.db"), room::database());
    write_file(monkey.path("kept/room.opt"), room::options());
    std::signal(SIGALRM, [](int) { std::abort(); }); // So that a hang leaves its stack.

    std::vector<Holdings> holdings;
    for (int round = 0; round < rounds; ++round) {
        play(monkey, events_a_round);
        monkey.answers_dialogs = false;
        const bool calm = monkey.calm_down();
        ASSERT_FALSE(monkey.ended());
        if (!calm)
            monkey.screenshot(monkey.path("stuck.png"));
        ASSERT_TRUE(calm);
        expect_scene_saves_and_reopens(monkey);
        if (HasFailure())
            return;
        holdings.emplace_back();
        std::printf("round %d: %zu KB, %zu open files\n", round, holdings.back().heap >> 10,
                    holdings.back().open_files);
        monkey.next_answer = monkey.path("kept/room.opt");
        monkey.command(Command::open);
    }
    expect_no_growth(holdings);

    // The desktop may end the session at any time, too.
    play(monkey, events_a_round / 5);
    monkey.close_main_window();
    play(monkey, events_a_round / 5);
    monkey.answers_dialogs = false;
    EXPECT_TRUE(monkey.calm_down() || monkey.exit_status == 0);
    alarm(0);
    monkey.errors.clear();

    for (const auto& [window, events] : monkey.events_with_window)
        std::printf("window %d was open for %d events\n", window, events);
    std::printf("sent %d events, %d during pre-passes and %d during renders\n", rounds * events_a_round,
                monkey.events_during_prepass, monkey.events_during_render);
}

} // namespace
