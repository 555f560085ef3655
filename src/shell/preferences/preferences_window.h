// shell/preferences/preferences_window.h: the window for the preview's size, the ray depths, the language and the
// shaders folder.
//
// Size and depths are edited in a working copy that only OK applies. Language and folder take effect at once.
#pragma once

void preferences_window_open();
/// Also writes the preferences file.
void preferences_window_close();

void preview_settings_keep();
/// Exchanges the working and the kept values, so a second Cancel brings the change back.
void preview_settings_swap();
