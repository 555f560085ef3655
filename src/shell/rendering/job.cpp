/*
 * Renders the scene into image files within one nested call that keeps the interface alive.
 * render_to_file prepares the commands and enters job_run, which puts the shading switches in
 * force and calls render_picture for the current view or for each marked viewpoint. render_run
 * then gives the offline renderer callbacks that write rows, show progress and serve events. Those
 * events act on the job through render_stop, which going_on polls, and through the toggles
 * collected in state, which wait for the end of a row.
 */
#include "shell/rendering/job.h"

#include "foundation/folders.h"
#include "foundation/messages.h"
#include "foundation/scoped_value.h"
#include "materials/library/browser.h"
#include "render/flags.h"
#include "render/job/output_file.h"
#include "render/job/output_name.h"
#include "render/offline/offline.h"
#include "scene/stage/viewpoints.h"
#include "shell/rendering/render_window.h"
#include "toolkit/dialogs/dialogs.h"
#include "toolkit/dialogs/kit.h"
#include "toolkit/dialogs/progress.h"
#include "toolkit/dialogs/status_bar.h"
#include "toolkit/widgets/timers.h"
#include "toolkit/window/cursors.h"
#include "workbench/menus/command_sets.h"

namespace {

struct {
    /// The switches that are to be inverted before the next row. A row is scanned and shaded under one set of them.
    ShadingSwitches toggled;
} state;

bool going_on() {
    return !render_flags().render_stop;
}

// The exchange empties the request, so it is applied once. The xor flips just what was requested:
// ray tracing that is on goes off with a request and stays on without one.
void job_toggles_apply() {
    const ShadingSwitches toggled = std::exchange(state.toggled, {});
    if (toggled == ShadingSwitches{})
        return;
    shading_switches().switch_raytracing ^= toggled.switch_raytracing;
    shading_switches().switch_transparency ^= toggled.switch_transparency;
    commands_check_render_toggles();
}

/// The mouse is not polled and the keys stay with the render window, so no palette edits the scene under the renderer.
bool render_job_tick(RenderWindow& display) {
    timers_run();
    display.render_status_refresh();
    // The render window takes the activation back at each tick, except while a progress window is
    // open or a modal window is active, which must keep it to be answered.
    if (!progress_is_open() && !(win_active() && win_active()->modal))
        win_activate(display.window());
    evt_step();
    // Read after evt_step, because the events just served may have set render_stop.
    return going_on();
}

/// Shows the sorting of the triangles, which on a large scene takes a moment before the first row appears.
class BucketProgress {
public:
    // Opens the window at the first call with work left, so a sorting that is already complete
    // shows none.
    void show(int done, int total) {
        if (!window_ && done < total) {
            window_.emplace(Msg::preparing_view);
            progress_add_bar(bar, total, Msg::triangles, BarLabel::counted);
            progress_cancelled() = false;
        }
        if (!window_)
            return;
        // The caller gives running totals but the bar takes increments: calls with 100 and then
        // 250 advance it by 100 and then by 150.
        progress_advance(bar, done - std::exchange(done_, done));
        render_flags().render_stop |= progress_cancelled();
        if (done == total)
            window_.reset();
    }

private:
    static constexpr int bar = 0;
    std::optional<ProgressWindow> window_;
    int done_ = 0;
};

/// Whether every row has gone to the file.
bool render_run(const RenderSettings& settings, OutputFile& file, RenderWindow& display) {
    const auto output_row = [&](std::span<const Pixel> row) {
        display.add_row(row);
        return file.write(row);
    };
    const auto tick = [&] { return render_job_tick(display); };
    BucketProgress sorting;
    const auto bucket_progress = [&](int done, int total) {
        sorting.show(done, total);
        return tick();
    };
    // The result of tick is dropped because going_on reads the same flag again below. The toggles
    // are applied here since one row is finished and the next has not begun.
    const auto row_progress = [&](int done, int total) {
        display.render_progress_set(done, total);
        tick();
        job_toggles_apply();
        return going_on();
    };

    if (file.render_resume_rows() > 0) {
        msg_format(Msg::resuming_picture, settings.output);
        status_message({.alert = true, .temporary = true});
    }
    // Kept rows also pass through output_row, so they reach the window and the file before the
    // renderer goes on at first_row, which is 120 when 120 rows were kept. If the copying fails,
    // the renderer is not started.
    return file.copy_kept_rows([&](std::span<const Pixel> row) { return output_row(row) && tick(); }) &&
           render_offline({.width = settings.width,
                           .height = settings.height,
                           .antialias = settings.antialias,
                           .bottom_up = file.bottom_up(),
                           .first_row = file.render_resume_rows()},
                          {output_row, bucket_progress, row_progress, tick});
}

// Ends once render_stop is set, so dismissing the picture leaves that flag set. Toggles are still
// taken here, without a row to wait for, and job_run stores them.
void wait_for_dismissal() {
    const BusySection section;
    dialog_run_while([] {
        job_toggles_apply();
        return going_on();
    });
}

/// False when the picture was stopped or has failed.
bool render_picture(RenderSettings settings, std::optional<int> viewpoint, bool resume, bool wait) {
    folder_document();
    settings.output = name_output_file(settings, viewpoint);
    if (!resume)
        settings.output = make_unique_name(settings.output);
    // Also for a picture that will be stopped: this is the name by which it is resumed.
    render_settings().output = settings.output;

    OutputFile file(settings);
    if (!file.create(resume))
        return false;
    RenderWindow display(settings.output, {settings.width, settings.height}, file.bottom_up());
    win_set_role(display.window(), WindowRole::render_job);

    commands_enable_print(false);
    const bool rendered = display.window() && render_run(settings, file, display);
    // The file is closed first, so that this happens even when rendering failed. A failed close
    // makes the whole picture count as failed.
    if (!file.close() || !rendered)
        return false;

    commands_enable_print(true);
    display.render_progress_set(1, 1);
    display.render_status_draw();
    if (wait)
        wait_for_dismissal();
    return true;
}

bool render_marked_viewpoints() {
    // A copy, because render_picture writes each finished name into the shared settings. Without
    // it, the name of the second picture would be built on that of the first.
    const RenderSettings settings = render_settings();
    for (int index = 0; index < viewpoint_count() && going_on(); ++index) {
        Viewpoint& viewpoint = viewpoint_table()[index];
        if (!(viewpoint.flags & VIEWPOINT_RENDER))
            continue;
        viewpoint_apply(viewpoint);
        if (!render_picture(settings, index, false, render_wait() && index == viewpoint_count() - 1))
            return false;
    }
    return true;
}

// The scoped values put the earlier switches back on return, so what was toggled has to be copied
// into the settings before that. job_running makes render_may_start refuse a second job requested
// by an event served during this one.
void job_run(RenderJob job) {
    RenderSettings& settings = render_settings();
    const ShadingSwitches at_start{settings.render_raytracing, settings.render_transparency, settings.render_shadows};
    const ScopedValue switches(shading_switches(), at_start);
    const ScopedValue running(render_flags().job_running, true);
    render_flags().render_stop = false;
    state.toggled = {};
    commands_enable_rendering();

    const bool finished =
        job == RenderJob::marked_viewpoints
            ? render_marked_viewpoints()
            : render_picture(settings, std::nullopt, job == RenderJob::resume_current_view, render_wait());
    // Or-ing keeps a stop that was set although the pictures succeeded, as when the last one was
    // dismissed.
    render_flags().render_stop |= !finished;

    // What the user toggled on the way is meant for the next render too.
    if (const ShadingSwitches& at_end = shading_switches(); at_end != at_start) {
        settings.render_raytracing = at_end.switch_raytracing;
        settings.render_transparency = at_end.switch_transparency;
        settings.render_shadows = at_end.switch_shadows;
    }
}

} // namespace

// The calls after job_run are reached after a failure too, so commands disabled along the way are
// enabled again even when render_picture returned early.
void render_to_file(RenderJob job) {
    if (!render_may_start())
        return;
    util_busy_cursor_normal();
    browser_suspend();
    job_run(job);
    commands_enable_normal();
    browser_resume();
}

bool render_may_start() {
    const bool may = !dialog_is_open() && !render_flags().job_running;
    if (!may)
        win_beep();
    return may;
}

// Only records the request. Two requests before the same row cancel out, and job_run drops
// whatever was recorded before it started.
void job_toggle_request(bool ShadingSwitches::*which) {
    state.toggled.*which = !(state.toggled.*which);
}

ToolWindow* job_window() {
    return win_with_role(WindowRole::render_job);
}
