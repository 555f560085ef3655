/*
 * Finds what lies under dragged shaders outside the browser, and carries out the drop there.
 * During the drag, browser_drag_over looks up the material and the category at the place, lights
 * them and scrolls the list under the mouse. browser_drop tries a category first, which takes the
 * whole selection, and then a material, which takes just the pressed shader. The lit material and
 * the time spent over a candidate are kept in the state between polls.
 */
#include "materials/library/windows/drop.h"

#include "foundation/folders.h"
#include "foundation/message_ids.h"
#include "foundation/messages.h"
#include "foundation/scoped_value.h"
#include "foundation/text/strings.h"
#include "materials/library/windows/categories.h"
#include "materials/library/windows/thumbnails.h"
#include "render/preview/hit_records.h"
#include "render/preview/reshade.h"
#include "scene/material/current.h"
#include "scene/shader/catalogue.h"
#include "scene/shader/custom_picker.h"
#include "scene/shader/shader_file.h"
#include "system/machine.h"
#include "toolkit/dialogs/status_bar.h"
#include "toolkit/interface/windows.h"
#include "workbench/palette/materials_list.h"
#include "workbench/palette/palettes.h"
#include "workbench/view/picking.h"
#include "workbench/view/preview_window.h"

#include <utility>

namespace {

/// So that the view does not flash when a drag merely crosses it.
constexpr int hover_delay_ms = 250;
constexpr int no_material = -1;

// `highlighted` is the material that is lit, `hover_candidate` the one found at the last poll, and
// `hover_since` the time at which that candidate was first found.
struct {
    int highlighted = no_material;
    int hover_candidate = no_material;
    std::int64_t hover_since = 0;
} state;

bool is_in(const DropPlace& place, const ToolWindow* window) {
    // The null test is needed because a closed window and the window of an empty place are both
    // null and would otherwise match.
    return window && place.window == window && rect_at({}, win_pixel_size(window)).contains(place.point);
}

bool is_in_list(const DropPlace& place) {
    return is_in(place, itf_window(WindowId::materials_list));
}

int material_at_place(const DropPlace& place) {
    if (is_in_list(place))
        return materials_list_hit(place.point.x, place.point.y);
    const auto hit = is_in(place, preview_window()) ? pick_hit_at_window(place.point).hit : std::nullopt;
    return hit ? hit->material : no_material;
}

int category_at_place(const DropPlace& place) {
    return is_in(place, browser_categories_window()) ? browser_category_target_at(place.point) : -1;
}

void highlight_material(int material) {
    const int previous = std::exchange(state.highlighted, material);
    if (material == previous)
        return;
    // The number may have outlived its material, so it is checked against the table before its row
    // is touched.
    if (previous != no_material && previous < material_count())
        materials_list_row_normal(previous);
    // A material without a bitmap clears the highlight in the view, yet its row in the list is
    // still lit below.
    if (const PixelBitmap* bitmap = material != no_material ? dependency_bitmap(material) : nullptr)
        pick_highlight(material, *bitmap);
    else
        pick_highlight_clear();
    if (material != no_material)
        materials_list_row_style(material, RowStyle::highlighted);
}

// A change of material starts the time anew: one reached at 1000 ms counts as rested on from 1250
// ms. This works only if it is called at every poll.
bool has_rested_on(int material) {
    if (std::exchange(state.hover_candidate, material) != material)
        state.hover_since = sys::clock_ms();
    return sys::clock_ms() - state.hover_since >= hover_delay_ms;
}

// `target` is never the current category, because browser_category_target_at gives -1 for that
// one. The shaders are thus taken from one list and added at the end of another.
void move_selection_to(int target) {
    std::vector<ShaderItem>& items = catalogue().categories[target].items;
    for (ShaderItem& item : category_take_items(*catalogue_current_category(), browser_selection()))
        items.push_back(std::move(item));
    catalogue().modified = true;
    browser_show_items(browser_first_visible());
}

/// Reading may report an error, and the scene can change while that shows.
void dress_current_material(ShaderItem item) {
    if (!folder_shaders())
        return;
    // The index is noted so that the material can be recognised after the reading. The pointer
    // `dressed` is used only before it.
    const int index = material_current();
    const Material* dressed = material_cur_record();
    const auto picked = dressed && dressed->pick >= 0 ? picked_hit(dressed->pick) : std::nullopt;
    ShaderFile shader = shader_read(item.file_name, ShaderRead::with_tree, picked);
    if (!shader.tree)
        return;
    auto picker = custom_picker_read(item.file_name);
    // Fetched again, since the record may have moved or gone during the reading. If another
    // material is current by now, the shader is dropped.
    Material* material = material_cur_record();
    if (!material || material_current() != index)
        return;

    // Nothing was written to the material before this point, so a failed reading leaves it as it
    // was.
    material->shader = std::move(shader.doc);
    material->picker = std::move(picker);
    material->tex_scale = 1.0;
    material->shader_title = util_str_copy(catalogue_name(item.names), material_name_max);
    material->shader_file = item.file_name;
    prop_tree_replace(std::move(shader.tree), TreePart::all);
    // The open palette may be one whose edits do not concern this material's pixels.
    reshade_current_material();
}

void apply(const ShaderItem& item, int material) {
    if (material != material_current()) {
        // The flag is set just while the material is being selected, and goes back at the end of
        // this block.
        const ScopedValue dropping(palette_shader_dropping(), true);
        materials_list_select(material, true);
    }
    dress_current_material(item);
    // The count is tested again, because loading may have let the scene change. Selecting once
    // more follows the new shader.
    if (material < material_count())
        materials_list_select(material, true);
}

} // namespace

void browser_drag_over(const DropPlace& place) {
    const int material = material_at_place(place);
    // Leaving all materials, passing from a lit one to another and pointing at the list need no
    // delay. It applies just when nothing is lit and the mouse enters a material in the view.
    const bool at_once = material == no_material || state.highlighted != no_material || is_in_list(place);
    // has_rested_on stands first, so that its clock is kept up even when at_once is true.
    if (has_rested_on(material) || at_once)
        highlight_material(material);
    browser_category_row_highlight(category_at_place(place));

    if (is_in_list(place))
        materials_list_autoscroll(place.point.y);
    else if (is_in(place, browser_categories_window()))
        browser_categories_autoscroll(place.point.y);
}

void browser_drop(int pressed_item, const DropPlace& place) {
    if (const int category = category_at_place(place); category >= 0)
        return move_selection_to(category);

    const int material = material_at_place(place);
    const bool in_view = is_in(place, preview_window());
    if (material == no_material) {
        // A miss in the view is explained in the status bar; anywhere else the drop just ends.
        if (in_view) {
            msg_format_help(Help::drop_on_material);
            status_message(status_as_alert);
        }
        return;
    }
    // Stored before apply, since dress_current_material reads the shader with the hit that this
    // index names.
    if (in_view)
        material_at(material).pick = pick_hit_at_window(place.point).index;
    const bool several = browser_selection().size() > 1;
    // Passes a copy, so that the shader stays valid even if its category changes during the
    // loading.
    apply(ShaderItem(catalogue_current_category()->items[pressed_item]), material);
    // Only now, because loading the shader's images also writes to the status bar.
    if (several)
        status_alert(Alert::one_shader_applied);
}
