// toolkit/interface/loader.h: reads the interface file, which holds the look and the layout of every window.
//
// A fault in the file is reported with its line and reading goes on, so that one slip does not cost the whole
// interface. The windows that are open close before the reading and open again after it. A file that cannot be read
// to its end (cut short inside a block, or a picture defined twice) ends the program at the first load, when there is
// no interface to go on with; on a later load it is reported and the interface in use stays, windows and all.
#pragma once

/// Reads the file of that number from the resource folder. When it is missing, reports that and changes nothing.
void itf_load(int number);

/// The number that the option "itfnum" gives.
int& itfnum();
void itf_load_default();

/// Reads the last file again.
void itf_reload();

/// Closes every interface window for good and forgets the descriptions, definitions and pictures.
void itf_unload();
