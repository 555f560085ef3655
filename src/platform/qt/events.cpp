#include "platform/events.h"

#include "platform/desktop.h"
#include "platform/qt/bridge.h"
#include "platform/testing.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <deque>

namespace platform {

namespace {

struct Queue {
    std::deque<Event> events;
    std::uint64_t posted = 0;
} queue;

} // namespace

void post_event(Event event) {
    // Of a run of moves only the last matters, so a slow loop never falls behind the pointer.
    if (event.kind == EventKind::mouse_move && events_pending() && queue.events.back().kind == EventKind::mouse_move)
        queue.events.pop_back();
    queue.events.push_back(std::move(event));
    ++queue.posted;
}

void inject_event(Event event) {
    post_event(std::move(event));
}

void clear_events() {
    queue.events.clear();
}

void poll_events() {
    if (script())
        script()->polled();
    else if (desktop_is_open())
        QCoreApplication::processEvents();
}

void wait_for_events(int milliseconds) {
    if (script())
        return script()->wait(milliseconds);
    if (!desktop_is_open())
        return QThread::msleep(milliseconds);

    // Qt leaves these deletions to an event loop of its own, and none is ever entered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QTimer limit;
    limit.setSingleShot(true);
    limit.setTimerType(Qt::PreciseTimer);
    limit.start(milliseconds);
    const std::uint64_t posted = queue.posted;
    while (queue.posted == posted && limit.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool events_pending() {
    return !queue.events.empty();
}

std::optional<Event> take_event() {
    if (!events_pending())
        return std::nullopt;
    Event event = std::move(queue.events.front());
    queue.events.pop_front();
    return event;
}

} // namespace platform
