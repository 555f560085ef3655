/*
 * Keeps two independent pairs of callbacks, each with its own stack of saved pairs. A push copies
 * the current pair and leaves it in force until the owner assigns another; a pop overwrites the
 * current pair with the one saved last. Pushes and pops must therefore balance, except after a
 * reset.
 */
#include "toolkit/window/overlays.h"

#include "foundation/errors.h"

#include <utility>
#include <vector>

namespace {

struct OverlayStack {
    OverlayCallbacks current;
    std::vector<OverlayCallbacks> saved;

    void push(std::string_view complaint) {
        // Ten saved pairs fit; the eleventh push is fatal.
        if (saved.size() == INDIQ_DEPTH)
            err_fatal(complaint);
        saved.push_back(current);
    }

    void pop(std::string_view complaint) {
        if (saved.empty())
            err_fatal(complaint);
        current = std::move(saved.back());
        saved.pop_back();
    }
};

// Never destroyed, so that an owner in another module may still give its pair back while the program ends.
OverlayStack& overlay_stack = *new OverlayStack;
OverlayStack& drag_stack = *new OverlayStack;

} // namespace

OverlayCallbacks& overlay() {
    return overlay_stack.current;
}

OverlayCallbacks& drag_overlay() {
    return drag_stack.current;
}

void indiq_reset() {
    overlay_stack.saved.clear();
    drag_stack.saved.clear();
}

void indiq_push() {
    overlay_stack.push("indiq push overflow\n");
}

void indiq_pop() {
    overlay_stack.pop("indiq pop overflow\n");
}

void indiq_drag_push() {
    drag_stack.push("indiq drag push overflow\n");
}

void indiq_pop_drag() {
    drag_stack.pop("indiq pop drag overflow\n");
}

DragOverlayScope::DragOverlayScope(OverlayCallbacks pair) : depth_(drag_stack.saved.size()) {
    indiq_drag_push();
    drag_overlay() = std::move(pair);
}

DragOverlayScope::~DragOverlayScope() {
    // At the old depth the saved pair is already gone, and another pop would be fatal or take an
    // outer owner's pair.
    if (drag_stack.saved.size() > depth_)
        indiq_pop_drag();
}
