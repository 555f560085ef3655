// foundation/hooks.h: the events that the foundation raises for the layers above it.
//
// The shell fills the table at start-up. With the defaults everything works without a window. Errors go to the sink
// of foundation/errors.h, not through here.
#pragma once

struct FoundationHooks {
    /// Another catalogue of messages is in force; `replaced` when one was in force before it.
    void (*on_catalogue_loaded)(bool replaced) = [](bool) {};
};

FoundationHooks& foundation_hooks();
