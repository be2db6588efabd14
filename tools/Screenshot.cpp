// Saves a picture of the window as a user sees it with the preview: the example checkpoint loaded (with one line
// whose position will not move, so that a warning shows), its copy moved and turned over the grid, and a line of
// points. With a map, the terrain's picture lies beneath instead, and the copy is placed with the mouse: an anchor
// chosen on the template, the copy dragged and turned by its handle. scripts/screenshot.sh runs it on the
// offscreen platform for the README.
//
//   kestrovan_screenshot SYSTEMDATA_FOLDER TEMPLATE OUTPUT.png [MAP.png METRES]
//   kestrovan_screenshot --draw-map OUTPUT.png SIDE METRES   draws the made-up terrain's map
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <cstdio>

#include "TerrainPicture.h"
#include "ui/CKestrovanDlg.h"
#include "ui/ControlLookup.h"
#include "ui/FileChooser.h"
#include "ui/MapDialog.h"
#include "ui/PreviewPane.h"
#include "ui/ProgramLocation.h"

namespace {

void Fill(const QWidget& dialog, const char* name, const char* text)
{
    qobject_cast<QLineEdit*>(kestrovan::FindControl(dialog, name))->setText(QString::fromLatin1(text));
}

void Click(const QWidget& dialog, const char* name)
{
    qobject_cast<QPushButton*>(kestrovan::FindControl(dialog, name))->click();
}

QPoint Pixel(const kestrovan::ScreenPoint& at)
{
    return {static_cast<int>(at.x), static_cast<int>(at.y)};
}

// A left-button drag as the mouse makes it.
void Drag(kestrovan::PreviewPane& pane, const QPoint& from, const QPoint& to)
{
    QMouseEvent press(QEvent::MouseButtonPress, from, pane.mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&pane, &press);
    for (int step = 1; step <= 10; ++step) {
        const QPoint at = from + (to - from) * step / 10;
        QMouseEvent move(QEvent::MouseMove, at, pane.mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&pane, &move);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, to, pane.mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&pane, &release);
}

// Under the map: the checkpoint's HQ as the anchor, zoomed out to see the roads, the copy dragged north-east and
// turned by its handle.
bool PlaceOverTheMap(const QWidget& dialog, const QString& map, const QString& metres)
{
    using namespace kestrovan;
    auto& status = *qobject_cast<QListWidget*>(FindControl(dialog, "statusList"));
    const int before = status.count();
    MapDialog::SetNextAnswerForTesting({MapDialog::Answer::Choice::Use, map, metres});
    Click(dialog, "mapButton");
    QElapsedTimer waited;
    waited.start();
    while (status.count() == before && waited.elapsed() < 60000) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    auto& pane = *qobject_cast<PreviewPane*>(FindControl(dialog, "preview"));
    if (!pane.Scene().map.Any() || !pane.Scene().showCopy) {
        std::fprintf(stderr, "%s\n", qPrintable(status.item(status.count() - 1)->text()));
        return false;
    }
    const QPoint hq = Pixel(pane.View().ToScreen(pane.Scene().original.dots.front()));
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, hq, pane.mapToGlobal(hq));
    QApplication::sendEvent(&pane, &menuEvent);
    if (QMenu* menu = pane.findChild<QMenu*>()) {
        menu->actions().front()->trigger();
        menu->close();
        delete menu;
    }
    const QPointF middle(pane.width() / 2.0, pane.height() / 2.0);
    QWheelEvent wheel(middle, pane.mapToGlobal(middle), QPoint(), QPoint(0, -120 * 10), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&pane, &wheel);
    const QPoint centre = Pixel(pane.View().ToScreen(pane.Scene().copy.center));
    Drag(pane, centre, centre + QPoint(pane.width() / 5, pane.height() / 5));
    const std::optional<ScreenPoint> handle = pane.TurnHandle();
    if (handle) {
        const ScreenPoint at = pane.View().ToScreen(pane.Scene().copy.center);
        Drag(pane, Pixel(*handle), Pixel({at.x + 60.0, at.y - 50.0}));
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace kestrovan;
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() == 5 && args[1] == QLatin1String("--draw-map")) {
        const QImage map = tools::DrawTerrain(args[3].toInt(), args[4].toDouble());
        if (map.isNull() || !map.save(args[2])) {
            std::fprintf(stderr, "error: cannot write %s\n", qPrintable(args[2]));
            return 1;
        }
        std::printf("File created: %s\n", qPrintable(args[2]));
        return 0;
    }
    if (args.size() != 4 && args.size() != 6) {
        std::fputs("usage: kestrovan_screenshot SYSTEMDATA_FOLDER TEMPLATE OUTPUT.png [MAP.png METRES]\n"
                   "       kestrovan_screenshot --draw-map OUTPUT.png SIDE METRES\n",
                   stderr);
        return 2;
    }
    const bool withMap = args.size() == 6;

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
    if (!extra.open(QIODevice::Append) || extra.write("_lamp setPos (_gate modelToWorld [3, -2, 0]);\r\n") < 0 ||
        !extra.flush()) {
        std::fprintf(stderr, "error: cannot write %s\n", qPrintable(templatePath));
        return 1;
    }
    extra.close();
    FileChooser::SetNextAnswerForTesting(QDir::toNativeSeparators(templatePath));
    Click(dialog, "chooseTemplateButton");
    if (withMap) {
        dialog.resize(dialog.width(), dialog.height() + 120);
        dialog.show();
        QApplication::processEvents();
        // From the program folder as well, for the same reason.
        const QString map = root + QLatin1Char('/') + QFileInfo(args[4]).fileName();
        if (!QFile::copy(args[4], map) || !PlaceOverTheMap(dialog, QDir::toNativeSeparators(map), args[5])) {
            std::fprintf(stderr, "error: the map %s did not show\n", qPrintable(args[4]));
            return 1;
        }
        Click(dialog, "generateButton");
    } else {
        Fill(dialog, "newXEdit", "6260");
        Fill(dialog, "newYEdit", "5120");
        Fill(dialog, "rotationEdit", "37.5");
        Click(dialog, "generateButton");
        Fill(dialog, "originXEdit", "6060");
        Fill(dialog, "originYEdit", "10200");
        Fill(dialog, "distanceEdit", "12");
        Fill(dialog, "angleEdit", "60");
        Fill(dialog, "pointCountEdit", "24");
        Click(dialog, "makePointsButton");
        dialog.resize(dialog.width(), dialog.height() + 120);
        dialog.show();
    }
    QApplication::processEvents();

    if (!dialog.grab().save(args[3])) {
        std::fprintf(stderr, "error: cannot write %s\n", qPrintable(args[3]));
        return 1;
    }
    std::printf("File created: %s\n", qPrintable(args[3]));
    return 0;
}
