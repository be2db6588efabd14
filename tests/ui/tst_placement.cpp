// Placing the copy from the preview: dragging it, turning it by its handle, the arrow keys, and the anchor that
// goes to the new centre; each leaves the fields as a user would have typed them.
#include <QComboBox>
#include <QImage>
#include <QTest>

#include <cmath>

#include "PreviewGestures.h"
#include "UiTestSupport.h"
#include "preview/PreviewHitTest.h"
#include "report/Reasons.h"
#include "ui/FileChooser.h"
#include "ui/PreviewPane.h"

using namespace kestrovan;
using namespace kestrovan::testing;

namespace {

PreviewPane& Pane(const CKestrovanDlg& dialog)
{
    return Control<PreviewPane>(dialog, "preview");
}

QString Text(const CKestrovanDlg& dialog, const char* name)
{
    return Control<QLineEdit>(dialog, name).text();
}

double Value(const CKestrovanDlg& dialog, const char* name)
{
    return Text(dialog, name).toDouble();
}

/** The camp loaded in a shown window, its copy typed at X 6300 and North-to-South Y 5100 (script Y 10250). */
struct PlacedWindow
{
    TestProgram program;
    CKestrovanDlg dialog;

    explicit PlacedWindow(bool southToNorth = false)
    {
        program.Write("camp001.sqf", kCamp);
        FileChooser::SetNextAnswerForTesting(QString::fromStdString(program.Path("camp001.sqf")));
        if (!Press(dialog, "chooseTemplateButton")) {
            qFatal("the template could not be chosen");
        }
        if (southToNorth) {
            auto& box = Control<QComboBox>(dialog, "yConventionBox");
            box.setCurrentIndex(1);
            emit box.activated(1);
        }
        Type(dialog, "newXEdit", QStringLiteral("6300"));
        Type(dialog, "newYEdit", southToNorth ? QStringLiteral("10250") : QStringLiteral("5100"));
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog)) {
            qFatal("the window was not shown");
        }
    }
    PreviewPane& pane() const { return Pane(dialog); }
    QString last() const { return Lines(dialog, "statusList").constLast(); }
};

// A field's value holds no more than hundredths.
bool InHundredths(double value)
{
    return std::fabs(value * 100.0 - std::round(value * 100.0)) < 1e-6;
}

} // namespace

class TestPlacement : public QObject
{
    Q_OBJECT

private slots:
    void dragMovesTheCopyByTheDraggedDistance_data();
    void dragMovesTheCopyByTheDraggedDistance();
    void dragElsewherePansAndLeavesTheFields();
    void arrowKeysMoveTheCopy();
    void theHandleTurnsTheCopy_data();
    void theHandleTurnsTheCopy();
    void theAnchorGoesToTheNewCentre();
    void theAnchorIsClearedByTheBoxCentreResetAndAnotherTemplate();
    void aCentreFilledInFollowsTheAnchor();
};

void TestPlacement::dragMovesTheCopyByTheDraggedDistance_data()
{
    QTest::addColumn<bool>("southToNorth");
    QTest::addColumn<QPoint>("grip"); // pixels from the copy's centre where the drag takes hold
    QTest::newRow("North-to-South, at the centre") << false << QPoint(0, 0);
    QTest::newRow("South-to-North, at the centre") << true << QPoint(0, 0);
    QTest::newRow("North-to-South, on a corner dot") << false << QPoint(9999, 9999);
}

void TestPlacement::dragMovesTheCopyByTheDraggedDistance()
{
    QFETCH(bool, southToNorth);
    QFETCH(QPoint, grip);
    PlacedWindow window(southToNorth);
    PreviewPane& pane = window.pane();
    QVERIFY(pane.Scene().showCopy);
    const ViewTransform before = pane.View();
    // The copy's first dot, its south-west corner, or its centre.
    const QPoint from = grip.x() == 9999 ? PixelAt(pane, pane.Scene().copy.dots[0]) + QPoint(1, -1)
                                         : PixelAt(pane, pane.Scene().copy.center) + grip;
    const QPoint to = from + QPoint(37, 23);
    Drag(pane, from, {from + QPoint(5, 2), from + QPoint(20, 30), to});

    // 37 pixels east and 23 south, in metres at the view's scale, to a hundredth.
    const double east = 37.0 / before.scale;
    const double south = 23.0 / before.scale;
    const double x = Value(window.dialog, "newXEdit");
    const double y = Value(window.dialog, "newYEdit");
    QVERIFY2(std::fabs(x - (6300.0 + east)) <= 0.005 + 1e-9, qPrintable(Text(window.dialog, "newXEdit")));
    const double expectedY = southToNorth ? 10250.0 - south : 5100.0 + south;
    QVERIFY2(std::fabs(y - expectedY) <= 0.005 + 1e-9, qPrintable(Text(window.dialog, "newYEdit")));
    QVERIFY(InHundredths(x) && InHundredths(y));
    // The map stayed under the pointer, and the copy stands where the fields say.
    QCOMPARE(pane.View().scale, before.scale);
    QCOMPARE(pane.View().originX, before.originX);
    QCOMPARE(pane.View().originY, before.originY);
    QCOMPARE(pane.Scene().copy.center.x, static_cast<double>(static_cast<float>(x)));
    // Dragged values are the user's, kept for the next start.
    QVERIFY(!window.dialog.Work().CentrePrefilled(Workspace::Axis::X));
    QVERIFY(!window.dialog.Work().CentrePrefilled(Workspace::Axis::Y));
}

void TestPlacement::dragElsewherePansAndLeavesTheFields()
{
    PlacedWindow window;
    PreviewPane& pane = window.pane();
    const ViewTransform before = pane.View();
    // Between the template's box and the copy's, south of the copy's handle.
    const QPoint from = PixelAt(pane, {6215, 10255});
    QCOMPARE(GripAt(pane.Scene(), pane.View(), {from.x() + 0.5, from.y() + 0.5}), PreviewGrip::None);
    Drag(pane, from, {from + QPoint(10, 4), from + QPoint(30, 10)});
    QCOMPARE(Text(window.dialog, "newXEdit"), QStringLiteral("6300"));
    QCOMPARE(Text(window.dialog, "newYEdit"), QStringLiteral("5100"));
    QCOMPARE(pane.View().originX - before.originX, 30.0);
    QCOMPARE(pane.View().originY - before.originY, 10.0);
    QCOMPARE(pane.Scene().copy.center.x, 6300.0);
}

void TestPlacement::arrowKeysMoveTheCopy()
{
    PlacedWindow window;
    PreviewPane& pane = window.pane();
    // A click gives the pane the keys.
    QTest::mouseClick(&pane, Qt::LeftButton, Qt::NoModifier, PixelAt(pane, {6215, 10255}));
    QTRY_VERIFY(pane.hasFocus());
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* x;
        const char* y; // North-to-South: north is less
    } keys[] = {
        {Qt::Key_Right, Qt::NoModifier, "6301", "5100"},   {Qt::Key_Up, Qt::NoModifier, "6301", "5099"},
        {Qt::Key_Left, Qt::ShiftModifier, "6291", "5099"}, {Qt::Key_Down, Qt::ShiftModifier, "6291", "5109"},
        {Qt::Key_Left, Qt::NoModifier, "6290", "5109"},
    };
    for (const auto& k : keys) {
        QTest::keyClick(QApplication::focusWidget(), k.key, k.modifiers);
        QCOMPARE(Text(window.dialog, "newXEdit"), QString::fromLatin1(k.x));
        QCOMPARE(Text(window.dialog, "newYEdit"), QString::fromLatin1(k.y));
    }
    QCOMPARE(pane.Scene().copy.center.x, 6290.0);
    QCOMPARE(pane.Scene().copy.center.y, 10241.0);
    // Without a copy in the preview the keys move nothing.
    Type(window.dialog, "newXEdit", QStringLiteral("abc"));
    QTest::keyClick(&pane, Qt::Key_Right);
    QCOMPARE(Text(window.dialog, "newXEdit"), QStringLiteral("abc"));
}

void TestPlacement::theHandleTurnsTheCopy_data()
{
    QTest::addColumn<double>("bearing"); // of the pointer from the copy's centre, clockwise from north
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("rotation");
    QTest::newRow("east") << 90.0 << false << "90";
    QTest::newRow("whole degrees") << 37.0 << false << "37";
    QTest::newRow("west of north") << 300.0 << false << "300";
    QTest::newRow("Shift, down to 15-degree steps") << 50.0 << true << "45";
    QTest::newRow("Shift, up to 15-degree steps") << 37.6 << true << "45";
    QTest::newRow("Shift, north") << 353.0 << true << "0";
}

void TestPlacement::theHandleTurnsTheCopy()
{
    QFETCH(double, bearing);
    QFETCH(bool, shift);
    QFETCH(QString, rotation);
    PlacedWindow window;
    PreviewPane& pane = window.pane();
    const std::optional<ScreenPoint> handle = pane.TurnHandle();
    QVERIFY(handle.has_value());
    const ScreenPoint centre = pane.View().ToScreen(pane.Scene().copy.center);
    // The handle stands due north of the centre of an unturned copy, beyond its box.
    QVERIFY(std::fabs(handle->x - centre.x) < 1e-9);
    QVERIFY(handle->y < pane.View().ToScreen(pane.Scene().copy.box[2]).y - preview::kHandleGap + 1e-9);

    const double radians = bearing * 3.14159265358979 / 180.0;
    const double reach = 120.0;
    const QPoint to(static_cast<int>(std::lround(centre.x + reach * std::sin(radians))),
                    static_cast<int>(std::lround(centre.y - reach * std::cos(radians))));
    const QPoint from(static_cast<int>(std::floor(handle->x)), static_cast<int>(std::floor(handle->y)));
    Drag(pane, from, {from + QPoint(3, 0), to}, shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(Text(window.dialog, "rotationEdit"), rotation);
    // Turned about its new centre, which stays; the handle follows the copy's north.
    QCOMPARE(pane.Scene().copy.center.x, 6300.0);
    QCOMPARE(pane.Scene().copy.center.y, 10250.0);
    QCOMPARE(pane.Scene().copy.turn, rotation.toDouble());
    const std::optional<ScreenPoint> turned = pane.TurnHandle();
    QVERIFY(turned.has_value());
    const double off = std::remainder(ScreenBearing(centre, *turned) - rotation.toDouble(), 360.0);
    QVERIFY2(std::fabs(off) < 0.01, qPrintable(QString::number(off)));
}

void TestPlacement::theAnchorGoesToTheNewCentre()
{
    PlacedWindow window;
    PreviewPane& pane = window.pane();
    // Only a dot offers it.
    QCOMPARE(MenuAt(pane, PixelAt(pane, {6215, 10255})), QStringList());
    QCOMPARE(MenuAt(pane, PixelAt(pane, {6100, 10240})), QStringList{QString::fromLatin1(PreviewPane::kAnchorHere)});

    QVERIFY(ChooseFromMenu(pane, PixelAt(pane, {6100, 10240}), QString::fromLatin1(PreviewPane::kAnchorHere)));
    QCOMPARE(window.last(), QStringLiteral("Anchor: 6100.0000 , 10240.0000, line 2."));
    QVERIFY(pane.Scene().anchor.has_value());
    QCOMPARE(pane.Scene().anchor->x, 6100.0);
    // That position, not the box's centre, stands at the new centre, and the copy turns about it.
    QCOMPARE(pane.Scene().copy.dots[0].x, 6300.0);
    QCOMPARE(pane.Scene().copy.dots[0].y, 10250.0);
    Type(window.dialog, "rotationEdit", QStringLiteral("90"));
    QCOMPARE(pane.Scene().copy.dots[0].x, 6300.0);
    QCOMPARE(pane.Scene().copy.dots[0].y, 10250.0);
    // Turned clockwise about it: the position 30 m east of it lies 30 m south.
    QCOMPARE(pane.Scene().copy.dots[1].x, 6300.0);
    QCOMPARE(pane.Scene().copy.dots[1].y, 10220.0);

    // Ringed on the template, in the ink, and on the copy at its centre, in orange.
    const QImage image = pane.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto ringed = [&image](const ScreenPoint& middle, const QColor& colour) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const double distance = std::hypot(x + 0.5 - middle.x, y + 0.5 - middle.y);
                const QColor seen = image.pixelColor(x, y);
                const bool near = std::abs(seen.red() - colour.red()) + std::abs(seen.green() - colour.green()) +
                                      std::abs(seen.blue() - colour.blue()) <
                                  90;
                count += near && std::fabs(distance - preview::kAnchorRing) < 0.8 ? 1 : 0;
            }
        }
        return count;
    };
    QVERIFY(ringed(pane.View().ToScreen({6100, 10240}), pane.palette().color(QPalette::Text)) > 12);
    QVERIFY(ringed(pane.View().ToScreen({6300, 10250}), PreviewPane::CopyColour()) > 12);

    // A copy's dot names the template's position it is copied from.
    QVERIFY(
        ChooseFromMenu(pane, PixelAt(pane, pane.Scene().copy.dots[5]), QString::fromLatin1(PreviewPane::kAnchorHere)));
    QCOMPARE(window.last(), QStringLiteral("Anchor: 6160.0000 , 10260.0000, line 6."));
    QCOMPARE(pane.Scene().copy.dots[5].x, 6300.0);
    QCOMPARE(pane.Scene().copy.dots[5].y, 10250.0);
}

void TestPlacement::theAnchorIsClearedByTheBoxCentreResetAndAnotherTemplate()
{
    PlacedWindow window;
    PreviewPane& pane = window.pane();
    const QString here = QString::fromLatin1(PreviewPane::kAnchorHere);
    const QString boxCentre = QString::fromLatin1(PreviewPane::kBoxCentre);
    QVERIFY(ChooseFromMenu(pane, PixelAt(pane, {6100, 10240}), here));
    // Offered anywhere once an anchor is chosen.
    QCOMPARE(MenuAt(pane, PixelAt(pane, {6215, 10255})), QStringList{boxCentre});
    QVERIFY(ChooseFromMenu(pane, PixelAt(pane, {6215, 10255}), boxCentre));
    QCOMPARE(window.last(), QString::fromLatin1(kAnchorIsBoxCentre));
    QVERIFY(!pane.Scene().anchor.has_value());
    QVERIFY(!window.dialog.Work().Anchor().has_value());
    QCOMPARE(pane.Scene().copy.center.x, 6300.0);
    QCOMPARE(pane.Scene().copy.dots[0].x, 6270.0);

    QVERIFY(ChooseFromMenu(pane, PixelAt(pane, {6100, 10240}), here));
    QVERIFY(Press(window.dialog, "resetButton"));
    QVERIFY(!window.dialog.Work().Anchor().has_value());
    QVERIFY(!pane.Scene().anchor.has_value());
    FileChooser::SetNextAnswerForTesting(QString::fromStdString(window.program.Path("camp001.sqf")));
    QVERIFY(Press(window.dialog, "chooseTemplateButton"));
    QVERIFY(!pane.Scene().anchor.has_value());
    QCOMPARE(pane.Scene().copy.dots[0].x, 6270.0);

    // Another template given while one is loaded goes back to the box's centre too.
    QVERIFY(ChooseFromMenu(pane, PixelAt(pane, {6100, 10240}), here));
    QVERIFY(window.program.Write("other001.sqf", "_v setPos [100, 200, 0];\r\n_w setPos [110, 210, 0];\r\n"));
    window.dialog.OpenTemplateFile(QString::fromStdString(window.program.Path("other001.sqf")));
    QVERIFY(!window.dialog.Work().Anchor().has_value());
    QVERIFY(!pane.Scene().anchor.has_value());
}

void TestPlacement::aCentreFilledInFollowsTheAnchor()
{
    TestProgram program;
    program.Write("camp001.sqf", kCamp);
    CKestrovanDlg dialog;
    FileChooser::SetNextAnswerForTesting(QString::fromStdString(program.Path("camp001.sqf")));
    QVERIFY(Press(dialog, "chooseTemplateButton"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Filled in with the box's centre: the copy stands on the template.
    QCOMPARE(Text(dialog, "newXEdit"), QStringLiteral("6130"));
    QCOMPARE(Text(dialog, "newYEdit"), QStringLiteral("5090"));
    PreviewPane& pane = Pane(dialog);
    QVERIFY(ChooseFromMenu(pane, PixelAt(pane, {6160, 10240}), QString::fromLatin1(PreviewPane::kAnchorHere)));
    // Now with the anchor, so that the copy stays in place.
    QCOMPARE(Text(dialog, "newXEdit"), QStringLiteral("6160"));
    QCOMPARE(Text(dialog, "newYEdit"), QStringLiteral("5110"));
    QVERIFY(dialog.Work().CentrePrefilled(Workspace::Axis::X));
    QCOMPARE(pane.Scene().copy.dots[0].x, 6100.0);
    QVERIFY(ChooseFromMenu(pane, PixelAt(pane, {6160, 10240}), QString::fromLatin1(PreviewPane::kBoxCentre)));
    QCOMPARE(Text(dialog, "newXEdit"), QStringLiteral("6130"));
    QCOMPARE(Text(dialog, "newYEdit"), QStringLiteral("5090"));
}

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
