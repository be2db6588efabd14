// What the window remembers between runs in its state file: the fields, its size and position, and the last
// template folder; and what it takes over once from the configuration file of an older version.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <random>

#include "UiTestSupport.h"
#include "config/ConfigStore.h"
#include "text/StatusTexts.h"
#include "ui/ControlText.h"
#include "ui/FileChooser.h"
#include "ui/WindowMemory.h"

using namespace kestrovan;
using namespace kestrovan::testing;

namespace {

// The eight fields whose texts are remembered, with a text for each as a user types them.
const std::pair<const char*, QString> kTypedFields[] = {
    {"newXEdit", QStringLiteral("6120.5")},
    {"newYEdit", QStringLiteral("  5099.75")},
    {"rotationEdit", QStringLiteral("-45")},
    {"originXEdit", QStringLiteral("[1, 2")},
    {"originYEdit", QStringLiteral("\u00e9\u20ac")},
    {"distanceEdit", QStringLiteral("12,5")},
    {"angleEdit", QString()},
    {"pointCountEdit", QStringLiteral("12 ")},
};

// Gives the text as it stands in the field, untrimmed, so the leading spaces of "  5099.75" and
// the trailing one of "12 " count when it is compared.
QString FieldText(const QWidget& dialog, const char* name)
{
    return Control<QLineEdit>(dialog, name).text();
}

// Ends the run as CLOSE does, which saves the window's state.
void Close(CKestrovanDlg& dialog)
{
    // A failed QVERIFY returns from this helper only, so the calling test goes on to its next line
    // with the failure recorded.
    QVERIFY(Press(dialog, "closeButton"));
    QVERIFY(!dialog.isVisible());
}

} // namespace

// Each test sets up a program directory with TestProgram and then builds dialogs on it; a second
// dialog on the same directory plays the next run. A slot whose name ends in _data supplies the
// rows for the slot of the same name without that ending, which then runs once per row.
class TestRemembered : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip();
    void brokenStateFileMeansDefaults_data();
    void brokenStateFileMeansDefaults();
    void oldKeysAreTakenOverOnce();
    void garbageDoesNotBreakStartUp_data();
    void garbageDoesNotBreakStartUp();
    void randomGarbageDoesNotBreakStartUp();
    void nothingIsWrittenWithoutAProgramFile();
    void aStateFileThatCannotBeWrittenIsReported();
};

void TestRemembered::roundTrip()
{
    TestProgram program;
    QVERIFY(QDir().mkpath(QString::fromStdString(program.Path("missions \u00e9"))));
    QVERIFY(program.Write("missions \u00e9/camp007.sqf", "_v setPos [1, 2, 0];\r\n"));
    const std::string programConfig = program.Read("SystemData/Kestrovan.cfg");
    QRect geometry;
    {
        // This dialog lives in a scope of its own, so it is gone before the second one is built
        // and what the second shows has to come from disk.
        CKestrovanDlg dialog;
        QCOMPARE(dialog.StateFilePath(), program.Path("SystemData/kestrovan-state.ini"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        FileChooser::SetNextAnswerForTesting(QString::fromStdString(program.Path("missions \u00e9/camp007.sqf")));
        QVERIFY(Press(dialog, "chooseTemplateButton"));
        for (const auto& [name, text] : kTypedFields) {
            Type(dialog, name, text);
        }
        // The size is 120 wider and 80 higher than the one the dialog came up with, so a second
        // dialog that merely opened at its default size would fail the comparison below.
        geometry = QRect(QPoint(40, 30), dialog.size() + QSize(120, 80));
        dialog.setGeometry(geometry);
        // A window system may apply a new geometry with a delay, so this polls until it has
        // arrived; closing earlier could save the old one.
        QTRY_COMPARE(dialog.geometry(), geometry);
        Close(dialog);
    }
    // The user's configuration file is not touched; the state file holds it all.
    QCOMPARE(program.Read("SystemData/Kestrovan.cfg"), programConfig);
    QVERIFY(program.Exists("SystemData/kestrovan-state.ini"));

    CKestrovanDlg dialog;
    QCOMPARE(Lines(dialog, "statusList"), StartLines(dialog));
    for (const auto& [name, text] : kTypedFields) {
        QCOMPARE(FieldText(dialog, name), text);
    }
    QCOMPARE(dialog.geometry(), geometry);
    QCOMPARE(dialog.Work().LastTemplateFolder(), program.Path("missions \u00e9/"));
    // An empty answer names no file. The button is pressed only for the request it leaves behind,
    // whose directory must be the remembered folder.
    FileChooser::SetNextAnswerForTesting(QString());
    QVERIFY(Press(dialog, "chooseTemplateButton"));
    QCOMPARE(FileChooser::LastRequestForTesting().directory, QString::fromStdString(program.Path("missions \u00e9/")));
}

void TestRemembered::brokenStateFileMeansDefaults_data()
{
    QTest::addColumn<QByteArray>("state");
    QTest::newRow("empty") << QByteArray();
    // The length is given because the bytes contain a zero, where a plain C string would end.
    // There are eleven bytes written out, and the twelfth is the literal's own closing zero.
    QTest::newRow("binary") << QByteArray("\x01\x02\xff[[[\n=\n\x00\xfe", 12);
    QTest::newRow("section never closed") << QByteArray("[Fields\nWestToEast=1\n");
    QTest::newRow("geometry that is no geometry")
        << QByteArray("[Window]\nGeometry=@ByteArray(zzz)\n[Templates]\nLastFolder=/no/such/folder\n");
    // This is the x,y,width,height form that the old WINDOW_GEOMETRY key uses. In the state file
    // it must not count: the test expects the default size, not 1300 by 600.
    QTest::newRow("geometry as text") << QByteArray("[Window]\nGeometry=10,20,1300,600\n");
    // In Qt's ini format unquoted commas make a value a list, not a text. The test expects
    // newXEdit to stay empty then, not to show "a" or a joined text.
    QTest::newRow("lists where texts belong") << QByteArray("[Fields]\nWestToEast=a, b, c\nAngle=@Variant(\\0)\n");
    QTest::newRow("a very long line") << QByteArray("[Fields]\nDistance=" + QByteArray(100000, '9') + "\n");
}

void TestRemembered::brokenStateFileMeansDefaults()
{
    QFETCH(QByteArray, state);
    // An older version's key would be used if the state file were taken for missing.
    TestProgram program(QStringLiteral("program"), std::string(kDefaultsText),
                        std::string("[FIELD_ROTATION] = 45\r\n"));
    QVERIFY(program.Write("SystemData/kestrovan-state.ini", state.toStdString()));
    const std::string programConfig = program.Read("SystemData/Kestrovan.cfg");
    // The default size is measured on a dialog that has nothing remembered, in a program directory
    // of its own, so no number has to be written down here.
    QSize defaultSize;
    {
        TestProgram fresh;
        CKestrovanDlg untouched;
        defaultSize = untouched.size();
    }
    // The dialogs find their files through the executable path, so it is pointed back at this
    // test's program after the other one was in use. Without this the broken state file would not
    // be the one read below.
    ProgramLocation::SetExecutablePathForTesting(program.Path("kestrovan"));
    {
        CKestrovanDlg dialog;
        // Never an error: the start is a good one, with what the file holds that reads, and defaults otherwise.
        QCOMPARE(Lines(dialog, "statusList"), StartLines(dialog));
        QCOMPARE(Enabling(dialog), kReadyState);
        // The configuration holds 45 for this field. An empty field shows that a state file that
        // is present, however broken, keeps the old key from being taken over.
        QCOMPARE(FieldText(dialog, "rotationEdit"), QString());
        QCOMPARE(FieldText(dialog, "newXEdit"), QString());
        QCOMPARE(dialog.size(), defaultSize);
        // Just one row names a folder, after a geometry that does not read; whether that later key
        // is still picked up is left open, so both results pass.
        QVERIFY(dialog.Work().LastTemplateFolder().empty() || dialog.Work().LastTemplateFolder() == "/no/such/folder");
        Type(dialog, "angleEdit", QStringLiteral("30"));
        Close(dialog);
        // Still only the start lines after closing: a failed save would have added lines of its
        // own, as aStateFileThatCannotBeWrittenIsReported shows.
        QCOMPARE(Lines(dialog, "statusList"), StartLines(dialog));
    }
    // Written anew, it reads again.
    QCOMPARE(program.Read("SystemData/Kestrovan.cfg"), programConfig);
    CKestrovanDlg dialog;
    QCOMPARE(FieldText(dialog, "angleEdit"), QStringLiteral("30"));
}

void TestRemembered::oldKeysAreTakenOverOnce()
{
    // Written by an older version, which kept the window's state in the configuration file.
    const std::string programConfig = "// mine\r\n"
                                      "[FIELD_WEST_TO_EAST] = 6120.5\r\n"
                                      "[FIELD_POINT_COUNT] = 12\r\n"
                                      "[WINDOW_GEOMETRY] = 40,30,1400,700\r\n"
                                      "[LAST_TEMPLATE_FOLDER] = /missions/\r\n";
    TestProgram program(QStringLiteral("program"), std::string(kDefaultsText), programConfig);
    {
        CKestrovanDlg dialog;
        QCOMPARE(FieldText(dialog, "newXEdit"), QStringLiteral("6120.5"));
        QCOMPARE(FieldText(dialog, "pointCountEdit"), QStringLiteral("12"));
        // The old key holds x, y, width and height, so 40,30,1400,700 means a size of 1400 by 700.
        // The position is checked in garbageDoesNotBreakStartUp.
        QCOMPARE(dialog.size(), QSize(1400, 700));
        QCOMPARE(dialog.Work().LastTemplateFolder(), std::string("/missions/"));
        // The old key goes on saying 12, so the 7 found by the second dialog can only have come
        // from the state file.
        Type(dialog, "pointCountEdit", QStringLiteral("7"));
        Close(dialog);
    }
    // The old keys are left alone in the user's file; once the state file is there, it counts.
    QCOMPARE(program.Read("SystemData/Kestrovan.cfg"), programConfig);
    CKestrovanDlg dialog;
    QCOMPARE(FieldText(dialog, "newXEdit"), QStringLiteral("6120.5"));
    QCOMPARE(FieldText(dialog, "pointCountEdit"), QStringLiteral("7"));
    QCOMPARE(dialog.Work().LastTemplateFolder(), std::string("/missions/"));
}

void TestRemembered::garbageDoesNotBreakStartUp_data()
{
    QTest::addColumn<QByteArray>("programConfig"); // bytes, so that broken UTF-8 reaches the file as it is
    // geometryUsed says whether the value parses and the window takes its size; positionUsed says
    // whether it also takes the place, and is looked at only when geometryUsed is true.
    QTest::addColumn<bool>("geometryUsed");
    QTest::addColumn<bool>("positionUsed");

    // Both flags default to false, so only rows with a usable geometry state them. The text is
    // copied into the row, which lets a caller pass the c_str() of a temporary string.
    const auto row = [](const char* name, const char* config, bool geometryUsed = false, bool positionUsed = false) {
        QTest::newRow(name) << QByteArray(config) << geometryUsed << positionUsed;
    };
    row("nothing remembered yet", "// first run\r\n");
    row("not numbers", "[WINDOW_GEOMETRY] = left,top,wide,high\r\n");
    row("three numbers", "[WINDOW_GEOMETRY] = 1,2,1300\r\n");
    row("five numbers", "[WINDOW_GEOMETRY] = 1,2,1300,600,5\r\n");
    row("fractions", "[WINDOW_GEOMETRY] = 1.5,2,1300,600\r\n");
    row("no size", "[WINDOW_GEOMETRY] = 10,20,0,0\r\n");
    row("negative size", "[WINDOW_GEOMETRY] = 10,20,-1300,600\r\n");
    row("huge size", "[WINDOW_GEOMETRY] = 0,0,100000,100000\r\n");
    // The first number is larger than a 32-bit int can hold (2147483647), so the whole value must
    // be refused, not wrapped or cut to fit.
    row("beyond int", "[WINDOW_GEOMETRY] = 99999999999,0,1300,600\r\n");
    row("empty", "[WINDOW_GEOMETRY] = (blank)\r\n");
    // 50 by 40 parses, so the geometry counts as used; each side is then raised to the dialog's
    // minimum while the place 10,20 is kept.
    row("too small: grown to the smallest size", "[WINDOW_GEOMETRY] = 10,20,50,40\r\n", true, true);
    row("off every screen: the size is kept, not the place", "[WINDOW_GEOMETRY] = -50000,-50000,1400,700\r\n", true);
    row("spaces", "[WINDOW_GEOMETRY] = 10 , 20 , 1400 , 700\r\n", true, true);
    row("binary field texts", "[FIELD_WEST_TO_EAST] = \x01\x02\xff\xfe\r\n[FIELD_ANGLE] = \xc3\r\n");
    row("a very long field text", ("[FIELD_DISTANCE] = " + std::string(100000, '9') + "\r\n").c_str());
    row("missing or odd folder", "[LAST_TEMPLATE_FOLDER] = /no/such/folder\r\n");
    row("folder that is a file", "[LAST_TEMPLATE_FOLDER] = %PROGRAM%SystemData/Kestrovan.defaults\r\n");
}

void TestRemembered::garbageDoesNotBreakStartUp()
{
    QFETCH(QByteArray, programConfig);
    QFETCH(bool, geometryUsed);
    QFETCH(bool, positionUsed);

    TestProgram program;
    // The program directory is known only once TestProgram exists, so the row carries a
    // placeholder that is filled in here. The same bytes serve later to check that the file was
    // left alone.
    const std::string configBytes =
        programConfig.replace("%PROGRAM%", QByteArray::fromStdString(program.Dir())).toStdString();
    QVERIFY(program.Write("SystemData/Kestrovan.cfg", configBytes));
    // The test parses the value itself, apart from the dialog, both to check the row's expectation
    // and to know which size and place the window should have.
    const std::optional<QRect> remembered = WindowMemory::ParseGeometry(
        ConfigStore(program.Path("SystemData/Kestrovan.defaults")).GetValue("WINDOW_GEOMETRY"));
    QCOMPARE(remembered.has_value(), geometryUsed);
    QRect closedAt;
    {
        CKestrovanDlg dialog;
        QCOMPARE(Lines(dialog, "statusList"), StartLines(dialog));
        QCOMPARE(Enabling(dialog), kReadyState);
        QVERIFY(dialog.width() >= dialog.minimumWidth() && dialog.height() >= dialog.minimumHeight());
        if (geometryUsed) {
            QCOMPARE(dialog.size(), remembered->size().expandedTo(dialog.minimumSize()));
            // Comparing the equality with the flag checks both directions: the off-screen row
            // fails if the window does open at -50000,-50000.
            QCOMPARE(dialog.geometry().topLeft() == remembered->topLeft(), positionUsed);
        }

        // The window works and leaves a configuration that the next start reads.
        FileChooser::SetNextAnswerForTesting(QString());
        QVERIFY(Press(dialog, "chooseTemplateButton"));
        // No row holds a folder that can be used: one names a missing path and one a file, so the
        // chooser must be given no starting directory.
        QVERIFY(FileChooser::LastRequestForTesting().directory.isEmpty());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Read after the window is exposed, when its geometry is the one on screen, and before
        // closing, which saves it for the second dialog.
        closedAt = dialog.geometry();
        Close(dialog);
    }
    // The configuration stays as it was; the next start takes the state file's geometry.
    QCOMPARE(program.Read("SystemData/Kestrovan.cfg"), configBytes);
    CKestrovanDlg dialog;
    QCOMPARE(dialog.geometry(), closedAt);
}

void TestRemembered::randomGarbageDoesNotBreakStartUp()
{
    // Remembered values made of any bytes but line ends, as a damaged or hand-edited file may hold them.
    const char* const keys[] = {"WINDOW_GEOMETRY", "LAST_TEMPLATE_FOLDER", "FIELD_WEST_TO_EAST", "FIELD_NORTH_TO_SOUTH",
                                "FIELD_ROTATION",  "FIELD_ORIGIN_X",       "FIELD_ORIGIN_Y",     "FIELD_DISTANCE",
                                "FIELD_ANGLE",     "FIELD_POINT_COUNT"};
    // The seed is fixed and std::mt19937 gives the same sequence everywhere, so a failing run can
    // be repeated.
    std::mt19937 random(20240615u);
    // The length 27 is needed to take in the final zero byte, which a plain C string would drop.
    const std::string alphabet = std::string("0123456789,-+. e[]()/\\\x01\xff\xc3\xa9\0", 27);
    for (int run = 0; run < 30; ++run) {
        std::string config;
        for (const char* key : keys) {
            std::string value;
            const int length = static_cast<int>(random() % 24);
            for (int i = 0; i < length; ++i) {
                // About one byte in three is any of the 256 values; the others come from
                // characters that numbers, keys and paths are made of, so that some values come
                // close to valid ones.
                value += static_cast<char>(random() % 3 == 0 ? static_cast<char>(random() % 256)
                                                             : alphabet[random() % alphabet.size()]);
            }
            // A line end would cut the value short and turn its rest into a line of its own. Zero
            // bytes are replaced as well.
            for (char& c : value) {
                if (c == '\r' || c == '\n' || c == '\0') {
                    c = '?';
                }
            }
            config += "[" + std::string(key) + "] = " + value + "\r\n";
        }
        // Every round gets a program directory of its own. In a shared one the state file saved by
        // the round before would count instead of the new keys.
        TestProgram program(QStringLiteral("program"), std::string(kDefaultsText), config);
        CKestrovanDlg dialog;
        QCOMPARE(Lines(dialog, "statusList"), StartLines(dialog));
        QVERIFY(dialog.width() >= dialog.minimumWidth() && dialog.height() >= dialog.minimumHeight());
        Close(dialog);
    }
}

void TestRemembered::nothingIsWrittenWithoutAProgramFile()
{
    // The std::nullopt leaves out Kestrovan.cfg while the defaults file is there, so the start
    // fails on the configuration file alone.
    TestProgram program(QStringLiteral("program"), std::string(kDefaultsText), std::nullopt);
    {
        CKestrovanDlg dialog;
        QCOMPARE(Lines(dialog, "statusList"),
                 (QStringList{status::kConfigReadFail,
                              QString::fromStdString(program.Path("SystemData/Kestrovan.cfg")) + ": no such file"}));
        // Typed so that there is something to remember when the window closes.
        Type(dialog, "originXEdit", QStringLiteral("12"));
        Close(dialog);
    }
    // Writing one would turn the failed start into a good one next time; a failed start leaves no state either.
    QVERIFY(!program.Exists("SystemData/Kestrovan.cfg"));
    QVERIFY(!program.Exists("SystemData/kestrovan-state.ini"));
}

void TestRemembered::aStateFileThatCannotBeWrittenIsReported()
{
    // A folder where the state file belongs: no one, root included, can write the file there.
    TestProgram program;
    QVERIFY(QDir().mkpath(QString::fromStdString(program.Path("SystemData/kestrovan-state.ini"))));
    const std::string programConfig = program.Read("SystemData/Kestrovan.cfg");
    CKestrovanDlg dialog;
    // The folder in the state file's place is no start error; it shows only when the state is
    // saved.
    QCOMPARE(Lines(dialog, "statusList"), StartLines(dialog));
    Close(dialog);
    // The first two lines are the start's. The save adds two more, what failed and why, and the
    // dialog closes all the same; its list can still be read because the object lives on.
    QCOMPARE(Lines(dialog, "statusList").mid(2),
             (QStringList{QString::fromLatin1(status::kCannotSaveWindowState) +
                              QString::fromStdString(program.Path("SystemData/kestrovan-state.ini")),
                          QString::fromStdString(program.Path("SystemData/kestrovan-state.ini")) + ": is a folder"}));
    QCOMPARE(program.Read("SystemData/Kestrovan.cfg"), programConfig);
}

QTEST_MAIN(TestRemembered)
#include "tst_remembered.moc"
