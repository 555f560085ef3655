// shell/app/info_box.h: the About box, with the scene's counts and a picture that falls like a curtain.
#pragma once

/// True when it is open, also when it already was.
bool info_box_open();
