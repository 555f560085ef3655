/*
 * Holds the one hook table, made with its defaults on first use.
 */
#include "foundation/hooks.h"

FoundationHooks& foundation_hooks() {
    static FoundationHooks hooks;
    return hooks;
}
