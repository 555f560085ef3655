/*
 * Converts between Surface words, whose top byte is zero, and Qt images, and builds the clipboard,
 * screenshot and PNG functions on those two conversions. What needs the desktop checks
 * desktop_is_open first and gives false or an empty Surface without it.
 */
#include "platform/desktop.h"
#include "platform/qt/bridge.h"
#include "platform/testing.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

constexpr std::uint32_t opaque = 0xFF000000;

} // namespace

QImage to_qt(const Surface& surface, const Rect& area) {
    QImage image(area.width, area.height, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        // Nothing is clipped here, so the area must lie inside the surface: these pointers go
        // straight into its pixels.
        const std::uint32_t* from = surface.row(area.y + y) + area.x;
        std::transform(from, from + area.width, reinterpret_cast<QRgb*>(image.scanLine(y)),
                       [](std::uint32_t pixel) { return pixel | opaque; });
    }
    return image;
}

Surface from_qt(const QImage& image) {
    // Whatever the source format, it becomes 32-bit words first; a null image, as from a clipboard
    // without a picture, ends as a 0 by 0 surface.
    const QImage words = image.convertToFormat(QImage::Format_RGB32);
    Surface surface({words.width(), words.height()}, 0);
    for (int y = 0; y < surface.height; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(words.constScanLine(y));
        std::transform(from, from + surface.width, surface.row(y), [](QRgb pixel) { return pixel & ~opaque; });
    }
    return surface;
}

bool clipboard_set_picture(const Surface& picture) {
    if (!desktop_is_open() || picture.bounds().empty())
        return false;
    QGuiApplication::clipboard()->setImage(to_qt(picture, picture.bounds()));
    return true;
}

Surface clipboard_picture() {
    return desktop_is_open() ? from_qt(QGuiApplication::clipboard()->image()) : Surface();
}

Surface desktop_picture() {
    return desktop_is_open() ? from_qt(main_window()->grab().toImage()) : Surface();
}

bool save_png(const Surface& picture, const std::string& path) {
    // An empty picture makes a null QImage, for which save returns false.
    return to_qt(picture, picture.bounds()).save(QFile::decodeName(path.c_str()), "PNG");
}

} // namespace platform
