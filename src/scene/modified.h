// scene/modified.h: whether the scene has changes that are not saved.
//
// Whatever changes what a save would write sets the flag; a successful save clears it.
#pragma once

inline bool& scene_modified() {
    static bool modified = false;
    return modified;
}
