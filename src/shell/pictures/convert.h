// shell/pictures/convert.h: converts every picture below a folder to another format, in place.
//
// A source is deleted only when its successor is complete and has its name, and no other file is ever replaced. The
// user is asked once, before the first picture, since every original that is converted goes.
#pragma once

enum class ConvertTo { tga, pict, aro, prw };

/// Asks for the folder. No driver writes "pict", so that converts nothing.
void images_convert_command(ConvertTo format);
