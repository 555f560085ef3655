/*
 * Runs the message and question dialogs from one shared record. The public calls turn their
 * options into a Request, and ask() stores it, builds the window from it and waits if told to.
 * Buttons, answering keys and the close box all end in dialog_on_button, which closes the window
 * before it calls back. The request stays stored while the window is open, so that a reopened
 * window can be built from it again.
 */
#include "toolkit/dialogs/dialogs.h"

#include "foundation/messages.h"
#include "foundation/scoped_value.h"
#include "toolkit/controls/item_controls.h"
#include "toolkit/dialogs/error_window.h"
#include "toolkit/dialogs/kit.h"
#include "toolkit/hooks.h"
#include "toolkit/interface/windows.h"
#include "toolkit/widgets/text/editing.h"
#include "toolkit/widgets/text/list.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int item_first_line = 0, item_last_line = 3;
/// The field lies below the last line: on this item plus the number of lines, of which there is room for one at least.
constexpr int item_field_base = 11;
constexpr int item_cancel = 22, item_no = 23, item_yes = 24, item_ok = 25;
// These belong to the question window and overlap the numbers above: 22 is Cancel there and the
// quitting button here.
constexpr int item_quit_unsaved = 22, item_question_cancel = 23, item_save = 24, item_go_on_unsaved = 25;

/// Both kinds of dialog. An answer is the position of its button.
struct Request {
    WindowId window = WindowId::none;
    std::optional<Msg> message;
    std::string message_argument;
    std::vector<int> button_items;
    std::string preset;
    int field_length = 0;
    std::optional<int> enter, escape;
    std::function<void(int)> on_answer;
    bool modeless = false;
};

// The request keeps its window id after closing, and dialog_is_open looks that window up.
// answers_given only grows, so a waiting caller can compare it with an earlier count.
struct {
    Request request;
    Widget field;
    std::string text;
    int answers_given = 0;
} dialog;

void dialog_close() {
    dialog_close_window(dialog.request.window);
}

/// From outside, for a reload: no answer is given.
void dialog_on_close(ToolWindow*) {
    dialog_close();
}

void dialog_on_button(int answer) {
    // Read before the window closes, while the field still exists.
    dialog.text = widget_item_text(dialog.field, 0);
    dialog_close();
    ++dialog.answers_given;
    // Moved to a local because the callback may open the next dialog, whose request replaces this
    // one and would destroy the function while it runs. The count has gone up by then, so the
    // first caller's wait can end.
    const auto on_answer = std::move(dialog.request.on_answer);
    on_answer(answer);
}

// Without an answer for the key or the close box nothing happens, and the dialog stays open.
void answer_if_any(std::optional<int> answer) {
    if (answer)
        dialog_on_button(*answer);
}

void dialog_on_close_box(ToolWindow*) {
    answer_if_any(dialog.request.escape);
}

void dialog_on_key(ToolWindow*, EvtCode key) {
    if (key == EVT_ENTER || key == EVT_ESCAPE)
        answer_if_any(key == EVT_ENTER ? dialog.request.enter : dialog.request.escape);
    else
        toolkit_hooks().on_key_unused(key);
}

void add_field(const Request& request, int item) {
    dialog.field = itf_item_control(request.window, item, WidgetType::list);
    itf_item_add_text(request.window, dialog.field, item, request.preset,
                      {.max_length = request.field_length, .editable = true});
    widget_show(dialog.field, true);
    // Item 0 must be selected first, since item_select_all is not told which field is meant.
    widget_select_item(dialog.field, 0);
    item_select_all();
}

// Declared early because dialog_reopen calls it, while its own helper open_window passes
// dialog_reopen on.
bool dialog_build();

void dialog_reopen(WindowId id) {
    if (id == dialog.request.window)
        dialog_build();
}

bool open_window(const Request& request) {
    ItfWindow* description = itf_find(request.window);
    if (!description)
        return false;
    // The description is changed only while the window opens and then gets its own setting back. A
    // request can take modality away but never add it: a window described as not modal stays so.
    const ScopedValue modal(description->modal, description->modal && !request.modeless);
    return dialog_open_window(request.window,
                              {.close_me = dialog_on_close, .close = dialog_on_close_box, .reopen = dialog_reopen},
                              dialog_on_key);
}

/// Formatted each time it is shown, so that it follows a change of language.
std::string dialog_message_of(const Request& request) {
    if (!request.message)
        return {};
    return request.message_argument.empty() ? msg_text(*request.message)
                                            : msg_format(*request.message, request.message_argument);
}

bool dialog_build() {
    const Request& request = dialog.request;
    const std::string text = dialog_message_of(request);
    const std::vector<std::string> lines = request.message
                                               ? err_wrap_lines(request.window, item_first_line, item_last_line, text)
                                               : std::vector<std::string>();
    // Three lines put the field on item 14. One line or no message puts it on 12, since an empty
    // message still takes up the room of one line.
    const int field_item = item_field_base + std::max<int>(std::ssize(lines), 1);
    // The lines are wrapped before this and the window opens after it, because the fitting needs
    // their number.
    dialog_fit_lines(request.window, item_first_line, item_last_line, std::max<int>(std::ssize(lines), 1),
                     request.field_length > 0 ? std::optional(field_item) : std::nullopt);
    if (!open_window(request))
        return false;
    for (int line = 0; line < std::ssize(lines); ++line)
        dialog_add_line(request.window, item_first_line + line, lines[line]);
    if (request.field_length > 0)
        add_field(request, field_item);
    // The index is the answer handed back, so button_items must follow the order of the enum: for
    // a question 0 is discard, 1 cancel and 2 save.
    for (int answer = 0; answer < std::ssize(request.button_items); ++answer) {
        const auto answered = [answer] { dialog_on_button(answer); };
        // The button that Enter presses is the default, which wears the accent; without an Enter none is.
        dialog_add_button(request.window, request.button_items[answer], answered, request.enter == answer);
    }
    return true;
}

bool ask(Request request, bool wait) {
    // Refused before the stored request is touched, because the open dialog still answers from it.
    if (dialog_is_open())
        return false;
    dialog.request = std::move(request);
    if (!dialog_build())
        return false;
    // By the count, because the answer's callback may open the next dialog, which is not this caller's to wait for.
    if (wait)
        dialog_run_while(
            [before = dialog.answers_given] { return dialog_is_open() && dialog.answers_given == before; });
    return true;
}

// The wrapper can be called even when on_answer is empty, which is why dialog_on_button calls it
// without a test.
template <class Answer>
std::function<void(int)> by_position(std::function<void(Answer)> on_answer) {
    return [callback = std::move(on_answer)](int position) {
        if (callback)
            callback(static_cast<Answer>(position));
    };
}

// The way back from by_position, for the keys: refuse becomes 0, accept 1, and no answer stays
// none.
std::optional<int> position_of(std::optional<DialogAnswer> answer) {
    return answer ? std::optional(static_cast<int>(*answer)) : std::nullopt;
}

} // namespace

// The first button always refuses and the second accepts. cancel_ok gives items 22 and 25, no_yes
// gives 23 and 24, no_ok gives 23 and 25.
bool message_dialog(MessageDialog message) {
    return ask({.window = WindowId::message_dialog,
                .message = message.message,
                .message_argument = std::move(message.message_argument),
                .button_items = {message.buttons == DialogButtons::cancel_ok ? item_cancel : item_no,
                                 message.buttons == DialogButtons::no_yes ? item_yes : item_ok},
                .preset = std::move(message.preset),
                .field_length = message.field_length,
                .enter = position_of(message.enter),
                .escape = position_of(message.escape),
                .on_answer = by_position(std::move(message.on_answer)),
                .modeless = message.modeless},
               message.wait);
}

// Quitting changes only the item used for the first button; either one stands at position 0 and
// answers discard.
bool question_dialog(QuestionDialog question) {
    return ask(
        {.window = WindowId::question_dialog,
         .message = question.message,
         .button_items = {question.quitting ? item_quit_unsaved : item_go_on_unsaved, item_question_cancel, item_save},
         .enter = static_cast<int>(QuestionAnswer::save),
         .escape = static_cast<int>(QuestionAnswer::cancel),
         .on_answer = by_position(std::move(question.on_answer))},
        question.wait);
}

// Waiting is essential, since the callback writes to a local by reference. The result starts as
// false, so a dialog that does not open or closes without an answer counts as a refusal.
bool dialog_confirm(Msg message, std::string argument) {
    bool confirmed = false;
    message_dialog({.message = message,
                    .message_argument = std::move(argument),
                    .enter = DialogAnswer::refuse,
                    .on_answer = [&](DialogAnswer answer) { confirmed = answer == DialogAnswer::accept; },
                    .wait = true});
    return confirmed;
}

// Refers to the shared string, which the next answer overwrites; a caller that needs the text for
// longer must copy it.
const std::string& dialog_text() {
    return dialog.text;
}

// Judged by the window itself, so a dialog closed from outside without an answer also ends a wait.
bool dialog_is_open() {
    return itf_window(dialog.request.window) != nullptr;
}

std::string dialog_message() {
    return dialog_is_open() ? dialog_message_of(dialog.request) : std::string();
}
