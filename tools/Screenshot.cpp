// Saves a picture of the window as a user sees it with the preview: the example checkpoint loaded (with one line
// whose position will not move, so that a warning shows), its copy moved and turned over the grid, and a line of
// points. scripts/screenshot.sh runs it on the offscreen platform for the README.
//
//   kestrovan_screenshot SYSTEMDATA_FOLDER TEMPLATE OUTPUT.png
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

#include "ui/CKestrovanDlg.h"
#include "ui/ControlIds.h"
#include "ui/FileChooser.h"
#include "ui/ProgramLocation.h"

namespace {

void Fill(const QWidget& dialog, int id, const char* text)
{
    qobject_cast<QLineEdit*>(kestrovan::FindControl(dialog, id))->setText(QString::fromLatin1(text));
}

void Click(const QWidget& dialog, int id)
{
    qobject_cast<QPushButton*>(kestrovan::FindControl(dialog, id))->click();
}

} // namespace

int main(int argc, char** argv)
{
    using namespace kestrovan;
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 4) {
        std::fputs("usage: kestrovan_screenshot SYSTEMDATA_FOLDER TEMPLATE OUTPUT.png\n", stderr);
        return 2;
    }

    // A portable program folder of its own, so that no user's configuration shows or changes.
    QTemporaryDir program;
    const QString root = program.path();
    if (!QDir(root).mkpath(QStringLiteral("SystemData"))) {
        std::fprintf(stderr, "error: cannot make %s/SystemData\n", qPrintable(root));
        return 1;
    }
    for (const QString& name : {QStringLiteral("Kestrovan.defaults"), QStringLiteral("Kestrovan.cfg")}) {
        if (!QFile::copy(args[1] + QLatin1Char('/') + name, root + QStringLiteral("/SystemData/") + name)) {
            std::fprintf(stderr, "error: cannot copy %s/%s\n", qPrintable(args[1]), qPrintable(name));
            return 1;
        }
    }
    ProgramLocation::SetExecutablePathForTesting(
        QDir::toNativeSeparators(root + QStringLiteral("/kestrovan")).toStdString());

    CKestrovanDlg dialog;
    // The template is loaded from the program folder too, so that the picture shows no path of this machine.
    const QString templatePath = root + QLatin1Char('/') + QFileInfo(args[2]).fileName();
    if (!QFile::copy(args[2], templatePath)) {
        std::fprintf(stderr, "error: cannot copy %s\n", qPrintable(args[2]));
        return 1;
    }
    // One lamp placed relative to another object, as real templates have them: the status list shows the warning
    // about a position that will not move.
    QFile extra(templatePath);
    if (!extra.open(QIODevice::Append) ||
        extra.write("_lamp setPos (_gate modelToWorld [3, -2, 0]);\r\n") < 0 || !extra.flush()) {
        std::fprintf(stderr, "error: cannot write %s\n", qPrintable(templatePath));
        return 1;
    }
    extra.close();
    FileChooser::SetNextAnswerForTesting(QDir::toNativeSeparators(templatePath));
    Click(dialog, control::kChooseTemplate);
    Fill(dialog, control::kNewX, "6260");
    Fill(dialog, control::kNewY, "5120");
    Fill(dialog, control::kRotation, "37.5");
    Click(dialog, control::kGenerate);
    Fill(dialog, control::kOriginX, "6060");
    Fill(dialog, control::kOriginY, "10200");
    Fill(dialog, control::kDistance, "12");
    Fill(dialog, control::kAngle, "60");
    Fill(dialog, control::kPointCount, "24");
    Click(dialog, control::kMakePoints);
    dialog.resize(dialog.width(), dialog.height() + 120);
    dialog.show();
    QApplication::processEvents();

    if (!dialog.grab().save(args[3])) {
        std::fprintf(stderr, "error: cannot write %s\n", qPrintable(args[3]));
        return 1;
    }
    std::printf("File created: %s\n", qPrintable(args[3]));
    return 0;
}
