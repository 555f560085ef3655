// shell/wiring.h: connects the layers.
//
// A folder may only include those below it. Where it must call upward it has a table of hooks, and every one of those
// tables is filled here, so this one file shows all the calls that run against the order of the folders.
#pragma once

void wiring_install();
