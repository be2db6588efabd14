// Times the window on the offscreen platform: start-up to its first status line, Make Points with
// 100000 points pressed through the real dialog, and keystrokes in a centre field with a large template in the
// preview. Prints one "name value" line per figure.
//
//   window_bench startup                 one start-up, in this process (run it several times for a median)
//   window_bench makepoints RUNS         RUNS presses of Make Points with 100000 points in one dialog
//   window_bench typing TEMPLATE RUNS    RUNS keystrokes into West-to-East X with the template loaded and turned
//   window_bench template PATH           Choose Template with PATH, then one Generate; prints the CPU time of the
//                                        two presses (the copy is deleted again)
//   window_bench makemap PATH SIDE       draws a synthetic terrain map of SIDE by SIDE pixels into PATH
//   window_bench map PICTURE TEMPLATE RUNS
//                                        Map… with PICTURE over TEMPLATE: the longest stall of the window while it
//                                        is read, then RUNS moves of a drag of the copy over it, each repainted
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "TerrainPicture.h"
#include "points/PointLine.h"
#include "text/StatusTexts.h"
#include "ui/CKestrovanApp.h"
#include "ui/CKestrovanDlg.h"
#include "ui/ControlLookup.h"
#include "ui/FileChooser.h"
#include "ui/MapDialog.h"
#include "ui/PreviewPane.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

template <typename T> T& Control(const QWidget& dialog, const char* name)
{
    return *qobject_cast<T*>(kestrovan::FindControl(dialog, name));
}

// The dialog is shown and painted once, as a user would first see it.
void ShowAndPaint(QWidget& dialog)
{
    dialog.show();
    QCoreApplication::processEvents();
}

int Startup(Clock::time_point start, int argc, char** argv)
{
    kestrovan::CKestrovanApp app(argc, argv);
    kestrovan::CKestrovanDlg dialog;
    ShowAndPaint(dialog);
    const auto& status = Control<QListWidget>(dialog, "statusList");
    const double elapsed = MillisecondsSince(start);
    if (status.count() < 1 || status.item(0)->text() != QString::fromUtf8(kestrovan::status::kInitOk)) {
        std::fprintf(stderr, "window_bench: start-up did not succeed (is SystemData next to the binary?)\n");
        return 1;
    }
    std::printf("startup_ms %.2f\n", elapsed);
    return 0;
}

int MakePoints(int runs, int argc, char** argv)
{
    kestrovan::CKestrovanApp app(argc, argv);
    kestrovan::CKestrovanDlg dialog;
    ShowAndPaint(dialog);
    Control<QLineEdit>(dialog, "originXEdit").setText(QStringLiteral("0"));
    Control<QLineEdit>(dialog, "originYEdit").setText(QStringLiteral("0"));
    Control<QLineEdit>(dialog, "distanceEdit").setText(QStringLiteral("1"));
    Control<QLineEdit>(dialog, "angleEdit").setText(QStringLiteral("45"));
    Control<QLineEdit>(dialog, "pointCountEdit").setText(QStringLiteral("100000"));
    auto& button = Control<QPushButton>(dialog, "makePointsButton");
    const auto& list = *Control<QListView>(dialog, "pointsList").model();
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        button.click();
        // The press counts until the list has been painted again.
        QCoreApplication::processEvents();
        const double elapsed = MillisecondsSince(start);
        if (list.rowCount() != 100000) {
            std::fprintf(stderr, "window_bench: Make Points listed %d lines\n", list.rowCount());
            return 1;
        }
        std::printf("makepoints_ms %.2f\n", elapsed);
    }
    // The list alone, for the comparison below: the same presses with the preview hidden, so that neither side
    // pays for drawing the point line.
    Control<kestrovan::PreviewPane>(dialog, "preview").hide();
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        button.click();
        QCoreApplication::processEvents();
        std::printf("listview_ms %.2f\n", MillisecondsSince(start));
    }
    // For comparison: the same lines made and put into a QListWidget of the same size, as the list once was.
    QListWidget widget(&dialog);
    widget.setGeometry(Control<QListView>(dialog, "pointsList").geometry());
    widget.setUniformItemSizes(true);
    widget.show();
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        const kestrovan::PointLineResult points = kestrovan::MakePointLine(0.0f, 0.0f, 1.0f, 45.0f, 100000);
        QStringList texts;
        texts.reserve(static_cast<qsizetype>(points.lines.size()));
        for (const std::string_view line : points.lines) {
            texts.append(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
        }
        widget.clear();
        widget.addItems(texts);
        widget.setCurrentRow(widget.count() - 1);
        widget.scrollToBottom();
        QCoreApplication::processEvents();
        std::printf("listwidget_ms %.2f\n", MillisecondsSince(start));
    }
    return 0;
}

int ChooseAndGenerate(const char* path, int argc, char** argv)
{
    kestrovan::CKestrovanApp app(argc, argv);
    kestrovan::CKestrovanDlg dialog;
    ShowAndPaint(dialog);
    Control<QLineEdit>(dialog, "newXEdit").setText(QStringLiteral("5000"));
    Control<QLineEdit>(dialog, "newYEdit").setText(QStringLiteral("2000"));
    const auto& status = Control<QListWidget>(dialog, "statusList");
    const std::clock_t cpuStart = std::clock();
    const auto start = Clock::now();
    kestrovan::FileChooser::SetNextAnswerForTesting(QString::fromLocal8Bit(path));
    Control<QPushButton>(dialog, "chooseTemplateButton").click();
    Control<QPushButton>(dialog, "generateButton").click();
    QCoreApplication::processEvents();
    const double cpu = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const double elapsed = MillisecondsSince(start);
    const QString last = status.item(status.count() - 1)->text();
    const QString created = QString::fromUtf8(kestrovan::status::kFileCreated);
    if (!last.startsWith(created)) {
        std::fprintf(stderr, "window_bench: Generate reported: %s\n", qPrintable(last));
        return 1;
    }
    std::filesystem::remove(std::filesystem::u8path(last.mid(created.size()).toStdString()));
    std::printf("template_cpu_ms %.2f\ntemplate_ms %.2f\n", cpu, elapsed);
    return 0;
}

int Typing(const char* templatePath, int runs, int argc, char** argv)
{
    kestrovan::CKestrovanApp app(argc, argv);
    kestrovan::CKestrovanDlg dialog;
    ShowAndPaint(dialog);
    kestrovan::FileChooser::SetNextAnswerForTesting(QString::fromLocal8Bit(templatePath));
    Control<QPushButton>(dialog, "chooseTemplateButton").click();
    auto& x = Control<QLineEdit>(dialog, "newXEdit");
    Control<QLineEdit>(dialog, "rotationEdit").setText(QStringLiteral("37.5"));
    x.setText(QStringLiteral("1"));
    QCoreApplication::processEvents();
    const auto& pane = Control<kestrovan::PreviewPane>(dialog, "preview");
    const std::size_t positions = pane.Scene().original.dots.size();
    if (positions == 0 || !pane.Scene().showCopy) {
        std::fprintf(stderr, "window_bench: the template showed no positions\n");
        return 1;
    }
    std::printf("positions %zu\n", positions);
    for (int i = 0; i < runs; ++i) {
        // Digits go in and come out again, so the copy keeps moving within the map.
        const auto start = Clock::now();
        if (i % 8 < 4) {
            QTest::keyClick(&x, static_cast<char>('0' + i % 10));
        } else {
            QTest::keyClick(&x, Qt::Key_Backspace);
        }
        // The keystroke counts until the preview has been painted again.
        QCoreApplication::processEvents();
        std::printf("typing_ms %.2f\n", MillisecondsSince(start));
    }
    return 0;
}

// The made-up terrain the README's picture shows, as large as asked.
int MakeMap(const char* path, int side, int argc, char** argv)
{
    kestrovan::CKestrovanApp app(argc, argv);
    if (!kestrovan::tools::DrawTerrain(side, 16384.0).save(QString::fromLocal8Bit(path))) {
        std::fprintf(stderr, "window_bench: cannot save %s\n", path);
        return 1;
    }
    return 0;
}

int MapOverTemplate(const char* picture, const char* templatePath, int runs, int argc, char** argv)
{
    kestrovan::CKestrovanApp app(argc, argv);
    kestrovan::CKestrovanDlg dialog;
    dialog.resize(1200, 800);
    ShowAndPaint(dialog);
    kestrovan::FileChooser::SetNextAnswerForTesting(QString::fromLocal8Bit(templatePath));
    Control<QPushButton>(dialog, "chooseTemplateButton").click();
    auto& pane = Control<kestrovan::PreviewPane>(dialog, "preview");
    if (!pane.Scene().showCopy) {
        std::fprintf(stderr, "window_bench: the template showed no copy\n");
        return 1;
    }
    // The window's event loop ticks every millisecond while the picture is read; the longest gap is its stall.
    const auto& status = Control<QListWidget>(dialog, "statusList");
    const int before = status.count();
    kestrovan::MapDialog::SetNextAnswerForTesting(
        {kestrovan::MapDialog::Answer::Choice::Use, QString::fromLocal8Bit(picture), QStringLiteral("16384")});
    QElapsedTimer clock;
    clock.start();
    Control<QPushButton>(dialog, "mapButton").click();
    double longest = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    double last = longest;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const double now = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        longest = std::max(longest, now - last);
        last = now;
    });
    tick.start();
    while (status.count() == before && clock.elapsed() < 120000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    tick.stop();
    // The first paint with the map counts as part of the load.
    const auto paintStart = clock.nsecsElapsed();
    pane.repaint();
    longest = std::max(longest, static_cast<double>(clock.nsecsElapsed() - paintStart) / 1e6);
    std::printf("mapload_ms %.2f\nmapload_stall_ms %.2f\n", static_cast<double>(clock.nsecsElapsed()) / 1e6, longest);
    std::printf("map_line %s\n", qPrintable(status.item(status.count() - 1)->text()));
    if (!pane.Scene().map.Any()) {
        return 1;
    }

    // A drag of the copy over the map, zoomed in so that the map fills the pane: each move with its repaint.
    const kestrovan::ScreenPoint centre = pane.View().ToScreen(pane.Scene().copy.center);
    const QPoint from(static_cast<int>(centre.x), static_cast<int>(centre.y));
    QTest::mousePress(&pane, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 0; i < runs; ++i) {
        const QPoint to = from + QPoint((i % 40) - 20, (i % 30) - 15);
        QElapsedTimer move;
        move.start();
        QMouseEvent event(QEvent::MouseMove, to, pane.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&pane, &event);
        const auto moved = move.nsecsElapsed();
        pane.repaint();
        std::printf("drag_repaint_ms %.2f\ndrag_paint_ms %.2f\n", static_cast<double>(move.nsecsElapsed()) / 1e6,
                    static_cast<double>(move.nsecsElapsed() - moved) / 1e6);
    }
    QTest::mouseRelease(&pane, Qt::LeftButton, Qt::NoModifier, from);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const auto start = Clock::now();
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_bench startup | makepoints RUNS | typing TEMPLATE RUNS | template PATH | "
                             "makemap PATH SIDE | "
                             "map PICTURE TEMPLATE RUNS\n");
        return 2;
    }
    // Qt reads its own options (-platform offscreen) from what follows the mode.
    std::vector<char*> qtArgs = {argv[0]};
    const bool typing = std::strcmp(argv[1], "typing") == 0 || std::strcmp(argv[1], "makemap") == 0;
    const bool map = std::strcmp(argv[1], "map") == 0;
    const bool takesValue = std::strcmp(argv[1], "makepoints") == 0 || std::strcmp(argv[1], "template") == 0;
    const int firstQtArg = map ? 5 : typing ? 4 : takesValue ? 3 : 2;
    for (int i = firstQtArg; i < argc; ++i) {
        qtArgs.push_back(argv[i]);
    }
    int qtArgc = static_cast<int>(qtArgs.size());
    qtArgs.push_back(nullptr);
    if (std::strcmp(argv[1], "startup") == 0) {
        return Startup(start, qtArgc, qtArgs.data());
    }
    if (std::strcmp(argv[1], "makepoints") == 0 && argc >= 3) {
        return MakePoints(std::atoi(argv[2]), qtArgc, qtArgs.data());
    }
    if (map && argc >= 5) {
        return MapOverTemplate(argv[2], argv[3], std::atoi(argv[4]), qtArgc, qtArgs.data());
    }
    if (std::strcmp(argv[1], "makemap") == 0 && argc >= 4) {
        return MakeMap(argv[2], std::atoi(argv[3]), qtArgc, qtArgs.data());
    }
    if (typing && argc >= 4) {
        return Typing(argv[2], std::atoi(argv[3]), qtArgc, qtArgs.data());
    }
    if (std::strcmp(argv[1], "template") == 0 && argc >= 3) {
        return ChooseAndGenerate(argv[2], qtArgc, qtArgs.data());
    }
    std::fprintf(
        stderr,
        "usage: window_bench startup | makepoints RUNS | typing TEMPLATE RUNS | template PATH | makemap PATH SIDE | "
        "map PICTURE TEMPLATE RUNS\n");
    return 2;
}
