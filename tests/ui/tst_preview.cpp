// The footprint preview in the window: the template, the copy the fields ask for and the point line, drawn where
// the core's geometry puts them; and the SVG picture of the same scene, opened by a standard renderer.
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QStringDecoder>
#ifdef KESTROVAN_HAVE_QT_SVG
#include <QSvgRenderer>
#endif
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QXmlStreamReader>

#include <cmath>
#include <functional>
#include <vector>

#include "PreviewGestures.h"
#include "UiTestSupport.h"
#include "core/PreviewScenes.h"
#include "points/PointLine.h"
#include "preview/PreviewSvg.h"
#include "preview/TemplatePositions.h"
#include "template/BaseCopy.h"
#include "template/CoordinateText.h"
#include "template/ParsedTemplate.h"
#include "text/NumberText.h"
#include "ui/FileChooser.h"
#include "ui/PreviewPane.h"

using namespace kestrovan;
using namespace kestrovan::testing;

namespace {

// The pane belongs to the window, so the reference must not outlive the dialog. It can be changed
// even though the dialog is const, which the tests use to set scenes and palettes.
PreviewPane& Pane(const CKestrovanDlg& dialog)
{
    return Control<PreviewPane>(dialog, "preview");
}

// The pixel that holds the point on a picture drawn with the view.
QPoint PixelOf(const ViewTransform& view, const MapPoint& point)
{
    // Floor and not a plain cast: a cast would turn -0.4 into 0 and make a dot just outside the
    // left or top edge look as if it were inside. With floor it becomes -1, and CheckDots()
    // reports it.
    const ScreenPoint at = view.ToScreen(point);
    return {static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y))};
}

// Renders the widget at once, with its current scene and view. The fixed format has no
// transparency, so colours can be compared channel by channel.
QImage Grab(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A dot of the ink, faint or not: a shade between the ink and the ground, much nearer the ink than a trace of
// smoothing would be. Where a faint dot lies on its faint box it is a little darker, so no exact shade is asked.
std::function<bool(const QColor&)> InkShade(const QColor& ink, const QColor& ground)
{
    // Both colours are captured by value, because the returned function outlives the temporary
    // colours that callers pass in.
    return [ink, ground](const QColor& seen) {
        const auto between = [](int value, int a, int b) {
            // Taking the lower and the higher of the two makes the test work for dark ink on light
            // ground and the other way round. The 2 on each side allows for rounding when colours
            // are blended.
            return value >= std::min(a, b) - 2 && value <= std::max(a, b) + 2;
        };
        const double faint = preview::kFaintAlpha / 255.0;
        const bool shade = between(seen.red(), ink.red(), ground.red()) &&
                           between(seen.green(), ink.green(), ground.green()) &&
                           between(seen.blue(), ink.blue(), ground.blue());
        // Lying between the two colours is not enough, since the bare ground does so too. The
        // shade must also differ from the ground by the faint share of the full difference, less
        // 3. For black on white and a share of 0.4, say, that is 0.4 * 255 - 3 = 99.
        return shade && std::abs(seen.lightness() - ground.lightness()) >=
                            faint * std::abs(ink.lightness() - ground.lightness()) - 3;
    };
}

// The tolerance applies to each channel by itself. The default of 0 suits pictures of the pane;
// the SVG test allows 2 for a different renderer.
std::function<bool(const QColor&)> Exactly(const QColor& colour, int tolerance = 0)
{
    return [colour, tolerance](const QColor& seen) {
        return std::abs(seen.red() - colour.red()) <= tolerance &&
               std::abs(seen.green() - colour.green()) <= tolerance &&
               std::abs(seen.blue() - colour.blue()) <= tolerance;
    };
}

// Pixels of the picture in exactly the colour.
int CountColour(const QImage& image, const QColor& colour)
{
    // Comparing QColor values includes alpha, so the picture should be an opaque one, as Grab()
    // makes it.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

// Every dot's pixel in its colour; the first failure, or empty text.
QString CheckDots(const QImage& image, const ViewTransform& view, const std::vector<MapPoint>& dots,
                  const std::function<bool(const QColor&)>& colourOk)
{
    // Returns text instead of failing by itself, so that the caller's QVERIFY2 stops the test at
    // the caller's own line. An empty list of dots passes, so a test that depends on having dots
    // must check their number separately.
    for (const MapPoint& dot : dots) {
        const QPoint pixel = PixelOf(view, dot);
        // Has to come before the pixel is read: QImage gives no valid colour for a position
        // outside the picture.
        if (!image.rect().contains(pixel)) {
            return QStringLiteral("dot %1, %2 outside the picture").arg(dot.x).arg(dot.y);
        }
        const QColor seen = image.pixelColor(pixel);
        if (!colourOk(seen)) {
            return QStringLiteral("dot %1, %2 at pixel %3, %4 is %5")
                .arg(dot.x)
                .arg(dot.y)
                .arg(pixel.x())
                .arg(pixel.y())
                .arg(seen.name());
        }
    }
    return QString();
}

/** A program with the camp template loaded in a shown window. */
struct LoadedWindow
{
    // Declared before the dialog so that it is built first and destroyed last: the window is
    // opened and closed while the program folder is in place.
    TestProgram program;
    CKestrovanDlg dialog;

    LoadedWindow()
    {
        program.Write("camp001.sqf", kCamp);
        // The answer has to be waiting before the button is pressed, since the press asks the
        // chooser for a file.
        FileChooser::SetNextAnswerForTesting(QString::fromStdString(program.Path("camp001.sqf")));
        // A QVERIFY here would only return from the constructor and let the test go on with a
        // half-prepared window. qFatal ends the run instead.
        if (!Press(dialog, "chooseTemplateButton")) {
            qFatal("the template could not be chosen");
        }
        dialog.show();
        // The pane's size, and with it the fitted view, is settled only once the window is on
        // screen. Tests that compare pixels must not start earlier.
        if (!QTest::qWaitForWindowExposed(&dialog)) {
            qFatal("the window was not shown");
        }
    }
};

} // namespace

class TestPreview : public QObject
{
    Q_OBJECT

private slots:
    void showsTheTemplateAndTheTurnedCopy();
    void theCopyIsWhatGenerateWrites();
    void aFieldWithoutANumberHidesTheCopy_data();
    void aFieldWithoutANumberHidesTheCopy();
    void followsTyping();
    void showsThePointLine();
    void readsOnADarkTheme();
    void wheelZoomsAboutTheCursor();
    void dragPans();
    void hoverNamesTheDot();
    void hoverNamesTheLineOfADotAfterAnArrayThatStays();
    void lookAlikesAreRedRings();
    void gridHasRoundSpacingInTheYConvention();
    void resetLeavesAnEmptyPicture();
    void svgOpensWithAStandardRenderer();
    void svgIsValidXmlForAnyName_data();
    void svgIsValidXmlForAnyName();
};

void TestPreview::showsTheTemplateAndTheTurnedCopy()
{
    LoadedWindow window;
    Type(window.dialog, "newXEdit", QStringLiteral("6300"));
    // The field counts Y the other way: 15350 - 5100 = 10250.
    Type(window.dialog, "newYEdit", QStringLiteral("5100")); // script Y 10250
    Type(window.dialog, "rotationEdit", QStringLiteral("37.5"));

    PreviewPane& pane = Pane(window.dialog);
    const PreviewScene& scene = pane.Scene();
    QVERIFY(scene.showCopy);
    QCOMPARE(scene.original.dots.size(), std::size_t(6));
    QCOMPARE(scene.copy.dots.size(), std::size_t(6));
    const QImage image = Grab(pane);
    const QColor ground = pane.palette().color(QPalette::Base);
    // The sample lies in the top margin, which the fitted view keeps free of footprints, so it
    // shows the bare ground.
    QCOMPARE(image.pixelColor(image.width() / 2, 1), ground);
    const QString copyDots = CheckDots(image, pane.View(), scene.copy.dots, Exactly(PreviewPane::CopyColour()));
    QVERIFY2(copyDots.isEmpty(), qPrintable(copyDots));
    // Beside a copy the template is drawn faint, so a range of shades is accepted here, while the
    // copy's dots must have their exact colour.
    const QString templateDots =
        CheckDots(image, pane.View(), scene.original.dots, InkShade(pane.palette().color(QPalette::Text), ground));
    QVERIFY2(templateDots.isEmpty(), qPrintable(templateDots));
    // The copy is turned clockwise: the template's east-west row of three runs south-east in it.
    const MapPoint west = scene.copy.dots[0];
    const MapPoint east = scene.copy.dots[2];
    // The row runs from 6100 to 6160, a vector of 60 , 0. Turned 37.5 degrees clockwise it becomes
    // about 47.6 , -36.5: still eastward, now also south. A turn the wrong way would raise Y.
    QVERIFY(east.x > west.x && east.y < west.y);
    // The view fits both footprints with the margin.
    for (const Footprint* footprint : {&scene.original, &scene.copy}) {
        for (const MapPoint& corner : footprint->box) {
            const ScreenPoint at = pane.View().ToScreen(corner);
            // The box corners may touch the margin; the half pixel absorbs rounding in the fit.
            QVERIFY(at.x >= preview::kMargin - 0.5 && at.x <= pane.width() - preview::kMargin + 0.5);
            QVERIFY(at.y >= preview::kMargin - 0.5 && at.y <= pane.height() - preview::kMargin + 0.5);
        }
    }
}

// Ties the preview to the real output: the dots drawn before Generate must be the positions found
// in the file it writes. If the two ever compute the copy differently, this test fails.
void TestPreview::theCopyIsWhatGenerateWrites()
{
    LoadedWindow window;
    Type(window.dialog, "newXEdit", QStringLiteral("6321.125"));
    Type(window.dialog, "newYEdit", QStringLiteral("4321.5"));
    Type(window.dialog, "rotationEdit", QStringLiteral("-123.25"));
    // A copy, not a reference, so that pressing Generate cannot change the values being compared.
    const std::vector<MapPoint> drawn = Pane(window.dialog).Scene().copy.dots;
    QVERIFY(Press(window.dialog, "generateButton"));

    // The loaded file is camp001.sqf and the copy is written as camp002.sqf. It is read back with
    // the same position reader the core offers for templates.
    const std::vector<MapPoint> written =
        TemplatePositions(ParsedTemplate::Read(window.program.Path("Output/camp002.sqf")));
    QCOMPARE(written.size(), drawn.size());
    // Matched by index, so the file must keep the drawing order. The size check above returns on a
    // mismatch, which keeps written[i] in range. Rounding to four decimals costs at most 0.00005,
    // well inside the 0.0005 allowed.
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        // Written with four decimals.
        QVERIFY2(std::fabs(written[i].x - drawn[i].x) <= 0.0005 && std::fabs(written[i].y - drawn[i].y) <= 0.0005,
                 qPrintable(QStringLiteral("%1: %2 , %3 drawn at %4 , %5")
                                .arg(i)
                                .arg(written[i].x)
                                .arg(written[i].y)
                                .arg(drawn[i].x)
                                .arg(drawn[i].y)));
    }
}

// Columns are the three texts as typed and whether a copy may be shown. X and Y are required,
// while the rotation may be empty but not wrong.
void TestPreview::aFieldWithoutANumberHidesTheCopy_data()
{
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("rotation");
    QTest::addColumn<bool>("copy");
    QTest::newRow("all numbers") << "6300"
                                 << "5100"
                                 << "90" << true;
    // The only field whose empty text counts as a value; compare the row with an empty X, which
    // hides the copy.
    QTest::newRow("an empty rotation is no turn") << "6300"
                                                  << "5100"
                                                  << "" << true;
    // As Generate refuses it, so the preview shows no copy for it.
    QTest::newRow("a number with text after it") << "6300abc"
                                                 << "5100"
                                                 << "90" << false;
    QTest::newRow("X holds none") << "abc"
                                  << "5100"
                                  << "90" << false;
    QTest::newRow("X empty") << ""
                             << "5100"
                             << "90" << false;
    QTest::newRow("Y holds none") << "6300"
                                  << " - "
                                  << "90" << false;
    QTest::newRow("rotation holds none") << "6300"
                                         << "5100"
                                         << "east" << false;
    // The text is a number, yet too large for single precision, so reading it is not enough to get
    // a copy.
    QTest::newRow("out of range") << "1e39"
                                  << "5100"
                                  << "" << false;
}

void TestPreview::aFieldWithoutANumberHidesTheCopy()
{
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QString, rotation);
    QFETCH(bool, copy);
    LoadedWindow window;
    Type(window.dialog, "newXEdit", x);
    Type(window.dialog, "newYEdit", y);
    Type(window.dialog, "rotationEdit", rotation);
    PreviewPane& pane = Pane(window.dialog);
    QCOMPARE(pane.Scene().showCopy, copy);
    const QImage image = Grab(pane);
    // The scene's flag alone could be right while the painting is wrong, so the picture is
    // searched for the copy's colour as well.
    QCOMPARE(CountColour(image, PreviewPane::CopyColour()) > 0, copy);
    // The template stays, at full strength when it stands alone.
    const QColor ink = pane.palette().color(QPalette::Text);
    // The template's look depends on the copy: faint beside one, and in the exact text colour when
    // alone.
    const QString templateDots = CheckDots(image, pane.View(), pane.Scene().original.dots,
                                           copy ? InkShade(ink, pane.palette().color(QPalette::Base)) : Exactly(ink));
    QVERIFY2(templateDots.isEmpty(), qPrintable(templateDots));
}

void TestPreview::followsTyping()
{
    LoadedWindow window;
    PreviewPane& pane = Pane(window.dialog);
    // With no turn and the centre untouched, the copy's first dot must have the X of the
    // template's first dot, 6100.
    Type(window.dialog, "rotationEdit", QStringLiteral("0"));
    // Loading filled the centre fields with the template's own centre: the copy stands on the template.
    QVERIFY(pane.Scene().showCopy);
    QCOMPARE(pane.Scene().copy.dots.front().x, 6100.0);

    // Each character typed moves the copy; the picture follows.
    auto& xEdit = Control<QLineEdit>(window.dialog, "newXEdit");
    // Clearing and typing through key events, unlike setting the text in one go, passes through
    // each state in between: empty, 6, 64, 640 and 6400.
    xEdit.clear();
    QTest::keyClicks(&xEdit, QStringLiteral("6400"));
    QVERIFY(pane.Scene().showCopy);
    QCOMPARE(pane.Scene().copy.center.x, 6400.0);
    // The view is read after the last key, because a change in the fields may fit the picture
    // anew; an older view would look for the dots in the wrong pixels.
    const QString dots = CheckDots(Grab(pane), pane.View(), pane.Scene().copy.dots, Exactly(PreviewPane::CopyColour()));
    QVERIFY2(dots.isEmpty(), qPrintable(dots));
    QTest::keyClick(&xEdit, Qt::Key_Backspace);
    // One character fewer turns 6400 into 640, and the scene follows without any button.
    QCOMPARE(pane.Scene().copy.center.x, 640.0);
}

void TestPreview::showsThePointLine()
{
    LoadedWindow window;
    const std::pair<const char*, const char*> fields[] = {{"originXEdit", "6090"},
                                                          {"originYEdit", "10230"},
                                                          {"distanceEdit", "9"},
                                                          {"angleEdit", "45"},
                                                          {"pointCountEdit", "5"}};
    for (const auto& [name, text] : fields) {
        Type(window.dialog, name, QString::fromLatin1(text));
    }
    QVERIFY(Press(window.dialog, "makePointsButton"));
    PreviewPane& pane = Pane(window.dialog);
    // A reference into the pane's scene, good only as long as no new scene is set. The later check
    // after the refusal asks the pane again.
    const std::vector<MapPoint>& points = pane.Scene().pointLine;
    QCOMPARE(points.size(), std::size_t(5));
    // The very points the list shows.
    const QStringList listed = Lines(window.dialog, "pointsList");
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The scene holds doubles and the list shows single-precision text, so the points are
        // narrowed before formatting. Without the casts the last decimal could differ.
        QCOMPARE(listed[static_cast<int>(i)], QString::fromStdString(FormatCoordinatePair(
                                                  static_cast<float>(points[i].x), static_cast<float>(points[i].y))));
    }
    const QImage image = Grab(pane);
    const QString dots = CheckDots(image, pane.View(), points, Exactly(PreviewPane::PointColour()));
    QVERIFY2(dots.isEmpty(), qPrintable(dots));
    // The first point is ringed: the ring crosses the row of the point to its west, where the others are not.
    const QPoint first = PixelOf(pane.View(), points.front());
    // The line runs north-east at 45 degrees, so west of the first point no other point can colour
    // the row. Three pixels around the arm's length are searched, as the ring's edge may fall on
    // any of them.
    const int arm = static_cast<int>(preview::kCrossArm);
    bool ring = false;
    for (int dx = arm - 1; dx <= arm + 1; ++dx) {
        const QColor seen = image.pixelColor(first.x() - dx, first.y());
        // Clearly more blue than red marks the ring; neutral ground or grid shades have the two
        // nearly equal.
        ring = ring || (seen.blue() > seen.red() + 60);
    }
    QVERIFY(ring);
    // A refused line leaves the list and the picture as they were.
    Type(window.dialog, "angleEdit", QStringLiteral("270"));
    QVERIFY(Press(window.dialog, "makePointsButton"));
    // An angle of 270 is above the limit of 180, so the line is refused and the five points stay.
    QCOMPARE(pane.Scene().pointLine.size(), std::size_t(5));
}

void TestPreview::readsOnADarkTheme()
{
    LoadedWindow window;
    // Moves the copy 200 east of the template, so that dots of one do not cover those of the
    // other.
    Type(window.dialog, "newXEdit", QStringLiteral("6300"));
    PreviewPane& pane = Pane(window.dialog);
    QPalette dark = pane.palette();
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    // Only the pane gets the dark palette. It has to take ground and ink from the palette when it
    // paints, as the next check on the top margin shows.
    pane.setPalette(dark);
    const QImage image = Grab(pane);
    QCOMPARE(image.pixelColor(image.width() / 2, 1), QColor(0x1e, 0x1e, 0x1e));
    QString dots = CheckDots(image, pane.View(), pane.Scene().copy.dots, Exactly(PreviewPane::CopyColour()));
    QVERIFY2(dots.isEmpty(), qPrintable(dots));
    // The same shade test with the roles reversed: light ink on dark ground.
    dots = CheckDots(image, pane.View(), pane.Scene().original.dots,
                     InkShade(QColor(0xee, 0xee, 0xee), QColor(0x1e, 0x1e, 0x1e)));
    QVERIFY2(dots.isEmpty(), qPrintable(dots));
    // Both accents stand out from either ground: each differs from it by much in lightness.
    for (const QColor& ground : {QColor(Qt::white), QColor(0x1e, 0x1e, 0x1e)}) {
        for (const QColor& accent : {PreviewPane::CopyColour(), PreviewPane::PointColour()}) {
            // Lightness runs from 0 to 255; the white ground has 255 and the dark one 30. To be
            // more than 60 away from both, an accent must lie from 91 to 194.
            QVERIFY2(std::abs(accent.lightness() - ground.lightness()) > 60, qPrintable(accent.name()));
        }
    }
}

void TestPreview::wheelZoomsAboutTheCursor()
{
    LoadedWindow window;
    Type(window.dialog, "rotationEdit", QStringLiteral("45"));
    PreviewPane& pane = Pane(window.dialog);
    const ViewTransform fitted = pane.View();
    // Deliberately off centre: a zoom about the middle of the pane would move this point and fail
    // the check below.
    const QPointF cursor(pane.width() / 3.0, pane.height() / 4.0);
    const MapPoint under = fitted.ToMap({cursor.x(), cursor.y()});
    // Wheel angles come in eighths of a degree, and a usual notch is 120, so 240 stands for two
    // notches forward.
    QWheelEvent wheel(cursor, pane.mapToGlobal(cursor), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&pane, &wheel);
    QVERIFY(pane.View().scale > fitted.scale * 1.5);
    // The map point that was under the cursor must still be there. This is the rule that makes
    // zooming feel anchored.
    const ScreenPoint again = pane.View().ToScreen(under);
    QVERIFY(std::fabs(again.x - cursor.x()) < 1e-6 && std::fabs(again.y - cursor.y()) < 1e-6);

    // Typing keeps the zoom; a double click fits everything again.
    const double zoomed = pane.View().scale;
    Type(window.dialog, "rotationEdit", QStringLiteral("50"));
    // Once the user has zoomed, new scenes must not fit the view again, or the picture would jump
    // at each key.
    QCOMPARE(pane.View().scale, zoomed);
    QTest::mouseDClick(&pane, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // Not exactly the first scale: the rotation went from 45 to 50 meanwhile, so the bounds to fit
    // are a little different. The 20 percent covers that.
    QVERIFY(std::fabs(pane.View().scale - fitted.scale) < fitted.scale * 0.2);
    const ScreenPoint corner = pane.View().ToScreen(pane.Scene().copy.box[0]);
    QVERIFY(corner.x >= 0 && corner.x <= pane.width() && corner.y >= 0 && corner.y <= pane.height());

    // Far in on one dot of the copy: the others lie far beyond the pane, and the one under the cursor is drawn.
    const MapPoint dot = pane.Scene().copy.dots[3];
    // Taken after the double click, since the dot's place depends on the newly fitted view.
    const ScreenPoint at = pane.View().ToScreen(dot);
    const QPointF onDot(at.x, at.y);
    // Each event turns the wheel ten notches. As the cursor sits exactly on the dot, the zoom
    // leaves it in place while the rest flies apart.
    for (int i = 0; i < 12; ++i) {
        QWheelEvent in(onDot, pane.mapToGlobal(onDot), QPoint(), QPoint(0, 1200), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(&pane, &in);
    }
    // Proves that the zoom really went far in, so that the drawing check below covers coordinates
    // thousands of panes away.
    QVERIFY(pane.View().scale > fitted.scale * 1e4);
    const QImage image = Grab(pane);
    const QString dots = CheckDots(image, pane.View(), {dot}, Exactly(PreviewPane::CopyColour()));
    QVERIFY2(dots.isEmpty(), qPrintable(dots));
}

void TestPreview::dragPans()
{
    LoadedWindow window;
    PreviewPane& pane = Pane(window.dialog);
    const ViewTransform fitted = pane.View();
    // The template's first dot, used as a mark to measure how far the map moved.
    const MapPoint hq{6100, 10240};
    const ScreenPoint before = fitted.ToScreen(hq);
    QTest::mousePress(&pane, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
    // The path wanders down to 70 before it ends at 20. Only the distance from press to release
    // may count, so steps added up wrongly would show.
    for (const QPoint& to : {QPoint(110, 55), QPoint(130, 70), QPoint(160, 20)}) {
        // For a move event the changed button is none, while the held buttons must include the
        // left one; that is how a drag differs from a hover.
        QMouseEvent move(QEvent::MouseMove, to, pane.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&pane, &move);
    }
    QTest::mouseRelease(&pane, Qt::LeftButton, Qt::NoModifier, QPoint(160, 20));
    // The map moved with the pointer, 60 right and 30 up, at the same scale.
    QCOMPARE(pane.View().scale, fitted.scale);
    const ScreenPoint after = pane.View().ToScreen(hq);
    // Screen Y grows downward, so the 30 pixels up appear as -30.
    QCOMPARE(after.x - before.x, 60.0);
    QCOMPARE(after.y - before.y, -30.0);
    const QString dots =
        CheckDots(Grab(pane), pane.View(), {hq},
                  InkShade(pane.palette().color(QPalette::Text), pane.palette().color(QPalette::Base)));
    QVERIFY2(dots.isEmpty(), qPrintable(dots));
    // Typing keeps the panned view; a double click fits again.
    Type(window.dialog, "newXEdit", QStringLiteral("6200"));
    // A pan, like a zoom, is the user's choice and survives new input.
    QCOMPARE(pane.View().ToScreen(hq).x, after.x);
    QTest::mouseDClick(&pane, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(pane.View().ToScreen(hq).x != after.x);
}

void TestPreview::hoverNamesTheDot()
{
    LoadedWindow window;
    PreviewPane& pane = Pane(window.dialog);
    // Gives the pixel of a map point, shifted right by dx. The pane is captured by reference and
    // asked for its view at each call, so it stays correct after a new scene or template.
    const auto on = [&pane](const MapPoint& point, int dx = 0) {
        const ScreenPoint at = pane.View().ToScreen(point);
        return QPoint(static_cast<int>(std::floor(at.x)) + dx, static_cast<int>(std::floor(at.y)));
    };
    // Its X , Y, its line number and the line's text.
    QCOMPARE(pane.ToolTipAt(on({6100, 10240})),
             QStringLiteral("Template: 6100.0000 , 10240.0000\nLine 2: _hq = createVehicle [\"Land_Cargo_HQ\", "
                            "[6100, 10240, 0], [], 0, \"NONE\"];"));
    QCOMPARE(pane.ToolTipAt(on({6160, 10240}, 2)),
             QStringLiteral("Template: 6160.0000 , 10240.0000\nLine 3: _a setPos [6130, 10240, 0]; _b setPos "
                            "[6160, 10240, 0];"));
    // Away from the dots the answer is empty text.
    QCOMPARE(pane.ToolTipAt(QPoint(1, 1)), QString());

    // A copy's dot names the line it is copied from; a point its number.
    Type(window.dialog, "newXEdit", QStringLiteral("6300"));
    QVERIFY(pane.Scene().showCopy);
    QVERIFY(pane.ToolTipAt(on(pane.Scene().copy.dots[5])).startsWith(QStringLiteral("Copy: ")));
    // The dot's coordinates are the copy's own, but the line shown is the template's, with its old
    // position 6160, 10260.
    QVERIFY(pane.ToolTipAt(on(pane.Scene().copy.dots[5]))
                .endsWith(QStringLiteral("Line 6: _c setPosATL [6160, 10260, 0];")));
    // A changed copy of the current scene puts two points at known places without going through
    // the input fields.
    PreviewScene withPoints = pane.Scene();
    withPoints.pointLine = {{6000, 10000}, {6010, 10000}};
    pane.SetScene(withPoints, false);
    // Points are numbered from 1, so the second entry of the vector is Point 2.
    QCOMPARE(pane.ToolTipAt(on({6010, 10000})), QStringLiteral("Point 2: 6010.0000 , 10000.0000"));

    // A long line is cut at 80 characters.
    const std::string longLine = "_v setPos [7000, 9000, 0]; // " + std::string(100, 'x');
    // The line has 30 characters before the run of x and 130 in all. The tooltip keeps the first
    // 80, so 50 of the x remain, followed by three dots.
    QVERIFY(window.program.Write("long001.sqf", longLine + "\r\n_w setPos [7100, 9100, 0];\r\n"));
    QVERIFY(Press(window.dialog, "resetButton"));
    FileChooser::SetNextAnswerForTesting(QString::fromStdString(window.program.Path("long001.sqf")));
    QVERIFY(Press(window.dialog, "chooseTemplateButton"));
    QCOMPARE(pane.ToolTipAt(on({7000, 9000})), QStringLiteral("Template: 7000.0000 , 9000.0000\nLine 1: ") +
                                                   QString::fromStdString(longLine.substr(0, 80)) +
                                                   QStringLiteral("..."));
}

void TestPreview::hoverNamesTheLineOfADotAfterAnArrayThatStays()
{
    LoadedWindow window;
    PreviewPane& pane = Pane(window.dialog);
    // The first line's array moves nowhere, so the only dot is line 2's, and its tooltip says so.
    QVERIFY(window.program.Write("spare001.sqf", "_spare = [500, 600, 0];\r\n_v setPos [6100, 10250, 0];\r\n"));
    QVERIFY(Press(window.dialog, "resetButton"));
    FileChooser::SetNextAnswerForTesting(QString::fromStdString(window.program.Path("spare001.sqf")));
    QVERIFY(Press(window.dialog, "chooseTemplateButton"));
    QCOMPARE(pane.Scene().original.dots.size(), std::size_t(1));
    const ScreenPoint at = pane.View().ToScreen({6100, 10250});
    const QPoint on(static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y)));
    QCOMPARE(pane.ToolTipAt(on),
             QStringLiteral("Template: 6100.0000 , 10250.0000\nLine 2: _v setPos [6100, 10250, 0];"));
}

void TestPreview::lookAlikesAreRedRings()
{
    LoadedWindow window;
    PreviewPane& pane = Pane(window.dialog);
    const QImage before = Grab(pane);
    // The baseline: nothing else in the picture has this colour, so what is found later must come
    // from the ring.
    QCOMPARE(CountColour(before, PreviewPane::LookAlikeColour()), 0);
    // Fed straight in: what is read as a look-alike is the core's to say.
    const MapPoint ring{6130, 10255};
    PreviewScene withRing = pane.Scene();
    withRing.lookAlikes = {ring};
    pane.SetScene(withRing, false);
    const QImage image = Grab(pane);
    const ScreenPoint middle = pane.View().ToScreen(ring);
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor seen = image.pixelColor(x, y);
            // The wide tolerance also takes in pixels that smoothing has blended slightly with the
            // ground.
            if (Exactly(PreviewPane::LookAlikeColour(), 40)(seen)) {
                ++red;
                // On the ring, not inside or beyond it.
                const double distance = std::hypot(x + 0.5 - middle.x, y + 0.5 - middle.y);
                // A pixel's centre lies half a pixel from its corner, hence the 0.5. Two pixels
                // either way leave room for the width of the stroke.
                QVERIFY2(std::fabs(distance - preview::kLookAlikeRing) < 2.0, qPrintable(QString::number(distance)));
            }
        }
    }
    // Without this the loop would pass just as well if no ring had been drawn at all.
    QVERIFY(red > 10);
    // The SVG of the same scene rings it too.
    const std::string svg = PreviewSvgText(pane.Scene(), 400, 300, "rings");
    QVERIFY(svg.find("<g id=\"look-alikes\"") != std::string::npos);
    // Equal first and last positions rule out a second circle element in the text.
    QCOMPARE(svg.find("<circle cx="), svg.rfind("<circle cx="));
}

void TestPreview::gridHasRoundSpacingInTheYConvention()
{
    // 1, 2 or 5 times a power of ten, the shortest at least the gap apart.
    const struct
    {
        double pixelsPerMetre;
        double spacing;
    } spacings[] = {{1.0, 100.0}, {0.5, 200.0}, {0.2, 500.0}, {0.07, 1000.0},
                    {3.0, 50.0},  {70.0, 1.0},  {100.0, 1.0}, {200.0, 0.5}};
    for (const auto& c : spacings) {
        QCOMPARE(ChooseGridSpacing(c.pixelsPerMetre, preview::kGridMinimumGap), c.spacing);
    }
    // Only multiples of the spacing inside the range: -200 and 300 fall outside -150 to 260.
    QCOMPARE(GridValues(-150, 260, 100), (std::vector<double>{-100, 0, 100, 200}));
    // Zero is labelled without a minus sign, even when the value is a negative zero.
    QCOMPARE(GridLabel(-0.0, 1), std::string("0"));
    QCOMPARE(GridLabel(2.5, 0.5), std::string("2.5"));

    LoadedWindow window;
    PreviewPane& pane = Pane(window.dialog);
    const double spacing = pane.GridSpacing();
    QVERIFY(spacing * pane.View().scale >= preview::kGridMinimumGap);
    // The largest power of ten not above the spacing. The small addition keeps a logarithm that
    // came out just below a whole number from being floored to the power beneath it.
    const double power = std::pow(10.0, std::floor(std::log10(spacing) + 1e-9));
    const double step = spacing / power;
    // Dividing by the power leaves the leading step, which must be 1, 2 or 5 within rounding.
    QVERIFY2(std::fabs(step - 1) < 1e-9 || std::fabs(step - 2) < 1e-9 || std::fabs(step - 5) < 1e-9,
             qPrintable(QString::number(spacing)));
    // A grid line stands where a multiple of the spacing is, down the whole picture; half way to the next there
    // is mostly ground.
    const double x = std::ceil(pane.View().ToMap({0, 0}).x / spacing) * spacing;
    const QImage image = Grab(pane);
    // x is the first multiple of the spacing at or right of the pane's left edge, so this column
    // should hold a vertical line, and the next one half way to the following line should not.
    const int column = static_cast<int>(std::floor(pane.View().ToScreen({x, 0}).x));
    const int between = static_cast<int>(std::floor(pane.View().ToScreen({x + spacing / 2, 0}).x));
    const QColor ground = pane.palette().color(QPalette::Base);
    // Counts the rows in which this column or its right neighbour is not ground, because a
    // smoothed line can spread over two columns.
    const auto inked = [&image, &ground](int at) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            count += image.pixelColor(at, y) != ground || image.pixelColor(at + 1, y) != ground ? 1 : 0;
        }
        return count;
    };
    QVERIFY2(inked(column) > image.height() * 9 / 10, qPrintable(QString::number(inked(column))));
    // Not zero: horizontal grid lines, labels and the footprints may cross this column.
    QVERIFY2(inked(between) < image.height() / 3, qPrintable(QString::number(inked(between))));

    // The Y values along the edge follow the convention chosen in the window.
    QCOMPARE(pane.GridYLabel(10300), QStringLiteral("5050"));
    auto& box = Control<QComboBox>(window.dialog, "yConventionBox");
    box.setCurrentIndex(1);
    // Setting the index from code does not send activated(), which Qt keeps for choices made by
    // the user, so the test sends it itself. The label then changes from 15350 - 10300 = 5050 to
    // the plain 10300.
    emit box.activated(1);
    QCOMPARE(pane.GridYLabel(10300), QStringLiteral("10300"));
}

void TestPreview::resetLeavesAnEmptyPicture()
{
    LoadedWindow window;
    Type(window.dialog, "rotationEdit", QStringLiteral("45"));
    QVERIFY(Press(window.dialog, "resetButton"));
    PreviewPane& pane = Pane(window.dialog);
    QVERIFY(!pane.Scene().original.any);
    QVERIFY(!pane.Scene().showCopy);
    const QImage image = Grab(pane);
    QCOMPARE(CountColour(image, PreviewPane::CopyColour()), 0);
    // Only the scale bar and the north arrow are drawn: the middle of the picture is bare.
    const QColor ground = pane.palette().color(QPalette::Base);
    const QRect middle(image.width() / 4, image.height() / 4, image.width() / 2, image.height() / 2);
    // Each pixel of the middle half must be ground, so a leftover dot, box or grid line would
    // lower the count.
    QCOMPARE(CountColour(image.copy(middle), ground), middle.width() * middle.height());
}

void TestPreview::svgOpensWithAStandardRenderer()
{
#ifndef KESTROVAN_HAVE_QT_SVG
    // A build without the module reports a skip, not a pass, so the gap stays visible in the
    // results.
    QSKIP("built without Qt Svg, as against the Qt cross-built for Windows; the Linux builds run it");
#else
    TestProgram program;
    program.Write("camp001.sqf", kCamp);
    // No window here: the template, the scene and the SVG text all come straight from the core,
    // and only the renderer is Qt's.
    const ParsedTemplate loaded = ParsedTemplate::Read(program.Path("camp001.sqf"));
    PreviewScene scene = SceneWithCopy(loaded, 6250.0f, 5150.0, 30.0f);
    scene.pointLine = MakePointLine(6080, 10300, 12, 100, 4).points;

    const int width = 640;
    const int height = 420;
    // The name holds characters that have a meaning in XML. Left unescaped they would break the
    // document, and the renderer would find it invalid.
    const std::string svg = PreviewSvgText(scene, width, height, "camp <001> & co");
    QSvgRenderer renderer(QByteArray::fromStdString(svg));
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), QSize(width, height));
    QImage image(width, height, QImage::Format_RGB32);
    // Black on purpose: white at the top edge later proves that the SVG paints its own ground.
    image.fill(Qt::black);
    QPainter painter(&image);
    renderer.render(&painter);
    // Ends painting before the picture is read.
    painter.end();

    // The same dots, where the window's fitted view would put them.
    const ViewTransform view = ViewTransform::Fit(scene.Bounds(), width, height, preview::kMargin);
    QCOMPARE(image.pixelColor(width / 2, 1), QColor(Qt::white));
    QString dots = CheckDots(image, view, scene.copy.dots, Exactly(PreviewPane::CopyColour(), 2));
    QVERIFY2(dots.isEmpty(), qPrintable(dots));
    dots = CheckDots(image, view, scene.pointLine, Exactly(PreviewPane::PointColour(), 2));
    QVERIFY2(dots.isEmpty(), qPrintable(dots));
    // The SVG has no palette to follow, so its ink is a fixed dark grey on white.
    dots = CheckDots(image, view, scene.original.dots, InkShade(QColor(0x1a, 0x1a, 0x1a), Qt::white));
    QVERIFY2(dots.isEmpty(), qPrintable(dots));
#endif
}

void TestPreview::svgIsValidXmlForAnyName_data()
{
    QTest::addColumn<QByteArray>("name");  // bytes of a file name, between "a" and "b"
    QTest::addColumn<QString>("expected"); // the title an XML reader finds
    // A plain string literal becomes a QByteArray only up to its first zero byte. A name that
    // contains one needs the constructor with an explicit length, as the row of control characters
    // does.
    const auto row = [](const char* label, const QByteArray& name, const QString& expected) {
        QTest::newRow(label) << name << expected;
    };
    // These three bytes would decode to U+D800, one half of a surrogate pair, which UTF-8 does not
    // allow on its own.
    row("high surrogate", "\xED\xA0\x80", QString());
    row("low surrogate", "\xED\xBF\xBF", QString());
    row("U+FFFE", "\xEF\xBF\xBE", QString());
    row("U+FFFF", "\xEF\xBF\xBF", QString());
    // The slash is 0x2F and fits in one byte; longer spellings of it are invalid and dropped, not
    // turned into a slash.
    row("overlong slash in two bytes", "\xC0\xAF", QString());
    row("overlong slash in three bytes", "\xE0\x80\xAF", QString());
    row("overlong slash in four bytes", "\xF0\x80\x80\xAF", QString());
    row("overlong zero", "\xC0\x80", QString());
    // Would decode to 0x110000, one past the last code point.
    row("above U+10FFFF", "\xF4\x90\x80\x80", QString());
    row("lead byte F5", "\xF5\x80\x80\x80", QString());
    row("five-byte form", "\xF8\x88\x80\x80\x80", QString());
    row("stray continuation bytes", "\x80\xBF", QString());
    // E2 announces three bytes, but the third is a letter. Only the two bytes of the broken
    // sequence go; the x must not be swallowed with them.
    row("cut short before a letter", "\xE2\x82x", QStringLiteral("x"));
    // The lead byte is followed directly by the closing b, which has to survive.
    row("lead byte at the very end", "\xC3", QString());
    row("control characters", QByteArray("\x00\x01\x08\x0B\x0C\x1B\x1F", 7), QString());
    // An XML reader turns a bare CR into LF, so for the CR to come back it has to be written as a
    // character reference.
    row("tab, LF and CR stay", "\t\n\r", QStringLiteral("\t\n\r"));
    row("the XML specials", "<&>\"'", QStringLiteral("<&>\"'"));
    row("letters of any plane", "\xC3\xA9 \xE2\x82\xAC \xF0\x9D\x84\x9E",
        QStringLiteral("\u00e9 \u20ac ") + QString::fromUcs4(U"\U0001D11E"));
    // Characters at the borders of what is allowed: the last one before the surrogates, the first
    // one after them, U+FFFD just before the two forbidden ones, and the very last code point. A
    // range check that is off by one drops one of these.
    row("edges that are allowed", "\x7F\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBD\xF4\x8F\xBF\xBF",
        QStringLiteral("\u007f\ud7ff\ue000\ufffd") + QString::fromUcs4(U"\U0010FFFF"));
}

void TestPreview::svgIsValidXmlForAnyName()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, expected);
    // The letters on both sides show that nothing beyond the bad bytes is lost.
    const std::string svg = PreviewSvgText(PreviewScene(), 200, 100, "a" + name.toStdString() + "b");

    // Every byte sequence is UTF-8 and every character one that XML 1.0 allows.
    QStringDecoder decoder(QStringDecoder::Utf8);
    // Turning the result into a QString is what runs the decoding, so hasError() can be asked only
    // afterwards.
    const QString text = decoder(QByteArray::fromStdString(svg));
    QVERIFY(!decoder.hasError());
    // Going through UCS-4 joins surrogate pairs into one value. Tested as UTF-16, valid characters
    // above U+FFFF would look like forbidden surrogates.
    for (const char32_t c : text.toUcs4()) {
        const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                             (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
        QVERIFY2(allowed, qPrintable(QString::number(c, 16)));
    }

    // An XML reader reads the whole document and finds the name with only the bad sequences left out.
    QXmlStreamReader reader(QByteArray::fromStdString(svg));
    QString title;
    // Keeps reading after the title is found, so that the error check below covers the document to
    // its end.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("title")) {
            title = reader.readElementText();
        }
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QCOMPARE(title, QStringLiteral("a") + expected + QStringLiteral("b"));
}

// Creates the application and runs the slots; the moc output must follow, as the test class lives
// in this source file.
QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
