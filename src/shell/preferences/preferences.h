// shell/preferences/preferences.h: the settings that outlive a scene, and the languages that are installed.
//
// The preferences are an option file in the resource folder, so the option reader applies them; until one has been
// written, the defaults file stands in.
#pragma once

#include <span>
#include <string>
#include <string_view>

struct Language {
    std::string name; ///< The first line of its catalogue.
    int number = 0;   ///< The number in its files' names.
};

/// Finds the languages, applies the preferences or the defaults, and loads the chosen language's catalogue.
void languages_and_preferences_read();
/// A failure leaves the old file, without a message.
void preferences_write();

std::span<const Language> prefs_languages();
/// The chosen language's position in that list, and its number.
int prefs_language_index();
int prefs_language_number();

/// Both only choose; msg_load makes the choice show. A name or position that is not installed changes nothing.
void prefs_language_by_name(std::string_view name);
void prefs_language_by_index(int index);
