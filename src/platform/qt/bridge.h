// platform/qt/bridge.h: what the files that speak Qt share: conversions, the main window and the event queue.
#pragma once

#include "platform/events.h"
#include "platform/surface.h"
#include "platform/text.h"
#include "system/geometry.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <optional>
#include <string_view>

class QWidget;

namespace platform {

inline QRect to_qt(const Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

QString to_qt(std::string_view text);
QFont to_qt(const Font& font);

/// An area of a surface, made opaque.
QImage to_qt(const Surface& surface, const Rect& area);
Surface from_qt(const QImage& image);

/// The Windows-1252 code of a character, if it has one.
std::optional<int> character_code(QChar character);

/// Both are null while the desktop is closed.
QWidget* main_window();
QWidget* work_area();

void post_event(Event event);

/// Drop what belongs to a desktop that is closing.
void clear_events();
void clear_text_cache();
void clear_printer();

/// The dialogs speak the language set last, also when it was set before the desktop opened.
void apply_dialog_language();
void clear_dialog_language();

} // namespace platform
