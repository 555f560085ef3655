/*
 * Ties each described window to the tool window that shows it: a description whose `window` is
 * null is closed. Opening stores the pointer and the callbacks in the description and moves it to
 * the front of the list, so the list also records the order of opening. Painting and moving start
 * from the tool window and find the description through that pointer. Callbacks may close, reopen
 * or replace things while they run, so the code works on copies or looks the window up again by
 * id.
 */
#include "toolkit/interface/windows.h"

#include "foundation/messages.h"
#include "toolkit/widgets/draw.h"

#include <algorithm>
#include <utility>

namespace {

// Closed descriptions hold a null pointer, so a search for null would match the first of them; the
// test for null keeps that from passing as a result.
ItfWindow* description_of(const ToolWindow* window) {
    const auto found = std::ranges::find(itf_descriptions(), window, &ItfWindow::window);
    return !window || found == itf_descriptions().end() ? nullptr : &*found;
}

void paint_image(const ItfWindow& description, const ItfImage& image) {
    if (const auto size = simage_size(image.picture)) {
        const Rect box = itf_resolve(description, rect_at(image.position, *size), *size);
        simage_draw(image.picture, box.x, box.y);
    }
}

void paint_text(const ItfWindow& description, const ItfText& text) {
    const ItfStyle* style = itf_style_get(text.style);
    if (!text.message || !style || !style->font)
        return;
    const std::string words = msg_text(*text.message);
    // The text is measured after the message is looked up, since its width depends on the words of
    // the current language.
    const Rect box = itf_resolve(description, text.box, {gfx_text_width(words, style->font), style->font->height});
    gfx_set_colour(style->colours.text);
    gfx_set_back_colour(style->colours.background);
    gfx_move_to(box.origin());
    gfx_draw_text(words, style->font, box.width, box.height, style->align, false);
}

} // namespace

bool itf_open(WindowId id, ItfCallbacks callbacks) {
    // Comes before the description is read, because the client rectangle below is made from the
    // size that this call leaves.
    itf_fit_size(id);
    const ItfWindow* closed = itf_find(id);
    if (!closed || closed->window)
        return false;
    // Close, grow and zoom are passed on only where the description allows them; a callback given
    // for a fixed window is dropped here.
    ToolWindow* window = win_open({.client = rect_at(closed->position, closed->size),
                                   .type = closed->type,
                                   .title = closed->title ? msg_text(*closed->title) : "",
                                   .modal = closed->modal,
                                   .paint = std::move(callbacks.paint),
                                   .close = closed->closeable ? std::move(callbacks.close) : nullptr,
                                   .grow = closed->resizeable ? std::move(callbacks.grow) : nullptr,
                                   .zoom = closed->zoomable ? std::move(callbacks.zoom) : nullptr,
                                   .move = std::move(callbacks.move)});
    if (!window)
        return false;

    std::list<ItfWindow>& descriptions = itf_descriptions();
    // Splicing moves the node without copying it, so pointers to descriptions stay valid. The
    // front is the window opened last.
    descriptions.splice(descriptions.begin(), descriptions, std::ranges::find(descriptions, id, &ItfWindow::id));
    ItfWindow& description = descriptions.front();
    description.window = window;
    description.close_me = std::move(callbacks.close_me);
    description.reopen = std::move(callbacks.reopen);
    return true;
}

bool itf_close(WindowId id) {
    ItfWindow* description = itf_find(id);
    if (!description || !description->window)
        return false;
    // The pointer is cleared before the window is closed, so code that runs during the closing
    // already finds the window closed, and a second itf_close returns false.
    win_close(std::exchange(description->window, nullptr));
    return true;
}

ToolWindow* itf_window(WindowId id) {
    const ItfWindow* description = itf_find(id);
    return description ? description->window : nullptr;
}

std::vector<WindowId> itf_open_windows() {
    std::vector<WindowId> ids;
    for (const ItfWindow& description : itf_descriptions())
        if (description.window)
            ids.insert(ids.begin(), description.id);
    return ids;
}

bool itf_on_event(WindowId id, EventCallback callback) {
    ToolWindow* window = itf_window(id);
    win_on_event(window, std::move(callback));
    return window != nullptr;
}

bool itf_request_close(WindowId id) {
    const ItfWindow* description = itf_find(id);
    if (!description)
        return false;
    // Callbacks are called through a copy: they may well replace themselves.
    if (const WindowCallback close_me = description->close_me; close_me && description->window)
        close_me(description->window);
    else
        itf_close(id);
    return true;
}

bool itf_set_reopen(WindowId id, ReopenCallback reopen) {
    ItfWindow* description = itf_find(id);
    if (description)
        description->reopen = std::move(reopen);
    return description != nullptr;
}

bool itf_reopen(WindowId id) {
    const ItfWindow* description = itf_find(id);
    if (!description || description->window)
        return false;
    // The copy is needed because a `reopen` that calls itf_open overwrites the stored callback
    // while it is running.
    if (const ReopenCallback reopen = description->reopen)
        reopen(id);
    return true;
}

void itf_reopen_all() {
    // The ids are a separate list, so the loop is not disturbed when opening reorders the
    // descriptions. A window that its `close_me` leaves open is passed over by itf_reopen.
    for (const WindowId id : itf_open_windows()) {
        itf_request_close(id);
        itf_reopen(id);
    }
}

bool itf_paint(const ItfWindow& description) {
    // A copy, because a picture that fails to load is reported and the interface may be read again meanwhile.
    const ItfWindow painted{.id = description.id,
                            .size = description.size,
                            .frames = description.frames,
                            .images = description.images,
                            .texts = description.texts};
    // Looks the window up by id each time, since loading a picture may have closed or replaced it.
    // False means that there is nothing left to draw on.
    const auto take_port = [id = painted.id] {
        win_set_port(itf_window(id));
        return itf_window(id) != nullptr;
    };
    for (const ItfImage& image : painted.images)
        if (take_port())
            paint_image(painted, image);
    // Asked once more, for the time after the last picture and for windows without pictures.
    if (!take_port())
        return false;
    for (const ItfText& text : painted.texts)
        paint_text(painted, text);
    for (const ItfFrame& frame : painted.frames)
        if (const ItfCadre* cadre = itf_cadre_get(frame.cadre))
            widget_draw_frame(itf_resolve(painted, frame.box, painted.size), cadre->bevel);
    return true;
}

bool itf_paint_id(WindowId id) {
    const ItfWindow* description = itf_find(id);
    return description && itf_paint(*description);
}

void itf_std_paint(ToolWindow* window) {
    // The widgets below are drawn even when the window has no description.
    if (const ItfWindow* description = description_of(window))
        itf_paint(*description);
    widget_draw_window(window);
}

void itf_std_move(ToolWindow* window, int x, int y) {
    // The next opening and the saved option lines both take their place from here.
    if (ItfWindow* description = description_of(window))
        description->position = {x, y};
}
