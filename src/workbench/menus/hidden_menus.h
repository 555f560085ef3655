// workbench/menus/hidden_menus.h: the five menus that are built in, and hidden until their word is typed.
//
// Reading a menu file replaces every menu, so these are built anew after each one; those that showed show again.
#pragma once

/// In this order, after the menu file was read.
void hidden_menus_reset();
void hidden_menus_build();
void hidden_menus_reshow();

void menu_expert_toggle();
void menu_pixel_toggle();
void menu_show_toggle();
void menu_traducteurs_toggle();
void menu_shaders_toggle();
