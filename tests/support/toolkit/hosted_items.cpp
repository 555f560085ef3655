/*
 * Opens one window of a fixed size under a running driver and lets tests place items in it, each
 * with a look picked by the start of its name. Any error text captured by the end fails the test.
 */
#include "support/toolkit/hosted_items.h"

#include "foundation/folders.h"
#include "support/foundation/test_folder.h"
#include "toolkit/interface/definitions.h"
#include "toolkit/interface/description.h"
#include "toolkit/interface/loader.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/text/editing.h"

#include <algorithm>

HostedItems::HostedItems() {
    load_shipped_catalogue();
    folder_find_resource(source_path());
    itf_load(0);
    itf_set_position(host, {100, 100});
    itf_set_size(host, {320, 400});
    itf_open(host, {});
    itf_on_event(host, [](ToolWindow*, EvtCode code) { widget_key(code); });
    item_caret_enable();
    driver.settle();
}

HostedItems::~HostedItems() {
    EXPECT_EQ(errors.text(), "");
}

int HostedItems::item(std::string_view look, Rect box, std::string_view style, std::optional<Msg> message) {
    const auto& looks = itf_definitions().widgets;
    // The first look in the order of the definitions wins when several names start alike. Without
    // a match the item is defined with an empty name.
    const auto found = std::ranges::find_if(looks, [&](const ItfWidget& one) { return one.name.starts_with(look); });
    itf_item_define(host, next_item, {found != looks.end() ? found->name : "", box, message, style});
    return next_item++;
}
