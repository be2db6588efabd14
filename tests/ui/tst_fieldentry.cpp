// Typing into the fields: what Enter does in each, positions pasted or typed into a pair of fields, and tooltips.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>

#include "UiTestSupport.h"
#include "core/OutpostTemplate.h"
#include "text/StatusTexts.h"
#include "ui/FileChooser.h"

using namespace kestrovan;
using namespace kestrovan::testing;

namespace {

// The tests count on what this file holds: two positions around the centre 1200, 3400. With the
// default origin of 15350 that centre's North-to-South Y is 15350 - 3400 = 11950, the value the Y
// field shows after loading.
const QString kExampleTemplate = QStringLiteral(KESTROVAN_EXAMPLES_DIR "/outpost007.sqf");

// A shown window with the example template loaded, or left ready when load is false.
void Prepare(CKestrovanDlg& dialog, bool load)
{
    // Loading goes through the button, as for a user, with the chosen file set beforehand.
    // Pressing works before the window is shown; the keyboard tests are what need it on screen.
    if (load) {
        FileChooser::SetNextAnswerForTesting(kExampleTemplate);
        QVERIFY(Press(dialog, "chooseTemplateButton"));
    }
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
}

// Pastes over the whole text of the field, as a user selecting it and pressing Ctrl+V does.
void Paste(const QWidget& dialog, const char* name, const QString& text)
{
    auto& edit = Control<QLineEdit>(dialog, name);
    // This is the real clipboard, so whatever it held before the test is gone. Going through
    // paste() instead of setText() matters, because setText() counts as a change by the program
    // and not as an edit by the user.
    QApplication::clipboard()->setText(text);
    edit.selectAll();
    edit.paste();
}

QString Text(const QWidget& dialog, const char* name)
{
    return Control<QLineEdit>(dialog, name).text();
}

} // namespace

// The tests differ in how the text gets into a field: set directly, pasted, or typed key by key. A
// position is shared out at once when pasted, but when typed only on Tab or Enter, so the way in
// can't be swapped without changing what is tested.
class TestFieldEntry : public QObject
{
    Q_OBJECT

private slots:
    void enterInEachField_data();
    void enterInEachField();
    void enterInTheTemplatePath();
    void refusedNumbersAreFramedAndNothingIsWritten_data();
    void refusedNumbersAreFramedAndNothingIsWritten();
    void pastedPosition_data();
    void pastedPosition();
    void typedPositionIsSharedOutWhenTheFieldIsLeft();
    void enterSharesOutATypedPositionBeforeGenerate();
    void everyFieldSaysItsUnitAndConvention();
};

void TestFieldEntry::enterInEachField_data()
{
    QTest::addColumn<QString>("field"); // its object name
    QTest::addColumn<bool>("templateLoaded");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("outcome"); // generate, points, close or nothing

    // Enter in a field presses that field's command, so that typing a value and pressing Enter never closes the
    // window with the template and the typed values gone.
    const auto row = [](const char* name, const char* field, bool templateLoaded, const char* outcome,
                        int key = Qt::Key_Return) {
        // The key is the main Enter unless a row names another. The keypad's Enter has a key code
        // of its own, so it gets its own rows, one for each of the two commands.
        QTest::newRow(name) << QString::fromLatin1(field) << templateLoaded << key << QString::fromUtf8(outcome);
    };
    row("West-to-East X", "newXEdit", true, "generate");
    row("North-to-South Y", "newYEdit", true, "generate");
    row("rotation", "rotationEdit", true, "generate");
    row("keypad Enter in Y", "newYEdit", true, "generate", Qt::Key_Enter);
    // Which fields wait for a template is WorkspaceTest's (LineKindsAndEnter, EnterInTheCentreFieldsWaitsForATemplate).
    row("X with Generate disabled", "newXEdit", false, "nothing");
    // The point fields are tried both with and without a template, since making points needs none.
    row("Origin X", "originXEdit", false, "points");
    row("Origin Y", "originYEdit", true, "points");
    row("Distance", "distanceEdit", false, "points");
    row("Angle", "angleEdit", false, "points");
    row("keypad Enter in Number of Points", "pointCountEdit", false, "points", Qt::Key_Enter);
    // Enter in the template path loads a typed path when none is loaded (enterInTheTemplatePath), and otherwise
    // does nothing (LineKindsAndEnter): it never closes the window.
    row("empty template path", "templatePathEdit", false, "nothing");
    // Elsewhere Enter presses CLOSE.
    row("status list", "statusList", false, "close");
}

void TestFieldEntry::enterInEachField()
{
    QFETCH(QString, field);
    QFETCH(bool, templateLoaded);
    QFETCH(int, key);
    QFETCH(QString, outcome);

    TestProgram program;
    CKestrovanDlg dialog;
    Prepare(dialog, templateLoaded);
    const std::pair<const char*, const char*> fields[] = {
        {"newXEdit", "5000"},   {"newYEdit", "2000"}, {"originXEdit", "0"},   {"originYEdit", "0"},
        {"distanceEdit", "10"}, {"angleEdit", "0"},   {"pointCountEdit", "3"}};
    // Every number field but the rotation gets a valid value, whichever field the row is about. A
    // row that expects nothing to happen can then not pass merely because a value was missing.
    for (const auto& [name, text] : fields) {
        Type(dialog, name, QString::fromLatin1(text));
    }
    // Taken after loading and typing, so that only lines written by the key press count as new.
    const QStringList statusBefore = Lines(dialog, "statusList");

    QWidget& target = Control<QWidget>(dialog, qPrintable(field));
    target.setFocus();
    // The modifier goes with the keypad's key as it does on a real keyboard.
    QTest::keyClick(&target, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);

    QCOMPARE(dialog.isVisible(), outcome != QLatin1String("close"));
    // Accepted is 1. A dialog that is still open also has the result 0, the same as a rejected
    // one, which is why the line above checks that it is visible.
    QCOMPARE(dialog.result(), outcome == QLatin1String("close") ? int(QDialog::Accepted) : 0);
    const QStringList status = Lines(dialog, "statusList");
    if (outcome == QLatin1String("generate")) {
        QCOMPARE(status.size(), statusBefore.size() + 1);
        QCOMPARE(status.constLast(), QString::fromLatin1(status::kFileCreated) +
                                         QString::fromStdString(program.Path("Output/outpost008.sqf")));
        QCOMPARE(program.Read("Output/outpost008.sqf"), std::string(kestrovan::testing::kOutpostCopy));
    } else {
        // Covers the points outcome as well: making points from Enter writes no status line and no
        // file.
        QCOMPARE(status, statusBefore);
        QVERIFY(!program.Exists("Output/outpost008.sqf"));
    }
    // Three is the value typed into the Number of Points field above; any other outcome must leave
    // the points list empty.
    QCOMPARE(Lines(dialog, "pointsList").size(), outcome == QLatin1String("points") ? 3 : 0);
}

void TestFieldEntry::enterInTheTemplatePath()
{
    TestProgram program;
    CKestrovanDlg dialog;
    Prepare(dialog, false);
    auto& path = Control<QLineEdit>(dialog, "templatePathEdit");
    const QString missing = QString::fromStdString(program.Path("missing.sqf"));
    // The missing file comes first, to show that a failed load leaves the field ready for another
    // path.
    for (const QString& typed : {missing, kExampleTemplate}) {
        path.setText(typed);
        path.setFocus();
        QTest::keyClick(&path, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
    }
    const QStringList status = Lines(dialog, "statusList");
    // The first two lines come from the start of the program. After them each path adds two: the
    // refusal and its reason, then the loaded message and what was found in the file.
    QCOMPARE(status.mid(2, 4), (QStringList{QString::fromLatin1(status::kCannotReadTemplate),
                                            missing + ": no such file", QString::fromLatin1(status::kTemplateLoaded),
                                            QStringLiteral("Positions: 2, center: 1200.0000 , 3400.0000")}));
    QCOMPARE(Enabling(dialog), kLoadedState);
    QCOMPARE(path.text(), QDir::toNativeSeparators(kExampleTemplate));
    // Loaded, Enter there does nothing, and the path typed over it is not taken.
    path.setText(missing);
    QTest::keyClick(&path, Qt::Key_Return);
    QCOMPARE(Lines(dialog, "statusList"), status);
    // The field still shows the missing path here, so the workspace is asked for the file it
    // really holds.
    QCOMPARE(dialog.Work().TemplateFilePath(), QDir::toNativeSeparators(kExampleTemplate).toStdString());
}

void TestFieldEntry::refusedNumbersAreFramedAndNothingIsWritten_data()
{
    QTest::addColumn<QString>("field"); // its object name
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal"); // empty: the text is a number
    QTest::addColumn<bool>("framed");

    QTest::newRow("typo in X") << "newXEdit" << QStringLiteral("6o00")
                               << QStringLiteral("Error: West-to-East X is not a number: \"6o00\".") << true;
    QTest::newRow("text after Y") << "newYEdit" << QStringLiteral("2000m")
                                  << QStringLiteral("Error: North-to-South Y is not a number: \"2000m\".") << true;
    // Refused and framed are separate: an empty X is refused once the button is pressed but gets
    // no frame, while a blank rotation is neither refused nor framed.
    QTest::newRow("empty X") << "newXEdit" << QString() << QStringLiteral("Error: West-to-East X is empty.") << false;
    QTest::newRow("blank rotation is no turn") << "rotationEdit" << QStringLiteral("  ") << QString() << false;
    QTest::newRow("rotation typo") << "rotationEdit" << QStringLiteral("9O")
                                   << QStringLiteral("Error: Rotation, CW, deg is not a number: \"9O\".") << true;
    // This text does parse as a number, so it gets another message than a typing error, but the
    // same frame.
    QTest::newRow("rotation beyond an angle")
        << "rotationEdit" << QStringLiteral("1e300")
        << QStringLiteral("Error: Rotation, CW, deg is not an angle: \"1e300\".") << true;
    // Blanks around the number are accepted and d works as an exponent, so this reads as 5 times
    // 1000, that is 5000.
    QTest::newRow("d exponent") << "newXEdit" << QStringLiteral(" 5d3 ") << QString() << false;
    // The fraction is refused, not cut down to 2.
    QTest::newRow("count with a fraction")
        << "pointCountEdit" << QStringLiteral("2.9")
        << QStringLiteral("Error: Number of Points is not a whole number: \"2.9\".") << true;
    QTest::newRow("distance empty") << "distanceEdit" << QString() << QStringLiteral("Error: Distance is empty.")
                                    << false;
}

void TestFieldEntry::refusedNumbersAreFramedAndNothingIsWritten()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    QFETCH(bool, framed);

    TestProgram program;
    CKestrovanDlg dialog;
    Prepare(dialog, true);
    const std::pair<const char*, const char*> fields[] = {
        {"newXEdit", "5000"},   {"newYEdit", "2000"}, {"originXEdit", "0"},   {"originYEdit", "0"},
        {"distanceEdit", "10"}, {"angleEdit", "0"},   {"pointCountEdit", "3"}};
    // Every field starts out valid and then one is spoiled, so the single refusal expected below
    // can only be about that one.
    for (const auto& [name, value] : fields) {
        Type(dialog, name, QString::fromLatin1(value));
    }
    auto& edit = Control<QLineEdit>(dialog, qPrintable(field));
    edit.setText(text);
    // The red frame shows while the field holds text that is no number; an empty field is not framed.
    QCOMPARE(edit.property("refused").toBool(), framed);
    QCOMPARE(edit.styleSheet().contains(QStringLiteral("border")), framed);

    const QStringList before = Lines(dialog, "statusList");
    // The centre and rotation fields are read by Generate, the others by Make Points, so the
    // button is chosen to suit the field under test.
    const bool point = field != "newXEdit" && field != "newYEdit" && field != "rotationEdit";
    QVERIFY(Press(dialog, point ? "makePointsButton" : "generateButton"));
    const QStringList after = Lines(dialog, "statusList");
    if (refusal.isEmpty()) {
        // Both accepted rows belong to Generate, hence the file line. An accepted row for a point
        // field would need a branch of its own, as Make Points adds no such line.
        QCOMPARE(after.size(), before.size() + 1);
        QVERIFY(after.constLast().startsWith(QString::fromLatin1(status::kFileCreated)));
    } else {
        QCOMPARE(after.mid(before.size()), QStringList{refusal});
        QVERIFY(!program.Exists("Output/outpost008.sqf"));
        QCOMPARE(Lines(dialog, "pointsList").size(), 0);
    }
    // A number again takes the frame away.
    edit.setText(QStringLiteral("7"));
    QCOMPARE(edit.property("refused").toBool(), false);
    QVERIFY(edit.styleSheet().isEmpty());
}

void TestFieldEntry::pastedPosition_data()
{
    QTest::addColumn<QString>("originLine"); // NORTH_TO_SOUTH_ORIGIN in the defaults, or none
    QTest::addColumn<QString>("field");      // its object name
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("x"); // the pair's texts afterwards
    QTest::addColumn<QString>("y");

    const char* const none = "";
    // With this origin the same editor position gives 10240 - 10250.25 = -10.25, so a Y below zero
    // is a valid result.
    const char* const smallMap = "[NORTH_TO_SOUTH_ORIGIN] = 10240\r\n";
    // With no origin the field counts from the south, and the pasted Y goes in unchanged.
    const char* const southToNorth = "[NORTH_TO_SOUTH_ORIGIN] = (blank)\r\n";
    // The third number is the height. It is accepted and dropped, as the pair has no field for it.
    const char* const editor = "[6120.5, 10250.25, 0]";
    const auto row = [](const char* name, const char* originLine, const char* field, const char* pasted, const char* x,
                        const char* y) {
        QTest::newRow(name) << QString::fromUtf8(originLine) << QString::fromLatin1(field) << QString::fromUtf8(pasted)
                            << QString::fromUtf8(x) << QString::fromUtf8(y);
    };
    // The Y field counts from the north: 15350 - 10250.25.
    row("editor position into X", none, "newXEdit", editor, "6120.5", "5099.75");
    row("editor position into Y", none, "newYEdit", editor, "6120.5", "5099.75");
    row("two numbers", none, "newXEdit", "6120.5, 10250.25", "6120.5", "5099.75");
    row("getPos output", none, "newYEdit", "[6120.5,10250.25,0.00143909]", "6120.5", "5099.75");
    // 6.1205 times 1000 is 6120.5 and 1.025025 times 10000 is 10250.25. The exponent letter may be
    // small or capital, and a tab separates as well as a comma does.
    row("tabs and d exponents", none, "newXEdit", "6.1205d3\t1.025025D4", "6120.5", "5099.75");
    row("a script's statement", none, "newYEdit", " [6120.5, 10250.25, 0]; ", "6120.5", "5099.75");
    row("another origin", smallMap, "newYEdit", editor, "6120.5", "-10.25");
    row("South-to-North", southToNorth, "newXEdit", editor, "6120.5", "10250.25");
    // The point-line origin is the script's own X and Y.
    row("into Origin X", none, "originXEdit", editor, "6120.5", "10250.25");
    // The other origin is set here on purpose: it must not touch the point line's Y.
    row("into Origin Y", smallMap, "originYEdit", "6120.5 10250.25", "6120.5", "10250.25");
    // Anything else stays where it was pasted.
    row("one number", none, "newXEdit", "6120.5", "6120.5", "old Y");
    row("four numbers", none, "newYEdit", "[1, 2, 3, 4]", "old X", "[1, 2, 3, 4]");
    row("variables", none, "newXEdit", "[_x, _y, 0]", "[_x, _y, 0]", "old Y");
    // One number out of range keeps the whole text where it was pasted, though the 5 alone would
    // do.
    row("out of range", none, "originXEdit", "[1e39, 5]", "[1e39, 5]", "old Y");
}

void TestFieldEntry::pastedPosition()
{
    QFETCH(QString, originLine);
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(QString, x);
    QFETCH(QString, y);

    // The defaults are written with the row's origin line before the dialog is built, so the
    // dialog starts with that convention.
    TestProgram program(QStringLiteral("program"), DefaultsWithLine(originLine.toStdString()));
    CKestrovanDlg dialog;
    Prepare(dialog, true);
    const bool centre = field == "newXEdit" || field == "newYEdit";
    const char* const xName = centre ? "newXEdit" : "originXEdit";
    const char* const yName = centre ? "newYEdit" : "originYEdit";
    // Texts that are no numbers, put in both fields, so that a field the paste left alone can be
    // told from one that was filled.
    Type(dialog, xName, QStringLiteral("old X"));
    Type(dialog, yName, QStringLiteral("old Y"));

    Paste(dialog, qPrintable(field), pasted);
    QCOMPARE(Text(dialog, xName), x);
    QCOMPARE(Text(dialog, yName), y);
}

void TestFieldEntry::typedPositionIsSharedOutWhenTheFieldIsLeft()
{
    TestProgram program;
    CKestrovanDlg dialog;
    Prepare(dialog, true);
    // Leaving a field is noticed through the focus, and focus moves reliably only in the active
    // window, so the test waits for that before it types.
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto& x = Control<QLineEdit>(dialog, "newXEdit");
    x.clear();
    x.setFocus();

    // While it is typed, "6120.5, 1" is a position too; it is only taken once the field is left.
    QTest::keyClicks(&x, QStringLiteral("6120.5, 10250.25"));
    QCOMPARE(x.text(), QStringLiteral("6120.5, 10250.25"));
    // Still the Y from loading the template, 15350 - 3400. Sharing out any earlier would have
    // taken the half-typed 6120.5, 1 and broken the rest of the typing.
    QCOMPARE(Text(dialog, "newYEdit"), QStringLiteral("11950"));
    QTest::keyClick(&x, Qt::Key_Tab);
    QCOMPARE(x.text(), QStringLiteral("6120.5"));
    // 15350 - 10250.25, the same result as pasting the position gives.
    QCOMPARE(Text(dialog, "newYEdit"), QStringLiteral("5099.75"));
}

void TestFieldEntry::enterSharesOutATypedPositionBeforeGenerate()
{
    TestProgram program;
    CKestrovanDlg dialog;
    Prepare(dialog, true);
    auto& y = Control<QLineEdit>(dialog, "newYEdit");
    y.clear();
    // The whole position goes into the Y field alone. Were Generate to read the fields before it
    // is shared out, this text would be refused as no number.
    QTest::keyClicks(&y, QStringLiteral("[1200, 3400, 0]"));
    QTest::keyClick(&y, Qt::Key_Return);

    // The example's own centre: a copy in place.
    QCOMPARE(Text(dialog, "newXEdit"), QStringLiteral("1200"));
    QCOMPARE(y.text(), QStringLiteral("11950"));
    const std::string copy = program.Read("Output/outpost008.sqf");
    // The script has its own Y, 3400, where the field shows 11950. Finding it proves that the
    // position was split and converted before the file was written.
    QVERIFY2(copy.find("// the new base center is   1200.0000 , 3400.0000\r\n") != std::string::npos, copy.c_str());
}

void TestFieldEntry::everyFieldSaysItsUnitAndConvention()
{
    TestProgram program;
    CKestrovanDlg dialog;
    // Direct children only, so a line edit that another control keeps inside itself is not asked
    // for a tooltip.
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)) {
        QVERIFY2(!edit->toolTip().isEmpty(), qPrintable(edit->objectName()));
    }
    for (QLabel* label : dialog.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Each label must have a buddy, since its tooltip is compared with that of the field it
        // names. Hovering over either then gives the same help.
        QCOMPARE(label->toolTip(), label->buddy()->toolTip());
    }
    const auto tip = [&](const char* name) { return Control<QWidget>(dialog, name).toolTip(); };
    QVERIFY(tip("newXEdit").contains(QStringLiteral("metres")));
    // The sign between the two is the real minus character, not a hyphen, and 15350 is the origin
    // the defaults set.
    QVERIFY(tip("newYEdit").startsWith(QStringLiteral("Script Y = 15350 \u2212 typed value")));
    QVERIFY(tip("rotationEdit").startsWith(QStringLiteral("Degrees clockwise, as seen from above with north up")));
    QVERIFY(tip("angleEdit").contains(QStringLiteral("clockwise from north")));
    QVERIFY(tip("pointCountEdit").contains(QStringLiteral("100000")));
}

QTEST_MAIN(TestFieldEntry)
#include "tst_fieldentry.moc"
