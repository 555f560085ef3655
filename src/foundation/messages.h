// foundation/messages.h: the catalogue that holds every text the user sees, in the current language.
//
// A message file has the language's name on its first line, then one quoted text a line, optionally after its index.
// An entry "NULL" closes each of the first eight groups: general texts, help, alerts, errors, then the lists.
// A text that the catalogue lacks is empty. Arguments are checked against the text (foundation/text/format.h).
#pragma once

#include "foundation/text/format.h"

#include <span>

enum class Msg : int;
enum class Help : int;
enum class Alert : int;
enum class Error : int;

enum class MessageGroup {
    general,
    help,
    alerts,
    errors,
    size_presets,
    antialiasing_levels,
    output_formats,
    picker_kinds,
    mapping_modes,
};

/// Replaces the catalogue and raises on_catalogue_loaded, whose handler reads the menus with it. A missing or malformed
/// file, or a fault that the handler throws, leaves the old catalogue in place: the first load throws the FatalError,
/// a later one shows it and returns false.
bool msg_load(int language);
/// The number of the language loaded last.
int msg_language();

/// All texts of a group; valid until the next msg_load.
std::span<const std::string> msg_group(MessageGroup group);
std::string msg_text(Msg message);

/// The text formatted last, at most 255 characters.
std::string& msg_buffer();
/// Formats into msg_buffer() and returns a copy.
std::string msg_format_list(MessageGroup group, int number, FormatArgs args);

template <class... Args>
std::string msg_format(Msg message, const Args&... args) {
    return msg_format_list(MessageGroup::general, static_cast<int>(message), {FormatArg(args)...});
}

template <class... Args>
std::string msg_format_help(Help help, const Args&... args) {
    return msg_format_list(MessageGroup::help, static_cast<int>(help), {FormatArg(args)...});
}

template <class... Args>
std::string msg_format_alert(Alert alert, const Args&... args) {
    return msg_format_list(MessageGroup::alerts, static_cast<int>(alert), {FormatArg(args)...});
}
