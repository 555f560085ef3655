/*
 * Turns Qt's mouse, key, wheel and drop events into the platform's queued events, and repaints
 * what damage() reports. Handlers note the pointer or modifiers first and then call post, which
 * stamps the current modifiers on the event. A left press can open a grab that lasts until
 * end_grab: a title bar grab moves its window directly, a box grab waits for the release, and a
 * client grab ends in mouse_up. Damage gathers in one region, which a single-shot timer paints at
 * intervals of about 16 ms. The inject functions send made-up Qt events through the same handlers.
 */
#include "platform/qt/work_area.h"

#include "platform/desktop.h"
#include "platform/qt/bridge.h"
#include "platform/qt/look.h"
#include "platform/testing.h"
#include "platform/window_stack.h"

#include <QCoreApplication>
#include <QFile>
#include <QMimeData>
#include <QPainter>
#include <QUrl>
#include <QtGui/qevent.h>

#include <algorithm>
#include <array>
#include <utility>

namespace platform {

namespace {

constexpr int frame_ms = 16;

/// What the desktop counts for one notch of the wheel, in eighths of a degree.
constexpr int wheel_notch = 120;

/// This much of a title bar always stays in the work area.
constexpr int handhold = 48;

/// In the order of `Key`.
constexpr std::array<int, key_count> qt_keys{Qt::Key_Down,   Qt::Key_Up,      Qt::Key_Left,     Qt::Key_Right,
                                             Qt::Key_Insert, Qt::Key_Delete,  Qt::Key_PageDown, Qt::Key_PageUp,
                                             Qt::Key_End,    Qt::Key_Backtab, Qt::Key_Home};

// The index in the table is the key's value: Key_Left at index 2 becomes Key 2. The table must
// therefore follow the enum's order.
std::optional<Key> held_key_of(int qt_key) {
    const auto found = std::ranges::find(qt_keys, qt_key);
    return found == qt_keys.end() ? std::nullopt : std::optional(static_cast<Key>(found - qt_keys.begin()));
}

/// What the desktop names F1 and the keys after it.
constexpr int function_keys = 12;

std::optional<int> function_key_of(int qt_key) {
    return qt_key >= Qt::Key_F1 && qt_key < Qt::Key_F1 + function_keys ? std::optional(qt_key - Qt::Key_F1 + 1)
                                                                       : std::nullopt;
}

std::optional<int> character_of(const QKeyEvent& event, Modifiers modifiers) {
    // Taken from the key, not the text: Ctrl+A gives 1 and Ctrl+Z gives 26. With Alt held as well,
    // the text decides.
    if (modifiers.ctrl && !modifiers.alt && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        return event.key() - Qt::Key_A + 1;
    return event.text().size() == 1 ? character_code(event.text().front()) : std::nullopt;
}

Modifiers modifiers_of(Qt::KeyboardModifiers held) {
    return {held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier), held.testFlag(Qt::AltModifier)};
}

Qt::KeyboardModifiers qt_modifiers(Modifiers held) {
    return Qt::KeyboardModifiers()
        .setFlag(Qt::ShiftModifier, held.shift)
        .setFlag(Qt::ControlModifier, held.ctrl)
        .setFlag(Qt::AltModifier, held.alt);
}

Point point_of(QPointF position) {
    // Floor rather than a cast, which would pull -0.3 into column 0; here it becomes -1.
    return {qFloor(position.x()), qFloor(position.y())};
}

/// The close or zoom box that shows at a point; empty when none does.
Rect box_at(Point point) {
    if (const Window* window = find_window(window_at(point)))
        for (const Rect& box : {close_box_rect(*window), zoom_box_rect(*window)})
            if (box.contains(point))
                return box;
    return {};
}

/// The first file that is being dragged, while it is over a window that takes it.
std::optional<Event> drop_of(const QDropEvent& event) {
    const Window* window = find_window(window_at(point_of(event.position())));
    const QList<QUrl> urls = event.mimeData()->urls();
    if (!window || !window->accepts_drops || urls.empty() || !urls.front().isLocalFile())
        return std::nullopt;
    return Event{.kind = EventKind::file_dropped,
                 .window = window->handle,
                 .path = QFile::encodeName(urls.front().toLocalFile()).toStdString()};
}

/// Always as a copy: the source of a move would delete the file.
void answer_drag(QDropEvent& event, bool accepted) {
    event.setDropAction(Qt::CopyAction);
    event.setAccepted(accepted);
}

// Delivered at once: the handlers have run when this returns, so events and their data may live on
// the caller's stack. Without a work area nothing is sent.
void send(QEvent&& event) {
    if (work_area())
        QCoreApplication::sendEvent(work_area(), &event);
}

} // namespace

WorkArea::WorkArea(QWidget* parent) : QWidget(parent) {
    // Qt then clears nothing before a paint, so paint_work_area has to cover the whole area it
    // gets.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAcceptDrops(true);

    since_frame_.start();
    next_frame_.setSingleShot(true);
    next_frame_.setTimerType(Qt::PreciseTimer);
    next_frame_.callOnTimeout([this] {
        since_frame_.restart();
        // The region is emptied before painting, so damage noted meanwhile goes to the next frame.
        repaint(std::exchange(damage_, {}));
    });
}

void WorkArea::note_damage(const Rect& area) {
    if (area.empty())
        return;
    damage_ += to_qt(area);
    // Waits out the rest of the 16 ms: 10 ms after the last frame the timer runs for 6 ms, and
    // after a longer rest for 0. While it runs, further areas just join the region.
    if (!next_frame_.isActive())
        next_frame_.start(static_cast<int>(std::max<qint64>(0, frame_ms - since_frame_.elapsed())));
}

void WorkArea::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    for (const QRect& area : event->region()) {
        // Each area starts from the painter's first state: the last one leaves it drawing rubber bands.
        painter.save();
        paint_work_area(painter, {area.x(), area.y(), area.width(), area.height()}, lit_box_);
        painter.restore();
    }
}

void WorkArea::resizeEvent(QResizeEvent*) {
    for (const Window* window : stacked_windows()) {
        const Point origin = window->client.origin();
        // Moving a window to where it stands applies the limits of the new size; only a window
        // that they shift is reported.
        move_window(window->handle, origin);
        if (window->client.origin() != origin)
            post({.kind = EventKind::window_moved, .window = window->handle, .position = window->client.origin()});
    }
}

void WorkArea::move_window(WindowHandle handle, Point to) {
    const Window* window = find_window(handle);
    if (!window)
        return;
    const int top = window->style.frame == Frame::caption ? captioned_top_min : 0;
    // In a work area 1280 wide, x ends at 1232 for a window of 48 or more, and at 1250 for one
    // that is 30 wide. The lower limits are applied last, so they win when the area is too small
    // for both.
    const Point reachable{std::max(0, std::min(to.x, width() - std::min(handhold, window->client.width))),
                          std::max(top, std::min(to.y, height() - 1))};
    window_place(handle, rect_at(reachable, window->client.size()));
}

void WorkArea::post(Event event) const {
    event.modifiers = modifiers_;
    post_event(std::move(event));
}

void WorkArea::note_pointer(const QMouseEvent& event) {
    pointer_ = point_of(event.position());
    // Scaled before rounding, which keeps the fraction: at a scale of 2, 10.5 gives pointer 10 and
    // fine pointer 21.
    fine_pointer_ = point_of(event.position() * display_scale());
    modifiers_ = modifiers_of(event.modifiers());
}

void WorkArea::light_box(const Rect& box) {
    if (box != lit_box_)
        note_damage(rect_union(std::exchange(lit_box_, box), box));
}

void WorkArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // A grab that is still open ends first, so that its mouse_up or window_moved comes before the
    // new press.
    end_grab();
    note_pointer(*event);
    const Window* window = find_window(window_at(pointer_));
    // A press on no window at all is handled like one on a client area and opens the same grab.
    if (!window || window->client.contains(pointer_)) {
        grab_ = Grab{};
        post({.kind = EventKind::mouse_down,
              .window = window_at(pointer_),
              .position = pointer_,
              .fine_position = fine_pointer_});
        return;
    }
    const Grab::Part part = close_box_rect(*window).contains(pointer_)  ? Grab::Part::close_box
                            : zoom_box_rect(*window).contains(pointer_) ? Grab::Part::zoom_box
                                                                        : Grab::Part::title_bar;
    if (window->style.frame != Frame::caption)
        return;
    grab_ = Grab{part, window->handle, pointer_, window->client.origin()};
    if (part == Grab::Part::title_bar)
        post({.kind = EventKind::title_press, .window = window->handle});
}

void WorkArea::mouseMoveEvent(QMouseEvent* event) {
    note_pointer(*event);
    if (!event->buttons().testFlag(Qt::LeftButton))
        end_grab(); // The release went to a dialog or to another program.
    // Worked out from the press, not from the last move: origin 100, press 110 and pointer 150
    // give 140. A pointer that overshoots a limit therefore finds its old hold again on the way
    // back.
    if (grab_ && grab_->part == Grab::Part::title_bar)
        move_window(grab_->window, grab_->origin + pointer_ - grab_->press);
    light_box(grab_ ? Rect{} : box_at(pointer_));
    post({.kind = EventKind::mouse_move, .position = pointer_, .fine_position = fine_pointer_});
}

void WorkArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !grab_)
        return;
    note_pointer(*event);
    const bool on_box = grab_->part == Grab::Part::close_box || grab_->part == Grab::Part::zoom_box;
    // Counts only when the pointer is over the very box it pressed: the box now under it must
    // contain the press point too. Sliding off cancels.
    if (on_box && box_at(pointer_).contains(grab_->press))
        post({.kind = grab_->part == Grab::Part::close_box ? EventKind::window_close : EventKind::window_zoom,
              .window = grab_->window});
    end_grab();
}

void WorkArea::end_grab() {
    const std::optional<Grab> grab = std::exchange(grab_, std::nullopt);
    if (!grab)
        return;
    // A client grab pairs its mouse_down with one mouse_up. For the others, window_moved is posted
    // once at the end, and only when the window stands elsewhere than at the press.
    if (grab->part == Grab::Part::client)
        post({.kind = EventKind::mouse_up, .position = pointer_, .fine_position = fine_pointer_});
    else if (const Window* window = find_window(grab->window); window && window->client.origin() != grab->origin)
        post({.kind = EventKind::window_moved, .window = window->handle, .position = window->client.origin()});
}

void WorkArea::wheelEvent(QWheelEvent* event) {
    pointer_ = point_of(event->position());
    modifiers_ = modifiers_of(event->modifiers());
    wheel_left_ += event->angleDelta().y();
    // Division rounds towards zero and the rest is carried over: three turns of 50 make 150, which
    // posts one notch and keeps 30. Turns the other way work alike.
    const int notches = wheel_left_ / wheel_notch;
    wheel_left_ -= notches * wheel_notch;
    if (notches != 0)
        post({.kind = EventKind::wheel, .window = window_at(pointer_), .position = pointer_, .code = notches});
    event->accept();
}

void WorkArea::leaveEvent(QEvent*) {
    light_box({});
    post({.kind = EventKind::pointer_left});
}

void WorkArea::note_modifiers(const QKeyEvent& event, bool down) {
    // Desktops disagree on whether a modifier's own event already counts it.
    Modifiers now = modifiers_of(event.modifiers());
    now.shift = event.key() == Qt::Key_Shift ? down : now.shift;
    now.ctrl = event.key() == Qt::Key_Control ? down : now.ctrl;
    now.alt = event.key() == Qt::Key_Alt ? down : now.alt;
    // Stored before posting, because post stamps modifiers_ on the event.
    if (std::exchange(modifiers_, now) != now)
        post({.kind = EventKind::modifiers});
}

void WorkArea::set_key(Key key, bool down) {
    // A reference into the bitset, not a copy, so the assignment below is kept. Auto-repeat stops
    // at the comparison: a held key posts one key_down.
    auto held = held_keys_[static_cast<std::size_t>(key)];
    if (held == down)
        return;
    held = down;
    post({.kind = down ? EventKind::key_down : EventKind::key_up, .key = key});
}

void WorkArea::keyPressEvent(QKeyEvent* event) {
    note_modifiers(*event, true);
    if (const std::optional<Key> key = held_key_of(event->key()))
        set_key(*key, true);
    else if (const std::optional<int> number = function_key_of(event->key()))
        post({.kind = EventKind::function_key, .code = *number});
    else if (const std::optional<int> code = character_of(*event, modifiers_))
        post({.kind = EventKind::character, .code = *code});
}

void WorkArea::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat())
        return;
    note_modifiers(*event, false);
    // When Shift comes up first, the key that went down as Backtab comes up as Tab.
    if (const std::optional<Key> key = held_key_of(event->key() == Qt::Key_Tab ? Qt::Key_Backtab : event->key()))
        set_key(*key, false);
}

/// Whatever is held now will be let go elsewhere.
void WorkArea::focusOutEvent(QFocusEvent*) {
    modifiers_ = {};
    post({.kind = EventKind::modifiers});
    // Keys that are up are skipped in set_key, so just the held ones post key_up, already with the
    // modifiers cleared.
    for (int key = 0; key < key_count; ++key)
        set_key(static_cast<Key>(key), false);
    end_grab();
}

void WorkArea::dragEnterEvent(QDragEnterEvent* event) {
    // No position check yet: Qt sends the moves only to a widget that accepted the entry, and the
    // pointer may still reach a window that takes the file.
    answer_drag(*event, event->mimeData()->hasUrls());
}

void WorkArea::dragMoveEvent(QDragMoveEvent* event) {
    answer_drag(*event, drop_of(*event).has_value());
}

void WorkArea::dropEvent(QDropEvent* event) {
    const std::optional<Event> drop = drop_of(*event);
    answer_drag(*event, drop.has_value());
    if (drop)
        post(*drop);
}

void damage(const Rect& area) {
    if (QWidget* widget = work_area())
        static_cast<WorkArea*>(widget)->note_damage(area);
}

void inject_mouse(EventKind kind, Point position, Modifiers modifiers) {
    static bool down = false;
    const bool move = kind == EventKind::mouse_move;
    // Remembered between calls, because a move has to carry the button state: without the left
    // button, mouseMoveEvent would end the grab.
    down = move ? down : kind == EventKind::mouse_down;
    const QPointF at(position.x, position.y);
    const QEvent::Type change = down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease;
    send(QMouseEvent(move ? QEvent::MouseMove : change, at, at, move ? Qt::NoButton : Qt::LeftButton,
                     down ? Qt::LeftButton : Qt::NoButton, qt_modifiers(modifiers)));
}

void inject_key(Key key, bool down, Modifiers modifiers) {
    send(QKeyEvent(down ? QEvent::KeyPress : QEvent::KeyRelease, qt_keys.at(static_cast<std::size_t>(key)),
                   qt_modifiers(modifiers)));
}

void inject_character(std::string_view character, Modifiers modifiers) {
    const QString text = to_qt(character);
    // Qt's letter keys have the codes of the capitals, so c with Ctrl becomes Key_C and
    // character_of gives 3.
    const int key = text.isEmpty() ? int{Qt::Key_unknown} : text.front().toUpper().unicode();
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        send(QKeyEvent(type, key, qt_modifiers(modifiers), text));
}

void inject_function_key(int number, Modifiers modifiers) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        send(QKeyEvent(type, Qt::Key_F1 + number - 1, qt_modifiers(modifiers)));
}

void inject_pointer_leaving() {
    send(QEvent(QEvent::Leave));
}

void inject_wheel(Point position, int notches, Modifiers modifiers) {
    const QPointF at(position.x, position.y);
    // Two notches become an angle of 240, which wheelEvent divides back by 120.
    send(QWheelEvent(at, at, {}, {0, notches * wheel_notch}, Qt::NoButton, qt_modifiers(modifiers), Qt::NoScrollPhase,
                     false));
}

void inject_drop(Point position, const std::string& path) {
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QFile::decodeName(path.c_str()))});
    const QPoint at(position.x, position.y);
    send(QDragEnterEvent(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier));
    send(QDropEvent(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier));
}

} // namespace platform
