/*
 * Gives the application its style, palette, font and menu colours, and paints the work area with
 * the windows in it. paint_work_area works from back to front: the grey ground, each stacked
 * window that touches the area, the dragged picture, the rubber bands and last the tip. For a
 * window, paint_window draws shadow, frame and title bar first and then lays the contents over
 * them. The painter is shared, so a pen, opacity or composition mode set in one step lasts into
 * the next unless it is set back.
 */
#include "platform/qt/look.h"

#include "platform/qt/bridge.h"
#include "platform/window_stack.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>

namespace platform {

namespace {

constexpr QRgb accent = accent_colour;
// These colours carry no alpha. QColor takes a plain QRgb as opaque, so none is needed.
constexpr QRgb work_area_grey = 0xB8B8B8;
constexpr QRgb hairline = 0x9A9A9A;
constexpr QRgb resting_title_bar = 0xECECEC;
constexpr QRgb resting_title = 0x4A4A4A;
constexpr QRgb chrome = 0xF4F4F4;
constexpr QRgb tip_paper = 0xFBFBFB;
constexpr QRgb tip_ink = 0x222222;

constexpr int title_indent = 8;
constexpr double dragged_opacity = 0.8;

// The sheet cannot refer to the constants above, so some colours stand here again: the menu bar's
// #F4F4F4 is chrome, and the menus' #FBFBFB is tip_paper. Change both together.
const char* const style_sheet = R"(
    QMenuBar { background: #F4F4F4; color: #222222; border-bottom: 1px solid #A8A8A8; padding: 0 4px; }
    QMenuBar::item { background: transparent; padding: 5px 10px 6px 10px; }
    QMenuBar::item:selected { background: #DCE7F4; }
    QMenuBar::item:pressed { background: #2F6FB5; color: white; }
    QMenu { background: #FBFBFB; color: #222222; border: 1px solid #A8A8A8; padding: 4px 0; }
    QMenu::item { padding: 5px 20px 5px 16px; }
    QMenu::indicator { left: 7px; }
    QMenu::item:selected { background: #2F6FB5; color: white; }
    QMenu::item:disabled { background: transparent; color: #A0A0A0; }
    QMenu::separator { height: 1px; background: #DDDDDD; margin: 4px 8px; }
)";

// Built on Fusion by name, so that widgets do not take on the native style of each desktop. Hints
// other than the two answered here pass through to it.
class Style : public QProxyStyle {
public:
    Style() : QProxyStyle(QStringLiteral("Fusion")) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override {
        // Alt changes what the mouse does in a view, so letting go of it must not give the keys to the menu bar.
        if (hint == SH_MenuBar_AltKeyNavigation || hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, result);
    }
};

// Draws one-pixel outlines that grow outward and fade with the square of the distance. If
// shadow_reach were 8, the first ring would have an alpha of 50 and the last, the seventh, 2.
// Above 16 the first alpha would pass the limit of 255.
void paint_shadow(QPainter& painter, const QRect& frame) {
    constexpr int light_from_above = 3;
    painter.setBrush(Qt::NoBrush);
    for (int ring = 1; ring < shadow_reach; ++ring) {
        const int fade = shadow_reach - ring;
        painter.setPen(QColor(0, 0, 0, fade * fade + 1));
        // The half puts the line on the centre of a pixel: ring 1 runs 0.5 outside the frame,
        // through the middle of the first pixel beyond it.
        const double reach = ring - 0.5;
        // Only the top edge is moved down, by 3. Up there rings 1 to 3 fall inside the frame,
        // which is painted over them, and the fourth is the first to show.
        painter.drawRoundedRect(QRectF(frame).adjusted(-reach, light_from_above - reach, reach, reach), reach, reach);
    }
}

void paint_title_bar(QPainter& painter, const Window& window, bool highlighted, const Rect& lit_box) {
    const Rect bar = title_bar_rect(window);
    const Rect close_box = close_box_rect(window);
    const Rect zoom_box = zoom_box_rect(window);
    painter.fillRect(to_qt(bar), QColor(highlighted ? accent : resting_title_bar));
    // A faint black over the bar darkens the lit box, whichever colour the bar has.
    if (lit_box == close_box || lit_box == zoom_box)
        painter.fillRect(to_qt(lit_box), QColor(0, 0, 0, 36));

    painter.setPen(QPen(highlighted ? QColor(Qt::white) : QColor(resting_title), 1.2));
    // The title ends short of both boxes, and a longer one is cut with an ellipsis.
    const QRect room = to_qt(bar).adjusted(title_indent, 0, -close_box.width - zoom_box.width - 2, 0);
    painter.drawText(room, Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(to_qt(window.title), Qt::ElideRight, room.width()));

    // An 8 by 8 square around the middle of the box. A centre at 10 gives 6.5 to 14.5, so the
    // edges run through pixel centres and stay sharp under antialiasing.
    const auto sign_in = [](const Rect& box) { return QRectF(box.centre().x - 3.5, box.centre().y - 3.5, 8, 8); };
    if (!close_box.empty()) {
        const QRectF sign = sign_in(close_box);
        painter.drawLine(sign.topLeft(), sign.bottomRight());
        painter.drawLine(sign.bottomLeft(), sign.topRight());
    }
    if (!zoom_box.empty())
        painter.drawRect(sign_in(zoom_box));
}

void paint_grip(QPainter& painter, const Rect& client) {
    // Two slanted lines cut across this corner, 4 and 8 units away from it along each side.
    const QPointF corner(client.right() - 2, client.bottom() - 2);
    painter.setPen(QColor(hairline));
    for (const double length : {4.0, 8.0})
        painter.drawLine(corner - QPointF(length, 0), corner - QPointF(0, length));
}

/// What the surface holds at the interface's pixels shows over the sharp picture, where it has been drawn over since.
void paint_sharp(QPainter& painter, const Window& window, const SharpPicture& sharp, const Rect& shown) {
    // The area is relative to the client's origin, and is moved to where the window stands now.
    const Rect place = rect_moved(sharp.area, window.client.origin());
    // Composing the picture visits every pixel, so it is skipped when none of it would show.
    if (rect_intersection(place, shown).empty())
        return;
    Surface seen(sharp.picture.bounds().size(), 0);
    for (int y = 0; y < seen.height; ++y)
        for (int x = 0; x < seen.width; ++x)
            seen.row(y)[x] = sharp.shown_at(window.surface, x, y);
    painter.save();
    // Narrows the clip that paint_work_area has set instead of replacing it. The restore below
    // takes this off again for whatever is painted next.
    painter.setClipRect(to_qt(shown), Qt::IntersectClip);
    // The whole picture is scaled into its place, and the clip picks the part to show. That way
    // the scaling does not depend on which area is being repainted.
    painter.drawImage(QRectF(to_qt(place)), to_qt(seen, seen.bounds()));
    painter.restore();
}

void paint_window(QPainter& painter, const Window& window, const Rect& area, const Rect& lit_box) {
    const Rect shown = rect_intersection(area, window.client);
    // When the area lies wholly inside the client, the two are equal and nothing of the frame can
    // need painting. This spares the shadow and title for changes within the contents.
    if (shown != area && window.style.frame != Frame::none) {
        const bool captioned = window.style.frame == Frame::caption;
        const bool highlighted = captioned && window.handle == highlighted_window();
        const QRect frame = to_qt(frame_rect(window));
        paint_shadow(painter, frame);
        // Fills the whole frame. The title bar and the contents cover the middle, and what remains
        // visible is the border.
        painter.fillRect(frame, QColor(highlighted ? accent : hairline));
        if (captioned)
            paint_title_bar(painter, window, highlighted, lit_box);
    }
    if (shown.empty())
        return;
    // A surface at the display's own pixels meets them one to one.
    const int scale = window.style.scale;
    const Point in_client = shown.origin() - window.client.origin();
    // From interface pixels to those of the surface. At scale 2, a part 30 by 20 that starts at
    // 10, 5 in the client is read from 20, 10 with a size of 60 by 40.
    const Rect in_surface{in_client.x * scale, in_client.y * scale, shown.width * scale, shown.height * scale};
    painter.drawImage(QRectF(to_qt(shown)), to_qt(window.surface, in_surface));
    for (const SharpPicture& sharp : window.sharp)
        paint_sharp(painter, window, sharp, shown);
    // Comes after the contents, which would cover it otherwise.
    if (window.style.grow_corner)
        paint_grip(painter, window.client);
}

void paint_tip(QPainter& painter, const Tip& tip) {
    // The rubber bands leave the painter in difference mode, in which the tip would come out in
    // false colours.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setBrush(QColor(tip_paper));
    painter.setPen(QColor(hairline));
    // Drawn half a pixel inside, so that the one-pixel outline stays within the box and is sharp.
    painter.drawRect(QRectF(to_qt(tip.box)).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(QColor(tip_ink));
    painter.setFont(to_qt(tip_font()));
    painter.drawText(to_qt(tip.box), Qt::AlignCenter | Qt::TextSingleLine, to_qt(tip.text));
}

} // namespace

void apply_look(QApplication& application) {
    // Qt takes ownership of the style.
    QApplication::setStyle(new Style);
    // Qt derives the other shades from these two, the button and the window colour.
    QPalette palette{QColor(chrome), QColor(chrome)};
    palette.setColor(QPalette::Highlight, QColor(accent));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    QApplication::setPalette(palette);
    // The size is in pixels, so text does not grow with the display's dots per inch.
    QApplication::setFont(to_qt(Font{.face = "Arial", .pixel_size = 12}));
    application.setStyleSheet(QString::fromLatin1(style_sheet));
}

void paint_work_area(QPainter& painter, const Rect& area, const Rect& lit_box) {
    painter.setClipRect(to_qt(area));
    painter.fillRect(to_qt(area), QColor(work_area_grey));
    painter.setRenderHint(QPainter::Antialiasing);
    // Later windows cover earlier ones, so the order of the list is the order of the stack. The
    // test uses the shadow's rectangle, since a window can reach into the area with its shadow
    // alone.
    for (const Window* window : stacked_windows())
        if (!rect_intersection(area, shadow_rect(*window)).empty())
            paint_window(painter, *window, area, lit_box);

    // A little seen through, so that what lies under the pointer still shows.
    if (const auto& dragged = dragged_picture()) {
        painter.setOpacity(dragged_opacity);
        painter.drawImage(QRectF(to_qt(dragged->place())), to_qt(dragged->picture, dragged->picture.bounds()));
        // The bands and the tip that follow must be opaque.
        painter.setOpacity(1);
    }
    // White in this mode inverts what is below it, so the bare ground B8B8B8 turns to 474747 under
    // a band.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    for (const Rect& band : rubber_bands())
        for (const QRect& side : QRegion(to_qt(band)) - to_qt(band).adjusted(1, 1, -1, -1))
            painter.fillRect(side, Qt::white);
    if (const std::optional<Tip>& tip = shown_tip())
        paint_tip(painter, *tip);
}

} // namespace platform
