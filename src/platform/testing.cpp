/*
 * Keeps a plain pointer to the script, which must outlive its installation.
 */
#include "platform/testing.h"

namespace platform {

namespace {

Script* installed_script = nullptr;

} // namespace

void set_script(Script* script) {
    installed_script = script;
    sys::set_clock(script);
}

Script* script() {
    return installed_script;
}

} // namespace platform
