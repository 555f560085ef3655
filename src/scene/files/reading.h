// scene/files/reading.h: what the readers of models share.
//
// A long read serves events, so that its progress shows and Esc stops it. The scene is half built meanwhile, and no
// command may clear, save, render or edit it.
#pragma once

#include "toolkit/commands.h"

#include <string_view>
#include <vector>

/// While one lives, every command but Quit is greyed. May be nested.
class [[nodiscard]] SceneReading {
public:
    SceneReading();
    ~SceneReading();
    SceneReading(const SceneReading&) = delete;
    SceneReading& operator=(const SceneReading&) = delete;

private:
    std::vector<Command> greyed_;
};

/// While this holds, dropped files must be ignored and the scene must not be saved.
bool scene_is_being_read();

/// Consumes the next significant character, on whatever line, when it is the marker.
bool text_accept(char marker);

/// Whether the tokenizer's line has another field before its end or a comment.
bool line_goes_on();

/// Consumes and returns the next character of the line when it is one of the markers; else 0.
char line_accept(std::string_view markers);

/// Returns a count of items that has just been read; one that the rest of the input could not hold is a fatal error.
int count_checked(int count);

/// Throws the fatal error for a damaged file, with the tokenizer's line.
[[noreturn]] void raise_malformed_line();
