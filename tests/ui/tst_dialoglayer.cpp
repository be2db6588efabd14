// The window layer: the .ui layout's controls, control text, refused number fields and the status line.
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <cmath>
#include <limits>
#include <map>

#include "UiTestSupport.h"
#include "ui/ControlText.h"
#include "ui/FileChooser.h"
#include "ui/PreviewPane.h"

using namespace kestrovan;
using namespace kestrovan::testing;

namespace {

// A started dialog with empty lists, for the tests of its controls.
struct BareDialog
{
    TestProgram program;
    CKestrovanDlg dialog;
    BareDialog() { Control<QListWidget>(dialog, control::kStatusList).clear(); }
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
        QVERIFY2(metrics.horizontalAdvance(text) <= control->width(), qPrintable(text));
        QVERIFY2(metrics.height() <= control->height(), qPrintable(text));
    }
}

} // namespace

class TestDialogLayer : public QObject
{
    Q_OBJECT

private slots:
    void controlsOfTheLayout();
    void tabOrderFollowsTheRows();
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
    void addStatusLine_data();
    void addStatusLine();
    void showListLines();
    void screenshot();
};

void TestDialogLayer::controlsOfTheLayout()
{
    TestProgram program;
    CKestrovanDlg dialog;
    // id, class, button text (or empty), default button
    const struct
    {
        int id;
        const char* className;
        const char* text;
    } controls[] = {
        {control::kStatusList, "QListWidget", ""},
        {control::kTemplatePath, "QLineEdit", ""},
        {control::kChooseTemplate, "QPushButton", "Choose Template"},
        {control::kReset, "QPushButton", "RESET"},
        {control::kNewX, "QLineEdit", ""},
        {control::kYConvention, "QComboBox", ""},
        {control::kNewY, "QLineEdit", ""},
        {control::kRotation, "QLineEdit", ""},
        {control::kGenerate, "QPushButton", "Generate"},
        {control::kOriginX, "QLineEdit", ""},
        {control::kOriginY, "QLineEdit", ""},
        {control::kDistance, "QLineEdit", ""},
        {control::kAngle, "QLineEdit", ""},
        {control::kPointCount, "QLineEdit", ""},
        {control::kPointsList, "QListView", ""},
        {control::kMakePoints, "QPushButton", "Make Points"},
        {control::kDumpToFile, "QPushButton", "Dump to File"},
        {control::kPreview, "kestrovan::PreviewPane", ""},
        {control::kMap, "QPushButton", "Map\u2026"},
        {control::kClose, "QPushButton", "CLOSE"},
    };
    for (const auto& c : controls) {
        QWidget* widget = FindControl(dialog, c.id);
        QVERIFY2(widget != nullptr, ControlName(c.id));
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), QString::fromLatin1(c.className));
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QCOMPARE(button->text(), QString::fromUtf8(c.text));
            // Only CLOSE is pressed by Enter where a field does not take it.
            QCOMPARE(button->isDefault(), c.id == control::kClose);
            QVERIFY(button->isDefault() || !button->autoDefault());
        }
        if (auto* list = qobject_cast<QListView*>(widget)) {
            QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
            QCOMPARE(list->textElideMode(), Qt::ElideNone);
        }
    }
    // A click gives the preview the arrow keys; it is no tab stop.
    QCOMPARE(FindControl(dialog, control::kPreview)->focusPolicy(), Qt::ClickFocus);
    QVERIFY(Lines(dialog, control::kPointsList).isEmpty());

    // Each label names its field; the Y field's label is the convention's drop-down.
    const std::pair<int, const char*> labels[] = {{control::kNewX, "West-to-East X:"},
                                                  {control::kRotation, "Rotation, CW, deg:"},
                                                  {control::kOriginX, "Origin X"},
                                                  {control::kOriginY, "Origin Y"},
                                                  {control::kDistance, "Distance:"},
                                                  {control::kAngle, "Angle from N, CW, deg:"},
                                                  {control::kPointCount, "Number of Points:"}};
    for (const auto& [id, text] : labels) {
        QLabel* label = FindLabelOf(dialog, id);
        QVERIFY2(label != nullptr, text);
        QCOMPARE(label->text(), QString::fromLatin1(text));
    }
    QCOMPARE(dialog.findChildren<QLabel*>().size(), 8);
    QVERIFY(FindLabelOf(dialog, control::kHeights) != nullptr);
    QCOMPARE(FindLabelOf(dialog, control::kHeights)->text(), QStringLiteral("Heights:"));
    const auto& heights = Control<QComboBox>(dialog, control::kHeights);
    QCOMPARE(heights.count(), 3);
    QCOMPARE(heights.itemText(0), QStringLiteral("Follow the ground"));
    QCOMPARE(heights.itemText(1), QStringLiteral("Keep the base's shape"));
    QCOMPARE(heights.itemText(2), QStringLiteral("As written"));
    const auto& box = Control<QComboBox>(dialog, control::kYConvention);
    QCOMPARE(box.count(), 2);
    QCOMPARE(box.itemText(0), QStringLiteral("North-to-South Y"));
    QCOMPARE(box.itemText(1), QStringLiteral("South-to-North Y"));
}

void TestDialogLayer::tabOrderFollowsTheRows()
{
    BareDialog bare;
    QList<QWidget*> expected;
    // The Y field's drop-down sits between the centre's two fields.
    for (int id : {1000, 1005, 1004, 1006, 1001, 1017, 1002, 1015, 1003, 1018, 1019, 1023,
                   1009, 1010, 1012, 1008, 1007, 1011, 1013, 1014, 1020, 1021, 1022, 1}) {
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
    bare.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bare.dialog));
    CheckLayout(bare.dialog);
    // At its smallest size too.
    bare.dialog.resize(bare.dialog.minimumSize());
    QTRY_COMPARE(bare.dialog.size(), bare.dialog.minimumSize());
    CheckLayout(bare.dialog);
}

void TestDialogLayer::resizeGrowsTheLists_data()
{
    QTest::addColumn<QSize>("extra");
    QTest::newRow("wider") << QSize(400, 0);
    QTest::newRow("taller") << QSize(0, 250);
    QTest::newRow("both") << QSize(503, 301);
    QTest::newRow("smaller than its smallest size") << QSize(-2000, -1000);
}

void TestDialogLayer::resizeGrowsTheLists()
{
    QFETCH(QSize, extra);
    TestProgram program;
    CKestrovanDlg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QSize base = dialog.size();
    const int ids[] = {control::kStatusList,   control::kPointsList, control::kPreview, control::kClose,
                       control::kTemplatePath, control::kGenerate,   control::kNewX,    control::kMakePoints};
    std::map<int, QRect> before;
    for (int id : ids) {
        before[id] = FindControl(dialog, id)->geometry();
    }

    dialog.resize(base + extra);
    // Never smaller than the layout's smallest size, where every control fits.
    const QSize grown = (base + extra).expandedTo(dialog.minimumSize()) - base;
    QTRY_COMPARE(dialog.size(), base + grown);
    QTRY_VERIFY(FindControl(dialog, control::kClose)->geometry().bottom() > dialog.height() - 30);
    const auto size = [&dialog](int id) { return FindControl(dialog, id)->size(); };
    const auto change = [&](int id) { return size(id) - before[id].size(); };

    // The lists and the preview take the extra room; the fields and buttons keep their height.
    if (grown.height() > 0) {
        QVERIFY(change(control::kStatusList).height() > 0);
        QVERIFY(change(control::kPointsList).height() > 0);
        QVERIFY(change(control::kPreview).height() > 0);
        QCOMPARE(change(control::kStatusList).height() + change(control::kPreview).height(), grown.height());
    }
    if (grown.width() > 0) {
        // The lists share it; the status list, whose lines are paths, stays the wider.
        QVERIFY(change(control::kStatusList).width() + change(control::kPointsList).width() > grown.width() / 2);
        QVERIFY(size(control::kStatusList).width() > size(control::kPointsList).width());
        QCOMPARE(change(control::kPreview).width(), grown.width());
        QCOMPARE(change(control::kClose).width(), grown.width());
    }
    for (int id : {control::kClose, control::kTemplatePath, control::kGenerate, control::kNewX, control::kMakePoints}) {
        QCOMPARE(change(id).height(), 0);
    }
    // Buttons stay at the right end of their rows; the points list stays to the right of the status list.
    const QWidget* statusList = FindControl(dialog, control::kStatusList);
    const QWidget* pointsList = FindControl(dialog, control::kPointsList);
    QCOMPARE(FindControl(dialog, control::kGenerate)->geometry().right(), statusList->geometry().right());
    QCOMPARE(FindControl(dialog, control::kChooseTemplate)->geometry().right(), statusList->geometry().right());
    QCOMPARE(FindControl(dialog, control::kDumpToFile)->geometry().right(), pointsList->geometry().right());
    QVERIFY(pointsList->geometry().left() > statusList->geometry().right());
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
    AddStatusLine(list, longLine);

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
    auto& statusList = Control<QListWidget>(bare.dialog, control::kStatusList);
    for (const char* line : {"b", "a", "c"}) {
        AddStatusLine(statusList, line);
    }
    QCOMPARE(Lines(bare.dialog, control::kStatusList), (QStringList{"b", "a", "c"}));
    ShowListLines(Control<QListView>(bare.dialog, control::kPointsList), {"b", "a", "c"});
    QCOMPARE(Lines(bare.dialog, control::kPointsList), (QStringList{"b", "a", "c"}));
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

void TestDialogLayer::addStatusLine_data()
{
    QTest::addColumn<QByteArray>("lineText");
    QTest::addColumn<QString>("shown");

    QTest::newRow("line") << QByteArray("Template file loaded.") << QStringLiteral("Template file loaded.");
    QTest::newRow("empty line") << QByteArray() << QString();
    QTest::newRow("non-ASCII") << QByteArray("File created: /tmp/\xc5\x81\xc3\xa9\xe2\x82\xac.sqf")
                               << QStringLiteral("File created: /tmp/\u0141\u00e9\u20ac.sqf");
    const QByteArray longLine = "File created: /" + QByteArray(300, 'p') + ".sqf";
    QTest::newRow("longer than 255, not cut") << longLine << QString::fromLatin1(longLine);
}

void TestDialogLayer::addStatusLine()
{
    QFETCH(QByteArray, lineText);
    QFETCH(QString, shown);

    BareDialog bare;
    auto& list = Control<QListWidget>(bare.dialog, control::kStatusList);
    list.addItems({QStringLiteral("first"), QStringLiteral("second")});
    AddStatusLine(list, lineText.toStdString());
    QCOMPARE(Lines(bare.dialog, control::kStatusList), (QStringList{"first", "second", shown}));
    QCOMPARE(SelectedRow(bare.dialog, control::kStatusList), 2);
}

void TestDialogLayer::showListLines()
{
    BareDialog bare;
    auto& list = Control<QListView>(bare.dialog, control::kPointsList);
    ShowListLines(list, {"0.0000 , 10.0000", "\xe2\x82\xac"});
    QVERIFY(ListLines(list) == (TextLines{"0.0000 , 10.0000", "\xe2\x82\xac"}));
    QCOMPARE(Lines(bare.dialog, control::kPointsList), (QStringList{"0.0000 , 10.0000", QStringLiteral("\u20ac")}));
    QCOMPARE(SelectedRow(bare.dialog, control::kPointsList), 1);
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
