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
    // Members are built in the order they are declared and destroyed in reverse, so the program is
    // in place before the dialog is constructed and goes only after it. The tests that declare
    // both themselves keep the same order.
    TestProgram program;
    CKestrovanDlg dialog;
    // A dialog has already written lines to its status list by the time it is built. Clearing them
    // lets a test compare the whole list, or a row number, without counting the startup lines.
    BareDialog() { Control<QListWidget>(dialog, "statusList").clear(); }
};

// Every control inside the dialog, none over another, and every text wide and high enough.
void CheckLayout(const QWidget& dialog)
{
    // Only direct children are taken, because geometry() is relative to a widget's own parent. The
    // viewports and scroll bars inside the lists would otherwise be measured in the wrong
    // coordinates and would seem to lie over the list that holds them.
    const auto controls = dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    const QRect client(QPoint(0, 0), dialog.size());
    for (int i = 0; i < controls.size(); ++i) {
        const QWidget* control = controls[i];
        QVERIFY2(client.contains(control->geometry()), qPrintable(control->objectName()));
        // Starting at i + 1 compares each pair once and no control with itself: with three
        // controls the pairs are 0/1, 0/2 and 1/2. Controls that merely touch pass, since
        // intersects() needs a shared pixel.
        for (int j = i + 1; j < controls.size(); ++j) {
            QVERIFY2(!control->geometry().intersects(controls[j]->geometry()),
                     qPrintable(control->objectName() + QLatin1Char('/') + controls[j]->objectName()));
        }
        // Stays empty for anything but a label or a push button. The width check then compares 0
        // with the control's width, and only the height check says something about that control.
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            text = label->text();
        } else if (const auto* button = qobject_cast<const QPushButton*>(control)) {
            text = button->text();
        }
        // Measured in the control's own font, so a control with a larger or bolder font than the
        // dialog's is judged by what it really draws.
        const QFontMetrics metrics(control->font());
        QVERIFY2(metrics.horizontalAdvance(text) <= control->width(), qPrintable(text));
        QVERIFY2(metrics.height() <= control->height(), qPrintable(text));
    }
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the slot without that ending, which then runs once for each row, so the two
// names must be changed together.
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

// Walks a table of object names, then checks by hand what the table can't hold: focus, labels and
// the entries of the drop-downs. Object names are the key throughout these tests, so renaming a
// control in the layout breaks each test that looks it up.
void TestDialogLayer::controlsOfTheLayout()
{
    TestProgram program;
    CKestrovanDlg dialog;
    // name, class, button text (or empty), default button
    const struct
    {
        const char* name;
        const char* className;
        // Compared for push buttons only; for the other classes it is left empty and not looked
        // at.
        const char* text;
    } controls[] = {
        {"statusList", "QListWidget", ""},
        {"templatePathEdit", "QLineEdit", ""},
        {"chooseTemplateButton", "QPushButton", "Choose Template"},
        {"resetButton", "QPushButton", "RESET"},
        {"newXEdit", "QLineEdit", ""},
        {"yConventionBox", "QComboBox", ""},
        {"newYEdit", "QLineEdit", ""},
        {"rotationEdit", "QLineEdit", ""},
        {"generateButton", "QPushButton", "Generate"},
        {"originXEdit", "QLineEdit", ""},
        {"originYEdit", "QLineEdit", ""},
        {"distanceEdit", "QLineEdit", ""},
        {"angleEdit", "QLineEdit", ""},
        {"pointCountEdit", "QLineEdit", ""},
        {"pointsList", "QListView", ""},
        {"makePointsButton", "QPushButton", "Make Points"},
        {"dumpToFileButton", "QPushButton", "Dump to File"},
        {"preview", "kestrovan::PreviewPane", ""},
        {"mapButton", "QPushButton", "Map\u2026"},
        {"closeButton", "QPushButton", "CLOSE"},
    };
    for (const auto& c : controls) {
        QWidget* widget = FindControl(dialog, c.name);
        QVERIFY2(widget != nullptr, c.name);
        // The meta-object gives the exact class, not a base. A QListWidget in the place of
        // pointsList would fail here although it is a QListView too, and the preview's name has to
        // carry its namespace.
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), QString::fromLatin1(c.className));
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            // Read as UTF-8 because of the ellipsis in the Map button's text, which takes three
            // bytes; read as Latin-1 it would become three characters.
            QCOMPARE(button->text(), QString::fromUtf8(c.text));
            // Only CLOSE is pressed by Enter where a field does not take it.
            QCOMPARE(button->isDefault(), QLatin1String(c.name) == QLatin1String("closeButton"));
            // Push buttons in a QDialog are autoDefault unless told otherwise, and such a button
            // takes over Enter while it has the focus. Each button but CLOSE must therefore have
            // that switched off in the layout.
            QVERIFY(button->isDefault() || !button->autoDefault());
        }
        // QListWidget derives from QListView, so the cast catches both the status list and the
        // points list. Without elision a long line keeps its full width and can be scrolled to its
        // end.
        if (auto* list = qobject_cast<QListView*>(widget)) {
            QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
            QCOMPARE(list->textElideMode(), Qt::ElideNone);
        }
    }
    // A click gives the preview the arrow keys; it is no tab stop.
    QCOMPARE(FindControl(dialog, "preview")->focusPolicy(), Qt::ClickFocus);
    QVERIFY(Lines(dialog, "pointsList").isEmpty());

    // Each label names its field; the Y field's label is the convention's drop-down.
    const std::pair<const char*, const char*> labels[] = {{"newXEdit", "West-to-East X:"},
                                                          {"rotationEdit", "Rotation, CW, deg:"},
                                                          {"originXEdit", "Origin X"},
                                                          {"originYEdit", "Origin Y"},
                                                          {"distanceEdit", "Distance:"},
                                                          {"angleEdit", "Angle from N, CW, deg:"},
                                                          {"pointCountEdit", "Number of Points:"}};
    for (const auto& [name, text] : labels) {
        QLabel* label = FindLabelOf(dialog, name);
        QVERIFY2(label != nullptr, text);
        QCOMPARE(label->text(), QString::fromLatin1(text));
    }
    // The seven labels of the table above and the one of heightsBox. The count makes a label that
    // is added to the layout without an entry here fail the test.
    QCOMPARE(dialog.findChildren<QLabel*>().size(), 8);
    QVERIFY(FindLabelOf(dialog, "heightsBox") != nullptr);
    QCOMPARE(FindLabelOf(dialog, "heightsBox")->text(), QStringLiteral("Heights:"));
    const auto& heights = Control<QComboBox>(dialog, "heightsBox");
    // Entries are compared by index, so a changed order fails just as a changed text does.
    QCOMPARE(heights.count(), 3);
    QCOMPARE(heights.itemText(0), QStringLiteral("Follow the ground"));
    QCOMPARE(heights.itemText(1), QStringLiteral("Keep the base's shape"));
    QCOMPARE(heights.itemText(2), QStringLiteral("As written"));
    const auto& box = Control<QComboBox>(dialog, "yConventionBox");
    QCOMPARE(box.count(), 2);
    QCOMPARE(box.itemText(0), QStringLiteral("North-to-South Y"));
    QCOMPARE(box.itemText(1), QStringLiteral("South-to-North Y"));
}

void TestDialogLayer::tabOrderFollowsTheRows()
{
    BareDialog bare;
    QList<QWidget*> expected;
    // The Y field's drop-down sits between the centre's two fields.
    for (const char* name : {"statusList",
                             "templatePathEdit",
                             "chooseTemplateButton",
                             "resetButton",
                             "newXEdit",
                             "yConventionBox",
                             "newYEdit",
                             "rotationEdit",
                             "generateButton",
                             "heightsBox",
                             "uniqueNamesBox",
                             "moveLookAlikesBox",
                             "originXEdit",
                             "originYEdit",
                             "distanceEdit",
                             "angleEdit",
                             "pointCountEdit",
                             "pointsList",
                             "makePointsButton",
                             "dumpToFileButton",
                             "turnWithLineBox",
                             "generateAtPointsButton",
                             "mapButton",
                             "closeButton"}) {
        expected.append(FindControl(bare.dialog, name));
    }
    QList<QWidget*> chain;
    QWidget* widget = expected.front();
    // Runs once more than there are names: 24 names give a chain of 25 entries, the last of which
    // must be the first control again. A tab stop missing from the list above shifts the entries
    // after it, and the comparison fails.
    for (int i = 0; i <= expected.size(); ++i) {
        chain.append(widget);
        // Takes at least one step, then skips whatever Tab doesn't stop at, such as the labels and
        // the preview, whose ClickFocus lacks the TabFocus bit. The chain and the focus policy
        // don't depend on a control being enabled, so no template has to be loaded for this.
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
    // The window system may apply a resize later than the call, so the size is polled until it
    // arrives. Measuring at once could check the old layout a second time.
    QTRY_COMPARE(bare.dialog.size(), bare.dialog.minimumSize());
    CheckLayout(bare.dialog);
}

void TestDialogLayer::resizeGrowsTheLists_data()
{
    QTest::addColumn<QSize>("extra");
    QTest::newRow("wider") << QSize(400, 0);
    QTest::newRow("taller") << QSize(0, 250);
    QTest::newRow("both") << QSize(503, 301);
    // Far below what the layout allows, so this row tests the clamping to the smallest size
    // instead of any growth.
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
    const char* const names[] = {"statusList",       "pointsList",     "preview",  "closeButton",
                                 "templatePathEdit", "generateButton", "newXEdit", "makePointsButton"};
    std::map<std::string, QRect> before;
    for (const char* name : names) {
        // Taken before the resize, for each name that is later passed to change(). A name missing
        // from the array would get an empty rectangle from the map's operator[], and its whole
        // size would then count as growth.
        before[name] = FindControl(dialog, name)->geometry();
    }

    dialog.resize(base + extra);
    // Never smaller than the layout's smallest size, where every control fits.
    const QSize grown = (base + extra).expandedTo(dialog.minimumSize()) - base;
    QTRY_COMPARE(dialog.size(), base + grown);
    // The layout moves the controls after the window has its new size, so the sizes below are read
    // only once CLOSE is near the bottom edge. In the taller row its old place is over 200 pixels
    // too high, and the condition waits for the new layout.
    QTRY_VERIFY(FindControl(dialog, "closeButton")->geometry().bottom() > dialog.height() - 30);
    const auto size = [&dialog](const char* name) { return FindControl(dialog, name)->size(); };
    const auto change = [&](const char* name) { return size(name) - before[name].size(); };

    // The lists and the preview take the extra room; the fields and buttons keep their height.
    if (grown.height() > 0) {
        QVERIFY(change("statusList").height() > 0);
        QVERIFY(change("pointsList").height() > 0);
        QVERIFY(change("preview").height() > 0);
        // These two must use up the added height exactly, 250 pixels in the taller row, so nothing
        // else above or below them may grow. The points list is left out of the sum because it
        // stands beside the status list.
        QCOMPARE(change("statusList").height() + change("preview").height(), grown.height());
    }
    if (grown.width() > 0) {
        // The lists share it; the status list, whose lines are paths, stays the wider.
        QVERIFY(change("statusList").width() + change("pointsList").width() > grown.width() / 2);
        QVERIFY(size("statusList").width() > size("pointsList").width());
        QCOMPARE(change("preview").width(), grown.width());
        QCOMPARE(change("closeButton").width(), grown.width());
    }
    for (const char* name : {"closeButton", "templatePathEdit", "generateButton", "newXEdit", "makePointsButton"}) {
        QCOMPARE(change(name).height(), 0);
    }
    // Buttons stay at the right end of their rows; the points list stays to the right of the status list.
    const QWidget* statusList = FindControl(dialog, "statusList");
    const QWidget* pointsList = FindControl(dialog, "pointsList");
    // Compares right edges within the same layout, not with the positions before the resize, so it
    // holds for the rows that grow and for the one that shrinks.
    QCOMPARE(FindControl(dialog, "generateButton")->geometry().right(), statusList->geometry().right());
    QCOMPARE(FindControl(dialog, "chooseTemplateButton")->geometry().right(), statusList->geometry().right());
    QCOMPARE(FindControl(dialog, "dumpToFileButton")->geometry().right(), pointsList->geometry().right());
    QVERIFY(pointsList->geometry().left() > statusList->geometry().right());
    CheckLayout(dialog);
}

// 768 less 80 leaves 688 pixels. The dialog's height() doesn't count its frame, so the title bar
// has to come out of the 80 as well.
void TestDialogLayer::defaultSizeFitsASmallScreen()
{
    TestProgram program;
    CKestrovanDlg dialog;
    // A 1366 x 768 screen, less a task bar and the title bar.
    QVERIFY2(dialog.width() <= 1366 && dialog.height() <= 768 - 80,
             qPrintable(QStringLiteral("%1 x %2").arg(dialog.width()).arg(dialog.height())));
    // A window of fixed size has both set to the same value; here the user must be able to resize
    // it.
    QVERIFY(dialog.maximumSize() != dialog.minimumSize());
}

void TestDialogLayer::longLinesCanBeReadWhole()
{
    TestProgram program;
    CKestrovanDlg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto& list = Control<QListWidget>(dialog, "statusList");
    // 15 characters, 400 and 15 again make a line of 430, far wider than the list.
    const std::string longLine = "File created: /" + std::string(400, 'p') + "/outpost008.sqf";
    AddStatusLine(list, longLine);

    const QListWidgetItem* item = list.item(list.count() - 1);
    QCOMPARE(item->text(), QString::fromStdString(longLine));
    QCOMPARE(item->toolTip(), item->text());
    // And the list scrolls sideways to its end.
    QTRY_VERIFY(list.horizontalScrollBar()->maximum() > 0);
    // The largest scroll position plus the visible width is the rightmost pixel that can be
    // reached. For a text of 3000 pixels in a viewport of 500, the scroll bar has to go to at
    // least 2500.
    QVERIFY(list.horizontalScrollBar()->maximum() + list.viewport()->width() >=
            list.fontMetrics().horizontalAdvance(item->text()));
}

void TestDialogLayer::windowDecorations()
{
    TestProgram program;
    CKestrovanDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Kestrovan"));
    // Without these two hints the title bar is asked for neither a close button nor a system menu,
    // while the title itself stays.
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowSystemMenuHint));
    QVERIFY(dialog.windowFlags() & Qt::WindowTitleHint);
    QVERIFY(!dialog.windowIcon().isNull());
    for (int size : {16, 32, 48}) {
        // availableSizes() lists the pictures the icon holds, so each size must be there as a
        // picture of its own and not only be reachable by scaling.
        QVERIFY(dialog.windowIcon().availableSizes().contains(QSize(size, size)));
    }
}

void TestDialogLayer::listsKeepInsertionOrder()
{
    BareDialog bare;
    auto& statusList = Control<QListWidget>(bare.dialog, "statusList");
    // Neither ascending nor descending order, so sorting in either direction would show. The
    // status list gets its lines one at a time, the points list all in one call.
    for (const char* line : {"b", "a", "c"}) {
        AddStatusLine(statusList, line);
    }
    QCOMPARE(Lines(bare.dialog, "statusList"), (QStringList{"b", "a", "c"}));
    ShowListLines(Control<QListView>(bare.dialog, "pointsList"), {"b", "a", "c"});
    QCOMPARE(Lines(bare.dialog, "pointsList"), (QStringList{"b", "a", "c"}));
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
    // Mixes sequences of one, two and three bytes in one string. A \x escape takes in every hex
    // digit that follows it, so a letter from a to f directly after one would have to go into a
    // separate literal.
    QTest::newRow("path") << QByteArray("/home/\xc5\x81ukasz/caf\xc3\xa9 \xe2\x82\xac/outpost007.sqf")
                          << QStringLiteral("/home/\u0141ukasz/caf\u00e9 \u20ac/outpost007.sqf");
}

void TestDialogLayer::conversions()
{
    QFETCH(QByteArray, utf8);
    QFETCH(QString, utf16);
    QCOMPARE(Utf8ToUtf16(utf8.toStdString()), utf16);
    QCOMPARE(Utf16ToUtf8(utf16), utf8.toStdString());
    // The round trip has to give back the same bytes, since paths pass through both conversions.
    QCOMPARE(Utf16ToUtf8(Utf8ToUtf16(utf8.toStdString())), utf8.toStdString());
}

void TestDialogLayer::conversionKeepsZeroBytes()
{
    // The length is given because a std::string built from the bare literal would end at the zero
    // byte and hold just the a. All three characters must survive in both directions.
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
    // 15 characters, 300 and 4 make 319, which is past the 255 the row's name speaks of.
    const QByteArray longLine = "File created: /" + QByteArray(300, 'p') + ".sqf";
    QTest::newRow("longer than 255, not cut") << longLine << QString::fromLatin1(longLine);
}

void TestDialogLayer::addStatusLine()
{
    QFETCH(QByteArray, lineText);
    QFETCH(QString, shown);

    BareDialog bare;
    auto& list = Control<QListWidget>(bare.dialog, "statusList");
    // Two lines are there first, so the new one must land at row 2 and be selected there. An empty
    // text still has to add a row, as the empty line case checks.
    list.addItems({QStringLiteral("first"), QStringLiteral("second")});
    AddStatusLine(list, lineText.toStdString());
    QCOMPARE(Lines(bare.dialog, "statusList"), (QStringList{"first", "second", shown}));
    QCOMPARE(SelectedRow(bare.dialog, "statusList"), 2);
}

void TestDialogLayer::showListLines()
{
    BareDialog bare;
    auto& list = Control<QListView>(bare.dialog, "pointsList");
    ShowListLines(list, {"0.0000 , 10.0000", "\xe2\x82\xac"});
    QVERIFY(ListLines(list) == (TextLines{"0.0000 , 10.0000", "\xe2\x82\xac"}));
    QCOMPARE(Lines(bare.dialog, "pointsList"), (QStringList{"0.0000 , 10.0000", QStringLiteral("\u20ac")}));
    // Two lines were given, so row 1 is the last of them: this list too ends up with its last line
    // selected.
    QCOMPARE(SelectedRow(bare.dialog, "pointsList"), 1);
}

void TestDialogLayer::screenshot()
{
    // For looking at the layout by eye: KESTROVAN_SCREENSHOT=1 saves a picture of the filled-in window.
    if (qEnvironmentVariableIsEmpty("KESTROVAN_SCREENSHOT")) {
        QSKIP("KESTROVAN_SCREENSHOT is not set");
    }
    TestProgram program;
    CKestrovanDlg dialog;
    // The answer has to be waiting before the button is pressed, as it stands in for the user's
    // choice in the file dialog.
    FileChooser::SetNextAnswerForTesting(QStringLiteral(KESTROVAN_EXAMPLES_DIR "/outpost007.sqf"));
    QVERIFY(Press(dialog, "chooseTemplateButton"));
    Type(dialog, "newXEdit", QStringLiteral("5000"));
    Type(dialog, "newYEdit", QStringLiteral("2000"));
    Type(dialog, "rotationEdit", QStringLiteral("37.5"));
    QVERIFY(Press(dialog, "generateButton"));
    const std::pair<const char*, const char*> fields[] = {{"originXEdit", "-5.5"},
                                                          {"originYEdit", "3.25"},
                                                          {"distanceEdit", "2.5"},
                                                          {"angleEdit", "135"},
                                                          {"pointCountEdit", "12"}};
    for (const auto& [name, text] : fields) {
        Type(dialog, name, QString::fromLatin1(text));
    }
    QVERIFY(Press(dialog, "makePointsButton"));
    QVERIFY(Press(dialog, "dumpToFileButton"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The name is fixed, so each run replaces the picture of the run before in the temporary
    // directory.
    const QString path = QDir::temp().filePath(QStringLiteral("kestrovan-dialog.png"));
    QVERIFY(dialog.grab().save(path));
    qInfo("saved %s", qPrintable(path));
}

QTEST_MAIN(TestDialogLayer)
#include "tst_dialoglayer.moc"
