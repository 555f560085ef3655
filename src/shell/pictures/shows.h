// shell/pictures/shows.h: the pictures below a folder, one after another, round and round until Esc.
#pragma once

/// Asks for a folder and plays it at the rate of a film.
void movie_play();

/// Shows the program folder as its "slide.cmd" says, or else asks for a folder. "+" and "-" change the delay, "V" the
/// caption; Up goes back, Down and Enter go on.
void slide_show_command();
