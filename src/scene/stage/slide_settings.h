// scene/stage/slide_settings.h: how long a slide show keeps each picture, and where it writes the picture's name.
//
// The slide show's command file sets these through the option keywords "delay" and "text"; the show's own keys change
// them while it runs.
#pragma once

#include <cstdint>

struct SlideSettings {
    std::int64_t delay_seconds = 5;
    int caption = 0; ///< 0 for none, 1 at the top, 2 at the bottom; any higher number also means the bottom.
};

inline SlideSettings& slide_settings() {
    static SlideSettings settings;
    return settings;
}

/// Negative values are ignored.
inline void slide_set_delay(int seconds) {
    if (seconds >= 0)
        slide_settings().delay_seconds = seconds;
}

inline void slide_set_text(int mode) {
    if (mode >= 0)
        slide_settings().caption = mode;
}
