// What the tests of the render job, its dialog and its batches share.
#pragma once

#include "render/flags.h"
#include "shell/rendering/job.h"
#include "shell/rendering/render_window.h"
#include "support/render/picture.h"
#include "support/shell/app.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

constexpr std::string_view escape = "\x1b";

/// Empty when the file is missing or cut short.
inline Picture rendered(const App& app, const std::string& name) {
    return picture_load(app.path("scenes/" + name)).value_or(Picture());
}

/// The files of a folder, without its scenes.
inline std::vector<std::string> pictures_in(const std::string& folder) {
    std::vector<std::string> names = list_files(folder);
    std::erase_if(names, [](const std::string& name) { return name.ends_with(".opt") || name.ends_with(".db"); });
    return names;
}

/// Renders, and dismisses the picture.
inline void render(App& app, Command command = Command::render_to_file) {
    app.command(command);
    ASSERT_TRUE(job_window());
    app.type(escape);
    ASSERT_FALSE(render_flags().job_running);
}

/// Gives a command and catches the program at the first pump step at which the condition holds. Input is then only
/// queued, until `go_on`.
inline void catch_at(App& app, Command command, const std::function<bool()>& condition) {
    app.settle_within(0);
    app.command(command);
    ASSERT_TRUE(app.run_until(condition));
}

inline void go_on(App& app) {
    app.settle_within(std::nullopt);
    app.settle();
}

/// Whether the render window shows this row of its picture, which must not begin with the window's own grey.
inline bool row_is_shown(const App& app, int row) {
    constexpr Pixel blank = 0xC8C8C8;
    const ToolWindow* window = job_window();
    return window && !window->needs_paint && app.pixel(window, 0, RenderWindow::strip_height + row) != blank;
}
