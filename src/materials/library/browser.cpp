#include "materials/library/browser.h"

namespace {

struct {
    int suspend_count = 0;
} state;

} // namespace

void browser_suspend() {
    ++state.suspend_count;
}

void browser_resume() {
    --state.suspend_count;
}
