// scene/files/reading.h: what the readers of models share.
#pragma once

#include "foundation/vec3.h"

#include <string_view>

/// Consumes the next significant character, on whatever line, when it is the marker.
bool text_accept(char marker);

/// Whether the tokenizer's line has another field before its end or a comment.
bool line_goes_on();

/// Consumes and returns the next character of the line when it is one of the markers; else 0.
char line_accept(std::string_view markers);

/// Returns a count of items that has just been read; one that the rest of the input could not hold is a fatal error.
int count_checked(int count);

/// For lists: what is no number would stay unread and be taken for 0 again and again, so it is a fatal error.
int read_required_int();

/// Three numbers of a position, each within coordinate_max; anything else is a fatal error with the file and line.
Vec3 read_coordinates();

/// A position that has been read otherwise, as an option file's camera: one whose coordinates are not all numbers
/// within coordinate_max is the same fatal error.
Vec3 checked_coordinates(Vec3 position);

/// Throws the fatal error for a damaged file, with the tokenizer's file and line.
[[noreturn]] void raise_malformed_line();
