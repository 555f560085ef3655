#include "shell/staging/viewpoints/nav_preview.h"

#include "foundation/math/numeric.h"
#include "foundation/matrix.h"
#include "scene/geometry/box.h"
#include "scene/geometry/geometry.h"
#include "scene/modified.h"
#include "scene/stage/view.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/window/drawing.h"
#include "toolkit/window/events.h"
#include "workbench/view/keys.h"
#include "workbench/view/overlay.h"
#include "workbench/view/picking.h"
#include "workbench/view/preview_window.h"
#include "workbench/view/tools.h"

#include <algorithm>

namespace {

constexpr int step_period_ms = 33;
/// In preview pixels, round the place of the press.
constexpr int dead_zone = 5;
/// A turn is counted in these: one for each pixel beyond the dead zone, at every step.
constexpr double turn_unit = 0.05 * radians_per_degree;
constexpr int arrow_turn = 10;

constexpr double stride_share_of_scene = 0.02;
constexpr double speed_notch = 0.5, top_speed = 7;

struct NavPreview {
    std::optional<NavDrawing> drawing;
    NavListener listener{};
    NavMode mode = NavMode::boxes;

    double speed = 0;
    double base_step = 0, step = 0; ///< A stride at speed 0 and as it is now, in centimetres.

    Vec3 nav_dir; ///< Kept over a gesture with the distance, so that neither drifts.
    double nav_dist = 0;
    Point press;
    Pace pace{step_period_ms};
} state;

void nav_capture(const Viewpoint& viewpoint) {
    state.nav_dir = normalised(viewpoint.target - viewpoint.eye);
    state.nav_dist = length(viewpoint.target - viewpoint.eye);
}

/// Positive amounts turn to the left and upwards. Like a walk, a turn stops at the reach of a model.
void nav_rotate(Viewpoint& viewpoint, int leftwards, int upwards) {
    const bool orbit = evt_key_alt();
    const double unit = orbit ? -turn_unit : turn_unit;
    Matrix4 turn = matrix_rotation({0, 1, 0}, leftwards * unit);
    if (const Vec3 sideways = cross(viewpoint.up, state.nav_dir); length(sideways) > 0)
        matrix_rotate(normalised(sideways), upwards * unit, turn);

    const Vec3 direction = matrix_apply_vector(turn, state.nav_dir);
    Vec3& moved = orbit ? viewpoint.eye : viewpoint.target;
    const Vec3 place =
        orbit ? viewpoint.target - direction * state.nav_dist : viewpoint.eye + direction * state.nav_dist;
    if (!coordinates_in_reach(place))
        return;
    state.nav_dir = direction;
    viewpoint.up = matrix_apply_vector(turn, viewpoint.up);
    moved = place;
}

/// Stops at the reach of a model: a viewpoint saved beyond it would be refused when read again.
void walk(Viewpoint& viewpoint, double distance) {
    const Vec3 stride = state.nav_dir * distance;
    if (coordinates_in_reach(viewpoint.eye + stride) && coordinates_in_reach(viewpoint.target + stride)) {
        viewpoint.eye += stride;
        viewpoint.target += stride;
    }
}

void show_move(Viewpoint& viewpoint) {
    viewpoint_direction_update(viewpoint);
    scene_modified() = true;
    nav_preview_draw();
    state.listener.moved();
}

/// In pixels of the image at the size asked for, so that a gesture turns as far on a scaled display.
Point mouse_in_image() {
    const Point mouse = widget_mouse_position();
    const int shrink = preview_frame().zoom * preview_frame().scale;
    return {mouse.x / shrink, mouse.y / shrink};
}

int beyond_dead_zone(int offset) {
    return offset - std::clamp(offset, -dead_zone, dead_zone);
}

void pressed(Widget) {
    const Viewpoint* viewpoint = viewpoint_current_record();
    if (!viewpoint)
        return;
    nav_capture(*viewpoint);
    state.press = mouse_in_image();
    state.pace = Pace(step_period_ms);
    state.listener.pressed();
}

void held(Widget) {
    // Asks for the next poll too: a resting press would otherwise pause, and then repeat at a scroll arrow's pace.
    widget_set_held(true);
    Viewpoint* viewpoint = viewpoint_current_record();
    if (!viewpoint || !state.pace.due())
        return;

    const Point offset = state.press - mouse_in_image();
    const int leftwards = beyond_dead_zone(offset.x), upwards = beyond_dead_zone(offset.y);
    const bool turns = leftwards != 0 || upwards != 0, walks = evt_key_ctrl();
    if (turns)
        nav_rotate(*viewpoint, leftwards, upwards);
    if (walks)
        walk(*viewpoint, evt_key_shift() ? -state.step : state.step);
    if (turns || walks)
        show_move(*viewpoint);
}

void turn_by_key(int leftwards, int upwards) {
    if (Viewpoint* viewpoint = viewpoint_current_record()) {
        nav_capture(*viewpoint);
        nav_rotate(*viewpoint, leftwards, upwards);
        show_move(*viewpoint);
    }
}

void change_speed(double by) {
    state.speed = std::clamp(state.speed + by, -top_speed, top_speed);
    const double factor = std::abs(state.speed) + 1;
    state.step = state.speed >= 0 ? state.base_step * factor : state.base_step / factor;
}

void key_pressed(ToolWindow*, EvtCode key) {
    if (!app_key_handler(key) && !nav_preview_key(key) && key == EVT_ESCAPE)
        tool_leave();
}

} // namespace

bool nav_preview_key(EvtCode key) {
    if (!state.drawing)
        return false;
    switch (key) {
    case '+': change_speed(speed_notch); break;
    case '-': change_speed(-speed_notch); break;
    case EVT_UP: turn_by_key(0, arrow_turn); break;
    case EVT_DOWN: turn_by_key(0, -arrow_turn); break;
    case EVT_LEFT: turn_by_key(arrow_turn, 0); break;
    case EVT_RIGHT: turn_by_key(-arrow_turn, 0); break;
    default: return false;
    }
    return true;
}

void nav_preview_prepare(const NavListener& listener) {
    if (!state.drawing) {
        const Vec3 extent = scene_box().size();
        state.step = state.base_step = stride_share_of_scene * std::max({extent.x, extent.y, extent.z, 0.0});
        state.drawing = NavDrawing({preview_frame().width, preview_frame().height});
    }
    state.listener = listener;
    preview_window_show_instead(nav_preview_blit);
    pick_callbacks_clear();
    pick_callbacks_replace({pressed, held, [](Widget) { state.listener.released(); }});
    preview_window_set_keys(key_pressed);
}

void nav_preview_free() {
    state.drawing.reset();
    preview_window_show_instead(nullptr);
    widget_release_pressed(preview_widget());
    pick_callbacks_set();
    preview_window_set_keys(nullptr);
}

void nav_preview_draw() {
    if (const Viewpoint* viewpoint = viewpoint_current_record(); viewpoint && state.drawing)
        state.drawing->draw(*viewpoint, state.mode);
    nav_preview_blit();
}

bool nav_preview_blit() {
    if (!state.drawing)
        return false;
    const Size size = state.drawing->size();
    overlay_before_blit();
    win_set_port(preview_window());
    gfx_move_to(0, 0);
    gfx_draw_pixels_scaled(size.width, size.height, state.drawing->pixels(), preview_frame().zoom);
    overlay_after_blit();
    return true;
}

NavMode& nav_preview_mode() {
    return state.mode;
}
