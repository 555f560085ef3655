// toolkit/dialogs/dialogs.h: short questions to the user.
//
// One dialog exists at a time. Its answer goes to a callback after the window has closed, so the callback may open
// the next dialog. A caller either returns to the main loop at once or waits in a nested loop.
//
//     message_dialog({.message = Msg::ask_delete_layer, .on_answer = delete_layer_answered});
#pragma once

#include "foundation/message_ids.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

enum class DialogAnswer : std::uint8_t { refuse, accept };
enum class QuestionAnswer : std::uint8_t { discard, cancel, save };

/// The buttons of a message dialog: layouts 0, 1 and 2.
enum class DialogButtons : std::uint8_t { no_yes, cancel_ok, no_ok };

struct MessageDialog {
    std::optional<Msg> message;
    std::string message_argument; ///< Formatted into the message's "%s", when it has one.
    DialogButtons buttons = DialogButtons::cancel_ok;
    std::string preset;   ///< What the field starts with.
    int field_length = 0; ///< The field's text stays shorter than this; 0 for no field.
    /// What the two keys answer; without an answer a key is ignored. The close box answers as Esc does.
    std::optional<DialogAnswer> enter = DialogAnswer::accept, escape = DialogAnswer::refuse;
    std::function<void(DialogAnswer)> on_answer;
    bool wait = false;     ///< Return only when the dialog has closed.
    bool modeless = false; ///< The other windows stay in use beneath it.
};

/// Enter answers save; Esc and the close box answer cancel.
struct QuestionDialog {
    std::optional<Msg> message;
    bool quitting = false; ///< The first button is worded for leaving the program (layout 1).
    std::function<void(QuestionAnswer)> on_answer;
    bool wait = false;
};

/// Both are false when no answer will come: another dialog is open, or the window cannot be opened.
bool message_dialog(MessageDialog dialog);
bool question_dialog(QuestionDialog dialog);

/// Asks with Cancel and OK before something is lost, and waits. Enter answers Cancel, so that a key meant for the
/// field behind cannot accept. False unless the user has clicked OK, and when no dialog could be opened.
bool dialog_confirm(Msg message, std::string argument = {});

/// The text of the field when the last dialog closed.
const std::string& dialog_text();
bool dialog_is_open();
/// The text that the open dialog shows; empty without one.
std::string dialog_message();
