// scene/stage/reorder.h: dragging an entry to another place in a list, for the lights and the viewpoints.
#pragma once

#include "foundation/check.h"

#include <algorithm>
#include <span>

/// Takes an entry out and puts it back at `to`; those in between close up.
template <class T>
void list_move(std::span<T> list, int from, int to) {
    CHECK(from >= 0 && from < std::ssize(list) && to >= 0 && to < std::ssize(list));
    const auto first = list.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
}

/// Where that move takes the entry at `index`.
constexpr int index_after_move(int index, int from, int to) {
    if (index == from)
        return to;
    return index - (from < index && index <= to) + (to <= index && index < from);
}
