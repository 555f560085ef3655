#include "platform/dialogs.h"

#include "platform/desktop.h"
#include "platform/qt/bridge.h"
#include "platform/qt/look.h"
#include "platform/testing.h"
#include "platform/windows.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace platform {

namespace {

/// Pictures are enlarged by whole factors of this. Four times a 640-pixel view then fills the width of an A4 page.
constexpr int printer_dots_per_inch = 360;

/// Made at its first use, which asks the print system and can be slow.
QPrinter* chosen_printer = nullptr;

QPrinter& printer() {
    if (!chosen_printer) {
        chosen_printer = new QPrinter(QPrinter::HighResolution);
        chosen_printer->setResolution(printer_dots_per_inch);
    }
    return *chosen_printer;
}

Size page_size() {
    return {printer().width(), printer().height()};
}

/// The language of the desktop's dialogs, and Qt's translation of their texts into it.
struct Translation {
    QString language;
    std::unique_ptr<QTranslator> translator;
} translation;

/// Where a dialog opens larger than Qt makes it, so that its columns show whole.
constexpr QSize roomy_file_dialog{880, 540};
constexpr int screen_margin = 40, places_width = 150;

/// A window manager frames the main window; without one, nothing shows a dialog's title.
bool desktop_draws_frames() {
    const QWidget* window = main_window();
    return window->frameGeometry() != window->geometry();
}

/// The title bar of a frame of ours, by which the frame is dragged.
class TitleBar final : public QLabel {
public:
    TitleBar(const QString& title, QWidget* frame) : QLabel(title, frame), frame_(frame) {
        setFixedHeight(title_bar_height - frame_border);
        setIndent(8);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, QColor(accent_colour));
        colours.setColor(QPalette::WindowText, Qt::white);
        setPalette(colours);
        setAutoFillBackground(true);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { grab_ = event->globalPosition().toPoint() - frame_->pos(); }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (event->buttons().testFlag(Qt::LeftButton))
            frame_->move(event->globalPosition().toPoint() - grab_);
    }

private:
    QWidget* frame_;
    QPoint grab_;
};

/// The frame, a dialog without a default button of its own, makes the first of the dialog's buttons its default as it
/// shows, and a message box gives it the keyboard too. This leaves the dialog's own default alone, as the dialog shown
/// by itself has it: a message box answered Enter with its first button, and the print dialog opened the printer's
/// properties in place of printing.
void hand_back_keyboard(QDialog& dialog) {
    const auto* box = qobject_cast<QMessageBox*>(&dialog);
    QPushButton* chosen = box ? box->defaultButton() : nullptr;
    for (const QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>())
        for (QAbstractButton* button : buttons->buttons())
            if (auto* push = qobject_cast<QPushButton*>(button); !chosen && push && push->isDefault())
                chosen = push;
    if (!chosen)
        return;
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        button->setDefault(button == chosen);
    if (box)
        chosen->setFocus();
}

/// Runs the dialog, inside a frame with its title when the desktop draws none. True when it ends with `yes`.
bool accepted(QDialog& dialog, int yes = QDialog::Accepted) {
    int answer = QDialog::Rejected;
    if (desktop_draws_frames()) {
        answer = dialog.exec();
    } else {
        QDialog frame(main_window());
        frame.setWindowTitle(dialog.windowTitle());
        // The margin of the layout shows this as the frame's hairline.
        QPalette border = frame.palette();
        border.setColor(QPalette::Window, QColor(accent_colour));
        frame.setPalette(border);
        frame.setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(&frame);
        layout->setContentsMargins(frame_border, frame_border, frame_border, frame_border);
        layout->setSpacing(0);
        layout->addWidget(new TitleBar(dialog.windowTitle(), &frame));
        // A dialog that has not been given a size takes the one that its layout asks for.
        const bool sized = dialog.testAttribute(Qt::WA_Resized);
        const QSize size = dialog.size();
        dialog.setParent(&frame, Qt::Widget);
        dialog.setPalette(QApplication::palette(&dialog));
        dialog.setAutoFillBackground(true);
        layout->addWidget(&dialog);
        dialog.show();
        QObject::connect(&dialog, &QDialog::finished, &frame, &QDialog::done);
        if (sized)
            frame.resize(size + QSize(2 * frame_border, title_bar_height));
        else
            frame.adjustSize();
        frame.move(main_window()->geometry().center() - frame.rect().center());
        QTimer::singleShot(0, &frame, [&dialog] { hand_back_keyboard(dialog); });
        answer = frame.exec();
        dialog.setParent(nullptr);
    }
    // Without a window manager nobody else hands the keyboard back.
    main_window()->activateWindow();
    return answer == yes;
}

void load_translation() {
    if (!QCoreApplication::instance())
        return;
    if (translation.translator)
        QCoreApplication::removeTranslator(translation.translator.get());
    translation.translator = std::make_unique<QTranslator>();
    QLocale::setDefault(QLocale(translation.language));
    // English is what the dialogs are written in; a language without a translation stays English.
    if (!translation.translator->load(QLocale(translation.language), QStringLiteral("qtbase"), QStringLiteral("_"),
                                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translation.translator.get());
}

/// Every column of a file list shows its whole text, and the name takes what room is left.
void show_whole_columns(QFileDialog& dialog) {
    for (QTreeView* list : dialog.findChildren<QTreeView*>()) {
        QHeaderView* header = list->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    // The places at the left show their names whole, in the longer words of other languages too.
    if (auto* sides = dialog.findChild<QSplitter*>(); sides && sides->count() == 2)
        sides->setSizes({places_width, roomy_file_dialog.width() - places_width});
    const QSize screen = main_window()->screen()->availableSize() - QSize(screen_margin, screen_margin);
    dialog.resize(roomy_file_dialog.boundedTo(screen));
}

/// Choosing a folder, takes a file too, which stands for the folder that holds it. Other choices are Qt's own, which
/// asks before a file is replaced.
class FileDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    QString chosen() const { return chosen_.isEmpty() && !selectedFiles().empty() ? selectedFiles().first() : chosen_; }

protected:
    void accept() override {
        const QStringList files = selectedFiles();
        if (fileMode() == QFileDialog::Directory && !files.empty() && QFileInfo(files.first()).isFile()) {
            chosen_ = files.first();
            QDialog::accept();
        } else if (acceptMode() != QFileDialog::AcceptSave || files.empty() || may_replace(files.first())) {
            QFileDialog::accept();
        }
    }

private:
    /// Qt's own question, in a frame with the dialog's title when the desktop draws none.
    bool may_replace(const QString& path) {
        const QFileInfo file(path);
        if (!file.exists())
            return true;
        QMessageBox box(QMessageBox::Warning, windowTitle(),
                        tr("%1 already exists.\nDo you want to replace it?").arg(file.fileName()),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::No);
        return platform::accepted(box, QMessageBox::Yes);
    }

    QString chosen_;
};

/// "Label (*.a *.A)", which is how Qt wants it. Some desktops match by case, so both cases are listed.
QString name_filter(const FileFilter& filter) {
    QStringList patterns;
    for (const QString& pattern : to_qt(filter.patterns).split(u';', Qt::SkipEmptyParts))
        patterns +=
            pattern == u"*.*" ? QStringList{QStringLiteral("*")} : QStringList{pattern.toLower(), pattern.toUpper()};
    return to_qt(filter.label) + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

/// The extension of the first pattern. With it, the question before replacing a file is about the real name.
QString default_suffix(const FileRequest& request) {
    if (request.filters.empty())
        return {};
    const QString suffix = to_qt(request.filters.front().patterns).section(u';', 0, 0).section(u'.', -1);
    return suffix.contains(u'*') ? QString() : suffix.toLower();
}

} // namespace

void message_box(Severity severity, std::string_view title, std::string_view text) {
    if (script())
        return script()->message_box(title, text);
    if (!desktop_is_open()) {
        std::fprintf(stderr, "%s %s\n", std::string(title).c_str(), std::string(text).c_str());
        return;
    }
    QMessageBox box(severity == Severity::error ? QMessageBox::Critical : QMessageBox::Warning, to_qt(title),
                    to_qt(text), QMessageBox::Ok, main_window());
    box.setTextFormat(Qt::PlainText);
    accepted(box);
}

std::optional<std::string> choose_file(const FileRequest& request) {
    if (script())
        return script()->choose_file(request);
    if (!desktop_is_open())
        return std::nullopt;

    const QFileInfo start(QFile::decodeName(request.start.c_str()));
    FileDialog dialog(main_window(), to_qt(request.title), start.isDir() ? start.filePath() : start.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setSizeGripEnabled(false);
    show_whole_columns(dialog);
    if (request.choice == FileChoice::folder) {
        dialog.setFileMode(QFileDialog::Directory);
    } else {
        const bool saving = request.choice == FileChoice::save;
        dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setOption(QFileDialog::DontConfirmOverwrite); // It asks itself, in a frame of ours.
        dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        QStringList filters;
        for (const FileFilter& filter : request.filters)
            filters += name_filter(filter);
        dialog.setNameFilters(filters);
        if (saving)
            dialog.setDefaultSuffix(default_suffix(request));
        if (!start.isDir())
            dialog.selectFile(start.fileName());
    }
    if (!accepted(dialog) || dialog.chosen().isEmpty())
        return std::nullopt;
    return QFile::encodeName(dialog.chosen()).toStdString();
}

void set_dialog_language(std::string_view language) {
    translation.language = to_qt(language);
    load_translation();
}

void apply_dialog_language() {
    load_translation();
}

void clear_dialog_language() {
    if (translation.translator && QCoreApplication::instance())
        QCoreApplication::removeTranslator(translation.translator.get());
    translation.translator.reset();
}

void printer_setup() {
    if (script() || !desktop_is_open())
        return;
    QPageSetupDialog dialog(&printer(), main_window());
    accepted(dialog);
}

std::optional<Size> printer_choose() {
    if (!desktop_is_open())
        return std::nullopt;
    if (script()) {
        const std::optional<std::string> file = script()->choose_printer();
        if (!file)
            return std::nullopt;
        printer().setOutputFormat(QPrinter::PdfFormat);
        printer().setOutputFileName(QFile::decodeName(file->c_str()));
        printer().setPageSize(QPageSize(QPageSize::A4));
    } else {
        QPrintDialog dialog(&printer(), main_window());
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        if (!accepted(dialog))
            return std::nullopt;
    }
    printer().setResolution(printer_dots_per_inch);
    return page_size();
}

bool printer_print(std::string_view job_name, const Surface& picture, const Rect& place) {
    if (!chosen_printer)
        return false;
    printer().setDocName(to_qt(job_name));
    QPainter painter;
    if (!painter.begin(&printer()))
        return false;
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.drawImage(to_qt(place), to_qt(picture, picture.bounds()));
    if (script())
        script()->printed(picture, place, page_size());
    return painter.end() && printer().printerState() != QPrinter::Error;
}

void clear_printer() {
    delete std::exchange(chosen_printer, nullptr);
}

} // namespace platform
