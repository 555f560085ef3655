// platform/qt/work_area.h: the one widget that shows all tool windows and takes all input.
//
// It works the frames itself (dragging by the title bar, the close and zoom boxes) and queues the rest as events.
#pragma once

#include "platform/events.h"
#include "system/geometry.h"

#include <QElapsedTimer>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <bitset>
#include <optional>

namespace platform {

class WorkArea final : public QWidget {
public:
    explicit WorkArea(QWidget* parent);

    /// Collects the area for the next frame. The areas are kept apart, so that a window that changes at two ends does
    /// not repaint all that lies between.
    void note_damage(const Rect& area);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; } // Tab is a key like any other.

private:
    /// What the button went down on, until it comes up.
    struct Grab {
        enum class Part { client, title_bar, close_box, zoom_box } part = Part::client;
        WindowHandle window{};
        Point press;  ///< Where the pointer was.
        Point origin; ///< Where the window was.
    };

    void post(Event event) const;
    void note_pointer(const QMouseEvent& event);
    void note_modifiers(const QKeyEvent& event, bool down);
    void set_key(Key key, bool down);
    void end_grab();
    void light_box(const Rect& box);
    /// Moves a window as near to a place as leaves its title bar within reach.
    void move_window(WindowHandle handle, Point to);

    Point pointer_;
    Point fine_pointer_; ///< The same at the display's own pixels.
    Modifiers modifiers_;
    std::bitset<key_count> held_keys_;
    std::optional<Grab> grab_;
    Rect lit_box_;
    int wheel_left_ = 0; ///< Of a notch, from wheels and pads that turn by less.

    QRegion damage_;
    QTimer next_frame_;
    QElapsedTimer since_frame_;
};

} // namespace platform
