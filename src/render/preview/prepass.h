// render/preview/prepass.h: finding what every preview pixel sees first.
//
// No ray is cast: the triangles are scan-converted into a depth buffer, and each pixel's hit is then computed on the
// face that won it. A pre-pass follows every change of geometry, camera or preview size. It serves events as it goes
// and leaves every pixel marked for the main loop to shade. It needs no window.
#pragma once

/// The pre-pass alone. It first puts a requested preview size in force, and the display's scale (`win_display_scale`)
/// when that has changed. An event that asks for one while another runs makes that one start over.
void prepass_run(int display_scale);
bool prepass_under_way();
