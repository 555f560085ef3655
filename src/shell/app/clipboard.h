// shell/app/clipboard.h: Cut, Copy and Paste, for the text being typed or else for a whole material.
//
// A material travels as its shader's tree and names; the image layers that the user laid over it stay where they are.
// Texts and materials never leave the program. Only the view goes to the desktop's clipboard.
#pragma once

void clipboard_cut();
void clipboard_copy();
void clipboard_paste();
void clipboard_copy_view();

/// For New, which frees every image: forgets a held material that uses one.
void clipboard_forget_images();
void clipboard_reset();
