/*
 * Holds the one open desktop, a Qt application with its main window, menu bar and work area, and
 * passes what the user does there to the program as posted events. desktop_open must succeed
 * before the setters have an effect; without a desktop they do nothing, and the queries answer
 * with null, empty or plain default values. Clicks, closing the window and a guarded log-out
 * change nothing by themselves: each posts an event, and the program answers later. When a script
 * is running, the same code works on an offscreen display of fixed size, and the inject functions
 * stand in for the user.
 */
#include "platform/desktop.h"

#include "platform/qt/bridge.h"
#include "platform/qt/look.h"
#include "platform/qt/work_area.h"
#include "platform/testing.h"
#include "platform/window_stack.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QSessionManager>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

constexpr QSize scripted_screen{1280, 800};
constexpr QSize smallest_main_window{640, 400};

class MainWindow final : public QMainWindow {
protected:
    /// The program decides whether to quit.
    void closeEvent(QCloseEvent* event) override {
        // Ignoring the event keeps the window on the screen. It goes away when desktop_close
        // deletes the desktop.
        event->ignore();
        post_event({.kind = EventKind::quit});
    }
};

// The order of the members matters. The name and the argument array must exist before the
// application that refers to them, and members are destroyed in reverse, so the window goes before
// the application, as Qt demands of widgets.
struct Desktop {
    // Qt keeps references to these. It is not given the command line, which names a scene.
    int argument_count = 1;
    std::string program_name = "lumivex";
    std::array<char*, 2> arguments{program_name.data(), nullptr};

    QApplication application{argument_count, arguments.data()};
    std::unique_ptr<MainWindow> window;
    // Owned by the window as its central widget, so it is not deleted here.
    WorkArea* work_area = nullptr;
    // The menus as last given, kept so that set_menu_bar can tell a new layout from a mere change
    // of state.
    std::vector<Menu> menus;
    QString about_label;
    bool (*has_open_work)() = nullptr;
};

/// Not a static owner: if the process ends with the desktop open, Qt must not be torn down among the destructors.
Desktop* desktop = nullptr;

/// Qt gives up on a display by aborting. This is an ordinary failure, and is reported as one.
void exit_on_fatal_message(QtMsgType type, const QMessageLogContext&, const QString& text) {
    std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    // Leaves at once, without running destructors, since Qt is only half built at this point.
    // Messages of lesser types are printed and the start goes on.
    if (type == QtFatalMsg)
        std::_Exit(EXIT_FAILURE);
}

// A variable that is set but empty counts as missing. Naming a Qt platform is enough, which is how
// the offscreen display of a script passes this test.
bool display_is_named() {
    return std::ranges::any_of(std::array{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                               [](const char* name) { return !qEnvironmentVariableIsEmpty(name); });
}

void answer_log_out(QSessionManager& session) {
    // The log-out goes ahead when no guard is set, when the guard reports no open work, or when
    // the session manager forbids talking to the user. The pointer is tested before it is called.
    if (!desktop->has_open_work || !desktop->has_open_work() || !session.allowsInteraction())
        return;
    session.cancel();
    desktop->window->raise();
    post_event({.kind = EventKind::quit});
}

void show_main_window(std::string_view title) {
    desktop->window = std::make_unique<MainWindow>();
    MainWindow& window = *desktop->window;
    window.setWindowTitle(to_qt(title));
    window.setContextMenuPolicy(Qt::NoContextMenu);
    window.setMinimumSize(smallest_main_window);
    // Keeps the bar inside the window, where the fixed height below applies, even on desktops that
    // show menus elsewhere.
    window.menuBar()->setNativeMenuBar(false);
    window.menuBar()->setFixedHeight(menu_bar_height);
    desktop->work_area = new WorkArea(&window);
    window.setCentralWidget(desktop->work_area);

    if (script()) {
        // A fixed size, so that scripts see the same layout on every machine. The menu bar takes
        // its height out of the 800 rows.
        window.resize(scripted_screen);
        window.show();
    } else {
        // Maximising is a window manager's work, and there may be none.
        window.setGeometry(window.screen()->availableGeometry());
        window.showMaximized();
    }
    window.activateWindow();
    desktop->work_area->setFocus();
    // Lets Qt handle the events of showing the window before the caller goes on.
    QCoreApplication::processEvents();
}

// Leaves out enabled, checkable and checked, which set_menu_bar writes onto the existing actions.
// Greying an entry therefore does not rebuild the bar.
bool same_layout(const Menu& a, const Menu& b) {
    const auto same_entry = [](const MenuEntry& p, const MenuEntry& q) {
        return p.label == q.label && p.command == q.command;
    };
    return a.title == b.title && std::ranges::equal(a.entries, b.entries, same_entry);
}

void add_entry(QMenu& menu, const MenuEntry& entry) {
    // A separator is an action too, so entries and actions stay one to one, as set_menu_bar needs.
    QAction* action = entry.label.empty() ? menu.addSeparator() : menu.addAction(to_qt(entry.label));
    // Qt flips a checkable entry before this runs. A ticked entry that is clicked arrives with
    // checked false, and is set back to true until the program decides otherwise.
    QObject::connect(action, &QAction::triggered, [action, command = entry.command](bool checked) {
        action->setChecked(!checked); // The mark follows the program's state, not the click.
        post_event({.kind = EventKind::command, .code = command});
    });
}

void build_menu_bar(const std::vector<Menu>& menus, const QString& about_label) {
    QMenuBar& bar = *desktop->window->menuBar();
    // The list is a copy, so deleting actions does not disturb the loop.
    for (QAction* title : bar.actions()) {
        if (title->menu())
            delete title->menu(); // It owns its title.
        else
            delete title;
    }
    for (const Menu& menu : menus) {
        QMenu& popup = *bar.addMenu(to_qt(menu.title));
        QObject::connect(&popup, &QMenu::aboutToShow, [] { post_event({.kind = EventKind::menu_opened}); });
        for (const MenuEntry& entry : menu.entries)
            add_entry(popup, entry);
    }
    // A plain action after the last menu, with no menu of its own. Code that walks the bar must
    // allow for a title whose menu is null.
    if (!about_label.isEmpty())
        QObject::connect(bar.addAction(about_label), &QAction::triggered,
                         [] { post_event({.kind = EventKind::about}); });
}

Qt::CursorShape shape_of(Pointer pointer) {
    switch (pointer) {
    case Pointer::arrow: break;
    case Pointer::working: return Qt::BusyCursor;
    case Pointer::text: return Qt::IBeamCursor;
    case Pointer::forbidden: return Qt::ForbiddenCursor;
    case Pointer::four_arrows: return Qt::SizeAllCursor;
    case Pointer::cross: return Qt::CrossCursor;
    case Pointer::hand: return Qt::OpenHandCursor;
    }
    // The arrow ends here, and so would a value outside the enumeration.
    return Qt::ArrowCursor;
}

/// The actions of the bar itself and of its menus.
QList<QAction*> all_actions() {
    // The titles come first, so a search by text finds a title before a menu entry with the same
    // text.
    QList<QAction*> actions = desktop->window->menuBar()->actions();
    for (const QAction* title : desktop->window->menuBar()->actions())
        if (title->menu())
            actions += title->menu()->actions();
    return actions;
}

} // namespace

// No value means success, also when the desktop was open already. A string is the reason for
// failure.
std::optional<std::string> desktop_open(std::string_view title) {
    if (desktop)
        return std::nullopt;
    // Qt reads this while the application is constructed, so it must be set before that.
    if (script())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!display_is_named())
        return "there is no display to open a window on (DISPLAY is not set)";

    // The handler that exits is in place only while the application is constructed. Later messages
    // go to the usual one.
    const QtMessageHandler usual_handler = qInstallMessageHandler(exit_on_fatal_message);
    desktop = new Desktop;
    qInstallMessageHandler(usual_handler);
    // Qt has just adopted the user's locale, but our files always have a decimal point.
    std::setlocale(LC_NUMERIC, "C");

    QGuiApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&desktop->application, &QGuiApplication::commitDataRequest, answer_log_out);
    apply_look(desktop->application);
    // A language chosen before there was an application could not be loaded then, and is loaded
    // now.
    apply_dialog_language();
    show_main_window(title);
    return std::nullopt;
}

void desktop_close() {
    if (!desktop)
        return;
    // What depends on Qt is released while the application still exists.
    clear_window_stack();
    clear_text_cache();
    clear_printer();
    clear_dialog_language();
    // The pointer is null before the destructors run, so code called from them finds the desktop
    // closed.
    delete std::exchange(desktop, nullptr);
    // Last, so that events posted during the teardown are dropped too.
    clear_events();
}

bool desktop_is_open() {
    return desktop != nullptr;
}

QWidget* main_window() {
    return desktop ? desktop->window.get() : nullptr;
}

QWidget* work_area() {
    return desktop ? desktop->work_area : nullptr;
}

Size work_area_size() {
    return desktop ? Size{work_area()->width(), work_area()->height()} : Size{};
}

int wheel_scroll_rows() {
    constexpr int usual_rows = 3;
    return desktop ? std::max(1, QApplication::wheelScrollLines()) : usual_rows;
}

int display_scale() {
    constexpr int largest_scale = 4;
    constexpr double rounding = 0.01; // A ratio of 2 may come as 1.9999.
    if (!desktop)
        return 1;
    // The cast cuts off the fraction: 1.9999 becomes 2.0099 and gives 2, while 1.5 gives 1. The
    // result stays between 1 and 4.
    return std::clamp(static_cast<int>(desktop->window->devicePixelRatioF() + rounding), 1, largest_scale);
}

void set_main_title(std::string_view title) {
    if (desktop)
        desktop->window->setWindowTitle(to_qt(title));
}

void set_main_icon(const std::string& picture_file) {
    if (desktop)
        QApplication::setWindowIcon(QIcon(QFile::decodeName(picture_file.c_str())));
}

void set_session_guard(bool (*has_open_work)()) {
    if (desktop)
        desktop->has_open_work = has_open_work;
}

void set_menu_bar(const std::vector<Menu>& menus, std::string_view about_label) {
    if (!desktop)
        return;
    const QString about = to_qt(about_label);
    // Rebuilding deletes the actions and any menu that is open, so it is done only when titles,
    // labels or commands differ.
    if (about != desktop->about_label || !std::ranges::equal(menus, desktop->menus, same_layout))
        build_menu_bar(menus, about);
    desktop->menus = menus;
    desktop->about_label = about;

    // Walks titles and menus in step, which holds because the bar was built from the same layout.
    // With three menus and an about label the bar has four actions, and the loop stops after the
    // third.
    const QList<QAction*> titles = desktop->window->menuBar()->actions();
    auto title = titles.begin();
    for (const Menu& menu : menus) {
        // Setting these states from code does not emit triggered, so no command is posted.
        const QList<QAction*> actions = (*title++)->menu()->actions();
        auto action = actions.begin();
        for (const MenuEntry& entry : menu.entries) {
            (*action)->setEnabled(entry.enabled);
            (*action)->setCheckable(entry.checkable);
            (*action++)->setChecked(entry.checked);
        }
    }
}

void set_pointer(Pointer pointer, const std::string& picture_file, Point hot_spot) {
    if (!desktop)
        return;
    // A file that cannot be read as a picture gives a null pixmap, and the shape for the pointer
    // is used instead.
    const QPixmap picture(QFile::decodeName(picture_file.c_str()));
    work_area()->setCursor(picture.isNull() ? QCursor(shape_of(pointer)) : QCursor(picture, hot_spot.x, hot_spot.y));
}

void beep(Sound sound) {
    if (script())
        script()->beep(sound);
    else if (desktop)
        QApplication::beep(); // The desktop has one bell for all four.
}

// Reads the state back from Qt's actions rather than from the stored menus, so it shows what the
// user would see. Separators come out with an empty label, the about title has no entries, and
// commands are not filled in.
std::vector<Menu> shown_menus() {
    std::vector<Menu> menus;
    if (!desktop)
        return menus;
    for (const QAction* title : desktop->window->menuBar()->actions()) {
        Menu& menu = menus.emplace_back(Menu{title->text().toStdString()});
        for (const QAction* action : title->menu() ? title->menu()->actions() : QList<QAction*>())
            menu.entries.push_back({.label = action->text().toStdString(),
                                    .enabled = action->isEnabled(),
                                    .checkable = action->isCheckable(),
                                    .checked = action->isChecked()});
    }
    return menus;
}

bool inject_menu_choice(std::string_view label) {
    const QList<QAction*> actions = desktop ? all_actions() : QList<QAction*>();
    const auto found = std::ranges::find(actions, to_qt(label), &QAction::text);
    // The result tells whether the label was found. A disabled entry is found too, but Qt does not
    // trigger it, so no event is posted.
    if (found != actions.end())
        (*found)->trigger();
    return found != actions.end();
}

bool inject_menu_opening(std::string_view title) {
    const QList<QAction*> titles = desktop ? desktop->window->menuBar()->actions() : QList<QAction*>();
    const auto found = std::ranges::find(titles, to_qt(title), &QAction::text);
    QMenu* menu = found != titles.end() ? (*found)->menu() : nullptr;
    if (menu) {
        // Opening the menu emits aboutToShow, which posts the event. It is hidden again at once,
        // so that it does not stay open and take the input.
        menu->popup(desktop->window->mapToGlobal(QPoint(0, 0)));
        menu->hide();
    }
    return menu != nullptr;
}

void inject_close() {
    // Goes through closeEvent, so it posts a quit and the window stays.
    if (desktop)
        desktop->window->close();
}

} // namespace platform
