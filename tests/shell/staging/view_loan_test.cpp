#include "render/flags.h"
#include "support/shell/app.h"
#include "toolkit/window/overlays.h"
#include "workbench/palette/palettes.h"
#include "workbench/view/overlay.h"
#include "workbench/view/preview_window.h"
#include "workbench/view/view_loan.h"

#include <optional>
#include <string>

namespace {

std::string calls;
char idler = 0; ///< The pump calls the idle slot all the time: who was called last.

Spot in_view() {
    return {preview_window(), 20, 20};
}

/// What a palette has put in the view's slots, more than any palette puts there at once, so that each can be missed.
void fill_as_a_palette() {
    pick_callbacks_replace({.press = [](Widget) { calls += 'p'; }, .release = [](Widget) { calls += 'r'; }});
    preview_window_set_keys([](ToolWindow*, EvtCode) { calls += 'k'; });
    win_on_idle(preview_window(), [](ToolWindow*) { idler = 'i'; });
    win_on_deactivate(preview_window(), [](ToolWindow*) { calls += 'd'; });
    preview_window_show_instead([] { return false; });
    palette_lend([] { calls += 'g'; });
    render_flags().view_blit_suspended = true;
    overlay() = {[] { calls += '('; }, [] { calls += ')'; }};
}

ViewLoanTerms tools_terms() {
    return {.mouse = {.press = [](Widget) { calls += 'P'; }, .release = [](Widget) { calls += 'R'; }},
            .keys = [](ToolWindow*, EvtCode) { calls += 'K'; },
            .idle = [](ToolWindow*) { idler = 'I'; },
            .deactivate = [](ToolWindow*) { calls += 'D'; },
            .show_instead = [] { return true; },
            .give_back = [] { calls += 'G'; }};
}

ShownInstead shown_instead() {
    const ShownInstead drawing = preview_window_show_instead(nullptr);
    preview_window_show_instead(drawing);
    return drawing;
}

/// Clicks the view, types, and calls the slots that no input reaches here.
void use_the_view(App& app) {
    app.click(in_view());
    app.type("x");
    ToolWindow* const window = preview_window();
    window->idle(window);
    calls += idler;
    window->deactivate(window);
    const GiveBack give_back = palette_lend(nullptr);
    give_back();
    palette_lend(give_back);
    overlay_before_blit();
    overlay_after_blit();
}

} // namespace

TEST(ViewLoan, PutsEverySlotBackAsItFoundIt) {
    App app;
    fill_as_a_palette();
    const ShownInstead palettes_drawing = shown_instead();

    std::optional<ViewLoan> loan(tools_terms());
    loan->mark({[] { calls += '<'; }, [] { calls += '>'; }});
    calls.clear();
    use_the_view(app);
    EXPECT_EQ(calls, "PRKIDG<>");
    EXPECT_TRUE(shown_instead()());

    // The tool ends in the middle of a press: its release is the tool's, and the palette gets none of it.
    app.press(in_view());
    calls.clear();
    loan.reset();
    app.release(in_view());
    EXPECT_EQ(calls, "R");

    calls.clear();
    use_the_view(app);
    EXPECT_EQ(calls, "prkidg()");
    EXPECT_TRUE(render_flags().view_blit_suspended);
    EXPECT_EQ(shown_instead(), palettes_drawing);
}
