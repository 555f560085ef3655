#include "platform/dialogs.h"

#include "platform/desktop.h"
#include "platform/qt/bridge.h"
#include "platform/testing.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <cstdio>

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

bool accepted(QDialog& dialog) {
    const int answer = dialog.exec();
    // Without a window manager nobody else hands the keyboard back.
    main_window()->activateWindow();
    return answer == QDialog::Accepted;
}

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
    QFileDialog dialog(main_window(), to_qt(request.title), start.isDir() ? start.filePath() : start.path());
    if (request.choice == FileChoice::folder) {
        dialog.setFileMode(QFileDialog::Directory);
    } else {
        const bool saving = request.choice == FileChoice::save;
        dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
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
    if (!accepted(dialog) || dialog.selectedFiles().empty())
        return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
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
