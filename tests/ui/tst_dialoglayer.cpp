// The window layer: dialog resource 102 as widgets, control text, number fields and the status line.
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <cmath>
#include <limits>

#include "UiTestSupport.h"
#include "ui/ControlText.h"
#include "ui/FileChooser.h"
#include "ui/PreviewPane.h"

using namespace kestrovan;
using namespace kestrovan::testing;

namespace {

// A bare dialog built from resource 102: the controls without the program behind them.
struct BareDialog
{
    QDialog dialog;
    DialogUnits units;
    BareDialog() { units = BuildDialog(dialog, MainDialogResource()); }
};

// Every control inside the dialog, none over another, and every text wide and high enough.
void CheckLayout(const QWidget& dialog)
{
    const auto controls = dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    const QRect client(QPoint(0, 0), dialog.size());
    for (int i = 0; i < controls.size(); ++i) {
        const QWidget* control = controls[i];
        QVERIFY2(client.contains(control->geometry()), qPrintable(control->objectName()));
        for (int j = i + 1; j < controls.size(); ++j) {
            QVERIFY2(!control->geometry().intersects(controls[j]->geometry()),
                     qPrintable(control->objectName() + QLatin1Char('/') + controls[j]->objectName()));
        }
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            text = label->text();
        } else if (const auto* button = qobject_cast<const QPushButton*>(control)) {
            text = button->text();
        }
        const QFontMetrics metrics(control->font());
        QVERIFY2(metrics.horizontalAdvance(text) < control->width(), qPrintable(text));
        QVERIFY2(metrics.height() <= control->height(), qPrintable(text));
    }
}

} // namespace

class TestDialogLayer : public QObject
{
    Q_OBJECT

private slots:
    void edgesThatMeetInDialogUnitsMeetInPixels();
    void controlsFollowTheResource();
    void tabOrderIsTableOrder();
    void layoutFitsWithoutClipping();
    void resizeGrowsTheLists_data();
    void resizeGrowsTheLists();
    void defaultSizeFitsASmallScreen();
    void longLinesCanBeReadWhole();
    void windowDecorations();
    void listsKeepInsertionOrder();
    void conversions_data();
    void conversions();
    void conversionKeepsZeroBytes();
    void readEditNumber_data();
    void readEditNumber();
    void readPointCount_data();
    void readPointCount();
    void addStatusLine_data();
    void addStatusLine();
    void getListBoxLine();
    void screenshot();
};

void TestDialogLayer::edgesThatMeetInDialogUnitsMeetInPixels()
{
    // Odd character widths among them: rounding each size on its own left the right ends of the points list and
    // Dump to File a pixel apart.
    for (int baseX = 5; baseX <= 10; ++baseX) {
        for (int baseY = 13; baseY <= 17; ++baseY) {
            DialogUnits units;
            units.baseX = baseX;
            units.baseY = baseY;
            const QRect pointsList = units.ToPixels(418, 93, 162, 113);
            const QRect dumpToFile = units.ToPixels(504, 214, 76, 19);
            const QRect makePoints = units.ToPixels(418, 214, 76, 19);
            const QString at = QStringLiteral("base %1 x %2").arg(baseX).arg(baseY);
            QVERIFY2(dumpToFile.right() == pointsList.right(), qPrintable(at));
            QVERIFY2(makePoints.left() == pointsList.left(), qPrintable(at));
            // A control ends where the next one starts when their units say so.
            QVERIFY2(units.ToPixels(7, 10, 100, 20).right() + 1 == units.ToPixels(107, 10, 50, 20).left(),
                     qPrintable(at));
            QVERIFY2(units.ToPixels(7, 10, 100, 20).bottom() + 1 == units.ToPixels(7, 30, 100, 9).top(),
                     qPrintable(at));
        }
    }
}

void TestDialogLayer::controlsFollowTheResource()
{
    const DialogResource& resource = MainDialogResource();
    QCOMPARE(resource.controlCount, std::size_t(26));
    BareDialog bare;
    QCOMPARE(bare.dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 26);

    QStringList labelTexts;
    for (const QLabel* label : bare.dialog.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        labelTexts.append(label->text());
    }
    QStringList expectedLabels;
    for (std::size_t i = 0; i < resource.controlCount; ++i) {
        const ControlEntry& entry = resource.controls[i];
        const QString text = QString::fromLatin1(entry.text);
        const QRect expected = bare.units.ToPixels(entry.x, entry.y, entry.width, entry.height);
        if (entry.kind == ControlKind::Label) {
            QCOMPARE(entry.id, control::kNone);
            expectedLabels.append(text);
            // Each label names its field, and stands where the table puts it.
            QLabel* label = FindLabelOf(bare.dialog, entry.names);
            QVERIFY2(label != nullptr, qPrintable(text));
            QCOMPARE(label->text(), text);
            QCOMPARE(label->geometry(), expected);
            continue;
        }
        QCOMPARE(entry.names, control::kNone);
        QWidget* widget = FindControl(bare.dialog, entry.id);
        QVERIFY2(widget != nullptr, qPrintable(QString::number(entry.id)));
        QCOMPARE(widget->geometry(), expected);
        switch (entry.kind) {
        case ControlKind::ListBox:
            QVERIFY(qobject_cast<QListWidget*>(widget) != nullptr);
            QCOMPARE(qobject_cast<QListWidget*>(widget)->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
            break;
        case ControlKind::LineList:
            QVERIFY(qobject_cast<QListView*>(widget) != nullptr);
            QCOMPARE(qobject_cast<QListView*>(widget)->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
            break;
        case ControlKind::Edit:
            QVERIFY(qobject_cast<QLineEdit*>(widget) != nullptr);
            QVERIFY(qobject_cast<QLineEdit*>(widget)->text().isEmpty());
            break;
        case ControlKind::PushButton:
        case ControlKind::DefaultPushButton:
            QCOMPARE(qobject_cast<QPushButton*>(widget)->text(), text);
            QCOMPARE(qobject_cast<QPushButton*>(widget)->isDefault(), entry.kind == ControlKind::DefaultPushButton);
            break;
        case ControlKind::Label:
            break;
        case ControlKind::Preview:
            QVERIFY(qobject_cast<PreviewPane*>(widget) != nullptr);
            QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
            break;
        }
    }
    QCOMPARE(labelTexts, expectedLabels);
    QCOMPARE(expectedLabels.size(), 8);
    QVERIFY(expectedLabels.contains(QStringLiteral("Rotation, CW, deg:")));
    // The resource's size is the first size and the smallest one.
    const QSize size(bare.units.ToPixelsX(resource.width), bare.units.ToPixelsY(resource.height));
    QCOMPARE(bare.dialog.size(), size);
    QCOMPARE(bare.dialog.minimumSize(), size);
}

void TestDialogLayer::tabOrderIsTableOrder()
{
    BareDialog bare;
    QList<QWidget*> expected;
    for (int id : {1000, 1005, 1004, 1006, 1001, 1002, 1015, 1003, 1009, 1010, 1012, 1008, 1007, 1011, 1013, 1014, 1}) {
        expected.append(FindControl(bare.dialog, id));
    }
    QList<QWidget*> chain;
    QWidget* widget = expected.front();
    for (int i = 0; i <= expected.size(); ++i) {
        chain.append(widget);
        do {
            widget = widget->nextInFocusChain();
        } while (!(widget->focusPolicy() & Qt::TabFocus));
    }
    // Round the whole chain and back to the first control: no other tab stop in between.
    QCOMPARE(chain, expected + QList<QWidget*>{expected.front()});
}

void TestDialogLayer::layoutFitsWithoutClipping()
{
    BareDialog bare;
    CheckLayout(bare.dialog);
}

void TestDialogLayer::resizeGrowsTheLists_data()
{
    QTest::addColumn<QSize>("extra");
    QTest::newRow("wider") << QSize(400, 0);
    QTest::newRow("taller") << QSize(0, 250);
    QTest::newRow("both") << QSize(503, 301);
    QTest::newRow("smaller than the resource") << QSize(-200, -100);
}

void TestDialogLayer::resizeGrowsTheLists()
{
    QFETCH(QSize, extra);
    TestProgram program;
    CKestrovanDlg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QSize base = dialog.size();
    const auto controls = dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    QList<QRect> before;
    for (const QWidget* control : controls) {
        before.append(control->geometry());
    }

    dialog.resize(base + extra);
    // Never smaller than the resource, where every control fits.
    const QSize grown = extra.expandedTo(QSize(0, 0));
    QTRY_COMPARE(dialog.size(), base + grown);
    const QWidget* statusList = FindControl(dialog, control::kStatusList);
    const QWidget* pointsList = FindControl(dialog, control::kPointsList);
    const int paneShare = grown.height() * MainDialogResource().paneSharePercent / 100;
    const int listShare = grown.height() - paneShare;
    QTRY_COMPARE(statusList->height(), before[controls.indexOf(statusList)].height() + listShare);

    // The lists and the preview take all the extra room: the status list most of the width, the points list the
    // rest; the preview the whole width and its share of the height, the lists the rest of the height.
    const int leftShare = grown.width() * MainDialogResource().leftSharePercent / 100;
    const QWidget* preview = FindControl(dialog, control::kPreview);
    for (int i = 0; i < controls.size(); ++i) {
        const QWidget* control = controls[i];
        QSize expected = before[i].size();
        if (control == statusList) {
            expected += QSize(leftShare, listShare);
        } else if (control == pointsList) {
            expected += QSize(grown.width() - leftShare, listShare);
        } else if (control == preview) {
            expected += QSize(grown.width(), paneShare);
            QCOMPARE(control->geometry().top(), before[i].top() + listShare);
        } else if (control == FindControl(dialog, control::kClose)) {
            expected += QSize(grown.width(), 0);
            QCOMPARE(dialog.height() - control->geometry().bottom(), base.height() - before[i].bottom());
        } else if (control == FindControl(dialog, control::kTemplatePath) ||
                   control == FindControl(dialog, control::kReset)) {
            expected += QSize(leftShare, 0);
        }
        QCOMPARE(control->size(), expected);
    }
    // Buttons stay at the right end of their rows; the points list stays to the right of the status list.
    QCOMPARE(FindControl(dialog, control::kGenerate)->geometry().right(), statusList->geometry().right());
    QCOMPARE(FindControl(dialog, control::kDumpToFile)->geometry().right(), pointsList->geometry().right());
    CheckLayout(dialog);
}

void TestDialogLayer::defaultSizeFitsASmallScreen()
{
    TestProgram program;
    CKestrovanDlg dialog;
    // A 1366 x 768 screen, less a task bar and the title bar.
    QVERIFY2(dialog.width() <= 1366 && dialog.height() <= 768 - 80,
             qPrintable(QStringLiteral("%1 x %2").arg(dialog.width()).arg(dialog.height())));
    QVERIFY(dialog.maximumSize() != dialog.minimumSize());
}

void TestDialogLayer::longLinesCanBeReadWhole()
{
    TestProgram program;
    CKestrovanDlg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto& list = Control<QListWidget>(dialog, control::kStatusList);
    const std::string longLine = "File created: /" + std::string(400, 'p') + "/outpost008.sqf";
    AddStatusLine(list, longLine, false, "N/A", false);

    const QListWidgetItem* item = list.item(list.count() - 1);
    QCOMPARE(item->text(), QString::fromStdString(longLine));
    QCOMPARE(item->toolTip(), item->text());
    // And the list scrolls sideways to its end.
    QTRY_VERIFY(list.horizontalScrollBar()->maximum() > 0);
    QVERIFY(list.horizontalScrollBar()->maximum() + list.viewport()->width() >=
            list.fontMetrics().horizontalAdvance(item->text()));
}

void TestDialogLayer::windowDecorations()
{
    TestProgram program;
    CKestrovanDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Kestrovan"));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowSystemMenuHint));
    QVERIFY(dialog.windowFlags() & Qt::WindowTitleHint);
    QVERIFY(!dialog.windowIcon().isNull());
    for (int size : {16, 32, 48}) {
        QVERIFY(dialog.windowIcon().availableSizes().contains(QSize(size, size)));
    }
}

void TestDialogLayer::listsKeepInsertionOrder()
{
    BareDialog bare;
    for (int id : {control::kStatusList, control::kPointsList}) {
        auto& list = Control<QListView>(bare.dialog, id);
        for (const char* line : {"b", "a", "c"}) {
            AddStatusLine(list, line, false, "N/A", false);
        }
        QCOMPARE(Lines(bare.dialog, id), (QStringList{"b", "a", "c"}));
    }
}

void TestDialogLayer::conversions_data()
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QString>("utf16");

    QTest::newRow("ASCII") << QByteArray("ABC") << QStringLiteral("ABC");
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("e acute") << QByteArray("\xc3\xa9") << QStringLiteral("\u00e9");
    QTest::newRow("L stroke") << QByteArray("\xc5\x81") << QStringLiteral("\u0141");
    QTest::newRow("euro") << QByteArray("\xe2\x82\xac") << QStringLiteral("\u20ac");
    QTest::newRow("path") << QByteArray("/home/\xc5\x81ukasz/caf\xc3\xa9 \xe2\x82\xac/outpost007.sqf")
                          << QStringLiteral("/home/\u0141ukasz/caf\u00e9 \u20ac/outpost007.sqf");
}

void TestDialogLayer::conversions()
{
    QFETCH(QByteArray, utf8);
    QFETCH(QString, utf16);
    QCOMPARE(Utf8ToUtf16(utf8.toStdString()), utf16);
    QCOMPARE(Utf16ToUtf8(utf16), utf8.toStdString());
    QCOMPARE(Utf16ToUtf8(Utf8ToUtf16(utf8.toStdString())), utf8.toStdString());
}

void TestDialogLayer::conversionKeepsZeroBytes()
{
    const QString utf16 = Utf8ToUtf16(std::string("a\0b", 3));
    QCOMPARE(utf16.size(), 3);
    QCOMPARE(utf16.at(1).unicode(), ushort(0));
    QCOMPARE(Utf16ToUtf8(utf16), std::string("a\0b", 3));
}

void TestDialogLayer::readEditNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("expected");

    QTest::newRow("plain") << QStringLiteral("5000") << 5000.0f;
    QTest::newRow("d exponent") << QStringLiteral("1d2") << 100.0f;
    QTest::newRow("trailing letters") << QStringLiteral("12abc") << 12.0f;
    QTest::newRow("empty") << QString() << 0.0f;
    QTest::newRow("blank") << QStringLiteral("   ") << 0.0f;
    QTest::newRow("letters") << QStringLiteral("abc") << 0.0f;
    QTest::newRow("beyond float") << QStringLiteral("1e39") << std::numeric_limits<float>::infinity();
    QTest::newRow("single precision") << QStringLiteral("0.1") << 0.1f;
    // 38 zeros, then "12": the 40th character is not read.
    QTest::newRow("first 39 only") << QString(38, QLatin1Char('0')) + QStringLiteral("12") << 1.0f;
    QTest::newRow("non-ASCII before") << QStringLiteral("\u00e95") << 0.0f;
}

void TestDialogLayer::readEditNumber()
{
    QFETCH(QString, text);
    QFETCH(float, expected);
    BareDialog bare;
    Type(bare.dialog, control::kNewX, text);
    const float value = ReadEditNumber(bare.dialog, control::kNewX);
    QCOMPARE(value, expected);
    QCOMPARE(std::signbit(value), std::signbit(expected));
}

void TestDialogLayer::readPointCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    QTest::newRow("plain") << QStringLiteral("3") << 3;
    QTest::newRow("fraction") << QStringLiteral("2.9") << 2;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("negative") << QStringLiteral("-4") << -4;
    QTest::newRow("saturates") << QStringLiteral("99999999999") << 2147483647;
    // 18 zeros, then "17": the 20th character is not read.
    QTest::newRow("first 19 only") << QString(18, QLatin1Char('0')) + QStringLiteral("17") << 1;
}

void TestDialogLayer::readPointCount()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    BareDialog bare;
    Type(bare.dialog, control::kPointCount, text);
    QCOMPARE(ReadPointCount(bare.dialog, control::kPointCount), expected);
}

void TestDialogLayer::addStatusLine_data()
{
    QTest::addColumn<QByteArray>("lineText");
    QTest::addColumn<bool>("useFallbackIfEmpty");
    QTest::addColumn<bool>("selectFirst");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("selectedRow");

    QTest::newRow("line") << QByteArray("Template file loaded.") << false << false
                          << QStringLiteral("Template file loaded.") << 2;
    QTest::newRow("empty line, no fallback") << QByteArray() << false << false << QString() << 2;
    QTest::newRow("empty line, fallback") << QByteArray() << true << false << QStringLiteral("N/A") << 2;
    QTest::newRow("line, fallback unused") << QByteArray("x") << true << false << QStringLiteral("x") << 2;
    QTest::newRow("select first") << QByteArray("x") << false << true << QStringLiteral("x") << 0;
    QTest::newRow("non-ASCII") << QByteArray("File created: /tmp/\xc5\x81\xc3\xa9\xe2\x82\xac.sqf") << false << false
                               << QStringLiteral("File created: /tmp/\u0141\u00e9\u20ac.sqf") << 2;
    const QByteArray longLine = "File created: /" + QByteArray(300, 'p') + ".sqf";
    QTest::newRow("longer than 255, not cut") << longLine << false << false << QString::fromLatin1(longLine) << 2;
}

void TestDialogLayer::addStatusLine()
{
    QFETCH(QByteArray, lineText);
    QFETCH(bool, useFallbackIfEmpty);
    QFETCH(bool, selectFirst);
    QFETCH(QString, shown);
    QFETCH(int, selectedRow);

    BareDialog bare;
    auto& list = Control<QListWidget>(bare.dialog, control::kStatusList);
    list.addItems({QStringLiteral("first"), QStringLiteral("second")});
    AddStatusLine(list, lineText.toStdString(), useFallbackIfEmpty, "N/A", selectFirst);
    QCOMPARE(Lines(bare.dialog, control::kStatusList), (QStringList{"first", "second", shown}));
    QCOMPARE(SelectedRow(bare.dialog, control::kStatusList), selectedRow);
}

void TestDialogLayer::getListBoxLine()
{
    BareDialog bare;
    auto& list = Control<QListView>(bare.dialog, control::kPointsList);
    ShowListLines(list, {"0.0000 , 10.0000", "\xe2\x82\xac"});
    QCOMPARE(GetListBoxLine(list, 0), std::string("0.0000 , 10.0000"));
    QCOMPARE(GetListBoxLine(list, 1), std::string("\xe2\x82\xac"));
    QCOMPARE(GetListBoxLine(list, 2), std::string());
}

void TestDialogLayer::screenshot()
{
    // For looking at the layout by eye: KESTROVAN_SCREENSHOT=1 saves a picture of the filled-in window.
    if (qEnvironmentVariableIsEmpty("KESTROVAN_SCREENSHOT")) {
        QSKIP("KESTROVAN_SCREENSHOT is not set");
    }
    TestProgram program;
    CKestrovanDlg dialog;
    FileChooser::SetNextAnswerForTesting(QStringLiteral(KESTROVAN_EXAMPLES_DIR "/outpost007.sqf"));
    QVERIFY(Press(dialog, control::kChooseTemplate));
    Type(dialog, control::kNewX, QStringLiteral("5000"));
    Type(dialog, control::kNewY, QStringLiteral("2000"));
    Type(dialog, control::kRotation, QStringLiteral("37.5"));
    QVERIFY(Press(dialog, control::kGenerate));
    const std::pair<int, const char*> fields[] = {{control::kOriginX, "-5.5"},
                                                  {control::kOriginY, "3.25"},
                                                  {control::kDistance, "2.5"},
                                                  {control::kAngle, "135"},
                                                  {control::kPointCount, "12"}};
    for (const auto& [id, text] : fields) {
        Type(dialog, id, QString::fromLatin1(text));
    }
    QVERIFY(Press(dialog, control::kMakePoints));
    QVERIFY(Press(dialog, control::kDumpToFile));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QString path = QDir::temp().filePath(QStringLiteral("kestrovan-dialog.png"));
    QVERIFY(dialog.grab().save(path));
    qInfo("saved %s", qPrintable(path));
}

QTEST_MAIN(TestDialogLayer)
#include "tst_dialoglayer.moc"
