// The terrain's map under the preview: Map… takes a PNG or JPEG picture and the metres it covers, read off the
// window's thread; it is drawn faint beneath the grid, remembered for the next start, and refused with a reason.
#include <QImage>
#include <QImageReader>
#include <QSettings>
#include <QTest>

#include <functional>

#include "UiTestSupport.h"
#include "preview/MapPicture.h"
#include "ui/FileChooser.h"
#include "ui/MapDialog.h"
#include "ui/PreviewPane.h"

using namespace kestrovan;
using namespace kestrovan::testing;

namespace {

// The map's colour: far from any theme's ground, so that the faint blend of it shows.
const QColor kGreen(0x10, 0xC0, 0x30);

PreviewPane& Pane(const CKestrovanDlg& dialog)
{
    return Control<PreviewPane>(dialog, "preview");
}

// A picture of one colour, width by height, saved as the format; the UTF-8 path.
std::string SavePicture(const TestProgram& program, const std::string& name, int width, int height, const char* format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kGreen);
    std::string path = program.Path(name);
    if (!image.save(QString::fromStdString(path), format)) {
        qFatal("the picture could not be saved");
    }
    return path;
}

// Presses Map… with the dialog's answer and waits until the picture has been read.
void ChooseMap(CKestrovanDlg& dialog, const std::string& path, const QString& size)
{
    MapDialog::SetNextAnswerForTesting({MapDialog::Answer::Choice::Use, QString::fromStdString(path), size});
    const qsizetype before = Lines(dialog, "statusList").size();
    QVERIFY(Press(dialog, "mapButton"));
    QTRY_VERIFY(Lines(dialog, "statusList").size() > before);
}

// Whether the pane's pixel away from everything drawn shows the map's green through the ground.
bool ShowsTheMap(PreviewPane& pane)
{
    const QImage image = pane.grab().toImage();
    const QColor seen = image.pixelColor(image.width() / 2, image.height() - 4);
    return seen.green() > seen.red() + 30 && seen.green() > seen.blue() + 30;
}

/** A window with a template at 400 , 500 on a terrain of 1000 m. */
struct MapWindow
{
    TestProgram program;
    CKestrovanDlg dialog;

    MapWindow()
    {
        program.Write("camp001.sqf", "_v setPos [380, 480, 0];\r\n_w setPos [420, 520, 0];\r\n");
        FileChooser::SetNextAnswerForTesting(QString::fromStdString(program.Path("camp001.sqf")));
        if (!Press(dialog, "chooseTemplateButton")) {
            qFatal("the template could not be chosen");
        }
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog)) {
            qFatal("the window was not shown");
        }
    }
    QString last() const { return Lines(dialog, "statusList").constLast(); }
};

} // namespace

class TestMap : public QObject
{
    Q_OBJECT

private slots:
    void aPictureOfEachKindIsDrawnBeneath_data();
    void aPictureOfEachKindIsDrawnBeneath();
    void refusedPicturesSayWhy_data();
    void refusedPicturesSayWhy();
    void theMapIsRememberedAndABrokenOneWarnsAtStartUp();
    void noMapTakesItAway();
};

void TestMap::aPictureOfEachKindIsDrawnBeneath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("PNG") << "terrain.png" << QByteArray("PNG");
    QTest::newRow("JPEG") << "terrain.jpg" << QByteArray("JPEG");
}

void TestMap::aPictureOfEachKindIsDrawnBeneath()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    if (!QImageReader::supportedImageFormats().contains(format.toLower())) {
        QSKIP("this Qt reads no JPEG (the Qt cross-built for Windows leaves the plugin out)");
    }
    MapWindow window;
    PreviewPane& pane = Pane(window.dialog);
    QVERIFY(!ShowsTheMap(pane));
    const std::string path = SavePicture(window.program, name.toStdString(), 300, 300, format.constData());
    ChooseMap(window.dialog, path, QStringLiteral("1000"));
    QCOMPARE(window.last(), QStringLiteral("Map: %1, 0 to 1000 m.").arg(QString::fromStdString(path)));
    QVERIFY(pane.Scene().map.Any());
    QCOMPARE(pane.Scene().map.sizeMetres, 1000.0);
    QVERIFY(ShowsTheMap(pane));
    // Beneath: the dots of the copy (in place, over the template's) keep their colour over it.
    const ScreenPoint dot = pane.View().ToScreen({380, 480});
    QCOMPARE(pane.grab().toImage().pixelColor(static_cast<int>(dot.x), static_cast<int>(dot.y)),
             PreviewPane::CopyColour());
    // Beyond the terrain's square there is no map: zoomed out, the pane's corner shows the ground.
    PreviewScene wide;
    wide.original = TemplateFootprint({{-5000, -5000}, {6000, 6000}}, {500, 500});
    pane.SetScene(wide, true);
    const QImage far = pane.grab().toImage();
    QCOMPARE(far.pixelColor(far.width() / 2, 40), pane.palette().color(QPalette::Base));
}

void TestMap::refusedPicturesSayWhy_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("reason"); // after "PATH: ", or the whole line for the size
    QTest::newRow("broken") << "broken"
                            << "1000"
                            << "is not a PNG or JPEG picture";
    QTest::newRow("not square") << "wide"
                                << "1000"
                                << "is 300 by 200 pixels, not square (a map picture covers the terrain's square)";
    QTest::newRow("missing") << "missing"
                             << "1000"
                             << "no such file";
    QTest::newRow("another kind of picture") << "bmp"
                                             << "1000"
                                             << "is not a PNG or JPEG picture";
    QTest::newRow("no size") << "good"
                             << "-3"
                             << "Error: Terrain size is not a size in metres above 0: \"-3\".";
}

void TestMap::refusedPicturesSayWhy()
{
    QFETCH(QString, kind);
    QFETCH(QString, size);
    QFETCH(QString, reason);
    MapWindow window;
    std::string path;
    if (kind == QLatin1String("broken")) {
        const std::string good = window.program.Read(
            SavePicture(window.program, "good.png", 64, 64, "PNG").substr(window.program.Path("").size()));
        // Its header and half its data.
        QVERIFY(window.program.Write("broken.png", good.substr(0, good.size() / 2)));
        path = window.program.Path("broken.png");
    } else if (kind == QLatin1String("wide")) {
        path = SavePicture(window.program, "wide.png", 300, 200, "PNG");
    } else if (kind == QLatin1String("bmp")) {
        path = SavePicture(window.program, "terrain.png", 64, 64, "BMP");
    } else if (kind == QLatin1String("good")) {
        path = SavePicture(window.program, "good.png", 64, 64, "PNG");
    } else {
        path = window.program.Path("missing.png");
    }
    // A map in use stays when another is refused.
    ChooseMap(window.dialog, SavePicture(window.program, "first.png", 32, 32, "PNG"), QStringLiteral("1000"));
    ChooseMap(window.dialog, path, size);
    const QStringList lines = Lines(window.dialog, "statusList");
    if (kind == QLatin1String("good")) {
        QCOMPARE(lines.constLast(), reason);
    } else {
        QCOMPARE(lines.mid(lines.size() - 2),
                 (QStringList{QString::fromLatin1(status::kCannotReadMap),
                              QString::fromStdString(path) + QStringLiteral(": ") + reason}));
    }
    QCOMPARE(QString::fromStdString(Pane(window.dialog).Scene().map.path),
             QString::fromStdString(window.program.Path("first.png")));
    QVERIFY(ShowsTheMap(Pane(window.dialog)));
}

void TestMap::theMapIsRememberedAndABrokenOneWarnsAtStartUp()
{
    TestProgram program;
    const std::string path = SavePicture(program, "terrain \u00e9.png", 128, 128, "PNG");
    {
        CKestrovanDlg dialog;
        ChooseMap(dialog, path, QStringLiteral("2.5e3"));
        QVERIFY(Press(dialog, "closeButton"));
    }
    const QSettings state(QString::fromStdString(program.Path("SystemData/kestrovan-state.ini")), QSettings::IniFormat);
    QCOMPARE(state.value(QStringLiteral("Map/Picture")).toString(), QString::fromStdString(path));
    QCOMPARE(state.value(QStringLiteral("Map/Size")).toString(), QStringLiteral("2500"));
    {
        // Read again at the next start, with no line of its own.
        CKestrovanDlg dialog;
        QTRY_VERIFY(Pane(dialog).Scene().map.Any());
        QCOMPARE(Pane(dialog).Scene().map.sizeMetres, 2500.0);
        QCOMPARE(Lines(dialog, "statusList"), StartLines(dialog));
        QVERIFY(Press(dialog, "closeButton"));
    }
    // Gone by the next start: one warning line, no map, and it is forgotten.
    QVERIFY(QFile::remove(QString::fromStdString(path)));
    {
        CKestrovanDlg dialog;
        QTRY_COMPARE(Lines(dialog, "statusList").size(), 3);
        QCOMPARE(Lines(dialog, "statusList").constLast(), QString::fromLatin1(status::kNoMapPrefix) +
                                                              QString::fromStdString(path) +
                                                              QStringLiteral(": no such file"));
        QVERIFY(!Pane(dialog).Scene().map.Any());
        QVERIFY(Press(dialog, "closeButton"));
    }
    const QSettings after(QString::fromStdString(program.Path("SystemData/kestrovan-state.ini")), QSettings::IniFormat);
    QVERIFY(!after.contains(QStringLiteral("Map/Picture")));
}

void TestMap::noMapTakesItAway()
{
    MapWindow window;
    ChooseMap(window.dialog, SavePicture(window.program, "terrain.png", 64, 64, "PNG"), QStringLiteral("1000"));
    QVERIFY(ShowsTheMap(Pane(window.dialog)));
    MapDialog::SetNextAnswerForTesting({MapDialog::Answer::Choice::Remove, QString(), QString()});
    QVERIFY(Press(window.dialog, "mapButton"));
    QVERIFY(!Pane(window.dialog).Scene().map.Any());
    QVERIFY(!ShowsTheMap(Pane(window.dialog)));
    // A cancelled dialog changes nothing.
    ChooseMap(window.dialog, SavePicture(window.program, "again.png", 64, 64, "PNG"), QStringLiteral("1000"));
    MapDialog::SetNextAnswerForTesting({});
    QVERIFY(Press(window.dialog, "mapButton"));
    QVERIFY(Pane(window.dialog).Scene().map.Any());
}

QTEST_MAIN(TestMap)
#include "tst_map.moc"
