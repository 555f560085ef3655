// support/toolkit/hosted_items.h: a window of the shipped interface that hosts controls built by a test.
//
// Controls are built on items of the test's own, dressed in the shipped looks and styles, in the background palette's
// window, which is opened at a fixed place and size. A test that ends with an error shown fails.
#pragma once

#include "support/foundation/error_capture.h"
#include "support/toolkit/driver.h"
#include "toolkit/interface/windows.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

class HostedItems : public testing::Test {
protected:
    static constexpr WindowId host = WindowId::background;

    HostedItems();
    ~HostedItems() override;

    /// The look is the first whose name starts so, since the names of looks end in their size.
    int item(std::string_view look, Rect box, std::string_view style = "label", std::optional<Msg> message = {});

    ErrorCapture errors;
    Driver driver;

private:
    int next_item = 20'000;
};
