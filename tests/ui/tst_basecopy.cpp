// Base duplication through the window: Choose Template, Generate, RESET and the enabling they leave.
#include <QTest>

#include "UiTestSupport.h"
#include "core/OutpostTemplate.h"
#include "text/StatusTexts.h"
#include "ui/FileChooser.h"

using namespace kestrovan;
using namespace kestrovan::testing;

namespace {

const std::string kExampleTemplate = KESTROVAN_EXAMPLES_DIR "/outpost007.sqf";

// The copy of the example for the new centre 5000, 2000.
const std::string kExampleCopy = kestrovan::testing::kOutpostCopy;

[[nodiscard]] bool ChooseTemplate(CKestrovanDlg& dialog, const std::string& path)
{
    FileChooser::SetNextAnswerForTesting(QString::fromStdString(path));
    return Press(dialog, control::kChooseTemplate);
}

[[nodiscard]] bool GenerateAt(CKestrovanDlg& dialog, const QString& x, const QString& y)
{
    Type(dialog, control::kNewX, x);
    Type(dialog, control::kNewY, y);
    return Press(dialog, control::kGenerate);
}

QString LastStatus(const CKestrovanDlg& dialog)
{
    return Lines(dialog, control::kStatusList).constLast();
}

QString Created(const std::string& path)
{
    return QString::fromLatin1(status::kFileCreated) + QString::fromStdString(path);
}

std::string DefaultsWithOutputPath(const std::string& outputPath)
{
    std::string defaults = kDefaultsText;
    const std::string from = "= Output";
    defaults.replace(defaults.find(from), from.size(), "= " + outputPath);
    return defaults;
}

} // namespace

class TestBaseCopy : public QObject
{
    Q_OBJECT

private slots:
    void outpostCopy();
    void enablingAndNumberingAcrossCommands();
    void existingFileIsNeverOverwritten();
    void failedWriteIsReported();
    void centreOutOfRangeIsRefused();
    void cancelledChooser();
    void unreadableTemplate_data();
    void unreadableTemplate();
    void nonAsciiTemplatePath();
    void loadReportsWhatWasFound_data();
    void loadReportsWhatWasFound();
    void rotationTurnsTheCopyAndReportsWhatStays();
};

void TestBaseCopy::outpostCopy()
{
    TestProgram program;
    CKestrovanDlg dialog;

    QVERIFY(ChooseTemplate(dialog, kExampleTemplate));
    QCOMPARE(Lines(dialog, control::kStatusList), StartLines(dialog)
                                                      << status::kTemplateLoaded
                                                      << QStringLiteral("Positions: 2, center: 1200.0000 , 3400.0000"));
    QCOMPARE(SelectedRow(dialog, control::kStatusList), 3);
    QCOMPARE(Control<QLineEdit>(dialog, control::kTemplatePath).text(), QString::fromStdString(kExampleTemplate));
    QCOMPARE(dialog.TemplateLines().size(), std::size_t(4));
    QCOMPARE(dialog.CenterX(), 1200.0f);
    QCOMPARE(dialog.CenterY(), 3400.0f);

    QVERIFY(GenerateAt(dialog, QStringLiteral("5000"), QStringLiteral("2000")));
    QCOMPARE(program.Read("Output/outpost008.sqf"), kExampleCopy);
    QCOMPARE(LastStatus(dialog), Created(program.Path("Output/outpost008.sqf")));
    QCOMPARE(SelectedRow(dialog, control::kStatusList), 4);

    QVERIFY(Press(dialog, control::kGenerate));
    QCOMPARE(program.Read("Output/outpost009.sqf"), kExampleCopy);
    QCOMPARE(LastStatus(dialog), Created(program.Path("Output/outpost009.sqf")));
    QCOMPARE(SelectedRow(dialog, control::kStatusList), 5);
    QCOMPARE(program.Read("Output/outpost008.sqf"), kExampleCopy);
}

void TestBaseCopy::enablingAndNumberingAcrossCommands()
{
    TestProgram program;
    QVERIFY(program.Write("camp020.sqf", "_v setPos [10, 20, 0];\n"));
    CKestrovanDlg dialog;
    QCOMPARE(Enabling(dialog), kReadyState);

    QVERIFY(ChooseTemplate(dialog, kExampleTemplate));
    QCOMPARE(Enabling(dialog), kLoadedState);
    QVERIFY(GenerateAt(dialog, QStringLiteral("5000"), QStringLiteral("2000")));
    QCOMPARE(Enabling(dialog), kLoadedState);
    QVERIFY(Press(dialog, control::kGenerate));
    QCOMPARE(Enabling(dialog), kLoadedState);
    QVERIFY(Press(dialog, control::kMakePoints));
    QCOMPARE(Enabling(dialog), kLoadedState);
    QVERIFY(Press(dialog, control::kDumpToFile));
    QCOMPARE(Enabling(dialog), kLoadedState);

    const qsizetype statusCount = Lines(dialog, control::kStatusList).size();
    QVERIFY(Press(dialog, control::kReset));
    QCOMPARE(Enabling(dialog), kReadyState);
    QCOMPARE(Lines(dialog, control::kStatusList).size(), statusCount);
    QVERIFY(Control<QLineEdit>(dialog, control::kTemplatePath).text().isEmpty());
    QCOMPARE(Control<QLineEdit>(dialog, control::kNewX).text(), QStringLiteral("5000"));
    QCOMPARE(Control<QLineEdit>(dialog, control::kNewY).text(), QStringLiteral("2000"));
    QVERIFY(dialog.TemplateLines().empty());
    QCOMPARE(dialog.CenterX(), 0.0f);
    QCOMPARE(dialog.CenterY(), 0.0f);

    QVERIFY(ChooseTemplate(dialog, std::string()));
    QCOMPARE(Enabling(dialog), kReadyState);
    QVERIFY(Press(dialog, control::kMakePoints));
    QCOMPARE(Enabling(dialog), kReadyState);

    // The numbering goes on from the last file, whatever the next template is called.
    QVERIFY(ChooseTemplate(dialog, program.Path("camp020.sqf")));
    QCOMPARE(Enabling(dialog), kLoadedState);
    QVERIFY(Press(dialog, control::kGenerate));
    QCOMPARE(LastStatus(dialog), Created(program.Path("Output/camp010.sqf")));
    QVERIFY(program.Exists("Output/camp010.sqf"));
    QVERIFY(!program.Exists("Output/camp021.sqf"));
}

void TestBaseCopy::existingFileIsNeverOverwritten()
{
    TestProgram program;
    QVERIFY(program.Write("Output/outpost008.sqf", "keep me\r\n"));
    CKestrovanDlg dialog;
    QVERIFY(ChooseTemplate(dialog, kExampleTemplate));

    QVERIFY(GenerateAt(dialog, QStringLiteral("5000"), QStringLiteral("2000")));
    QCOMPARE(program.Read("Output/outpost008.sqf"), std::string("keep me\r\n"));
    QCOMPARE(program.Read("Output/outpost009.sqf"), kExampleCopy);
    QCOMPARE(LastStatus(dialog), Created(program.Path("Output/outpost009.sqf")));
    QCOMPARE(dialog.OutputFileNumber(), 9);
}

void TestBaseCopy::failedWriteIsReported()
{
    // A regular file where the output folder should be: no user, root included, can make the folder.
    TestProgram program(QStringLiteral("program"), DefaultsWithOutputPath("blocker/out"));
    QVERIFY(program.Write("blocker", "x"));
    CKestrovanDlg dialog;
    QCOMPARE(Lines(dialog, control::kStatusList), StartLines(dialog));
    QVERIFY(ChooseTemplate(dialog, kExampleTemplate));

    QVERIFY(GenerateAt(dialog, QStringLiteral("5000"), QStringLiteral("2000")));
    QCOMPARE(LastStatus(dialog),
             QString::fromLatin1(status::kCannotCreateFolder) + QString::fromStdString(program.Path("blocker/out")));
    QCOMPARE(SelectedRow(dialog, control::kStatusList), 4);
    QCOMPARE(program.Read("blocker"), std::string("x"));
    QCOMPARE(Enabling(dialog), kLoadedState);
}

void TestBaseCopy::centreOutOfRangeIsRefused()
{
    TestProgram program;
    CKestrovanDlg dialog;
    QVERIFY(ChooseTemplate(dialog, kExampleTemplate));

    QVERIFY(GenerateAt(dialog, QStringLiteral("1e39"), QStringLiteral("2000")));
    QCOMPARE(LastStatus(dialog), QString::fromLatin1(status::kCenterOutOfRange));
    QVERIFY(QDir(QString::fromStdString(program.Path("Output"))).isEmpty());
    QCOMPARE(Enabling(dialog), kLoadedState);
}

void TestBaseCopy::cancelledChooser()
{
    TestProgram program;
    CKestrovanDlg dialog;
    Type(dialog, control::kTemplatePath, QStringLiteral("typed by hand"));

    QVERIFY(ChooseTemplate(dialog, std::string()));
    QCOMPARE(Lines(dialog, control::kStatusList), StartLines(dialog) << status::kNoFileSelected);
    QCOMPARE(SelectedRow(dialog, control::kStatusList), 2);
    QVERIFY(Control<QLineEdit>(dialog, control::kTemplatePath).text().isEmpty());
    QVERIFY(dialog.TemplateFilePath().empty());
    QCOMPARE(Enabling(dialog), kReadyState);
}

void TestBaseCopy::unreadableTemplate_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("create");
    QTest::newRow("missing") << QStringLiteral("gone007.sqf") << false;
    QTest::newRow("empty") << QStringLiteral("empty007.sqf") << true;
}

void TestBaseCopy::unreadableTemplate()
{
    QFETCH(QString, name);
    QFETCH(bool, create);
    TestProgram program;
    if (create) {
        QVERIFY(program.Write(name.toStdString(), std::string()));
    }
    CKestrovanDlg dialog;

    QVERIFY(ChooseTemplate(dialog, program.Path(name.toStdString())));
    QCOMPARE(Lines(dialog, control::kStatusList), StartLines(dialog) << status::kCannotReadTemplate);
    QCOMPARE(SelectedRow(dialog, control::kStatusList), 2);
    QCOMPARE(Enabling(dialog), kReadyState);
    QVERIFY(dialog.TemplateLines().empty());
    QVERIFY(Control<QLineEdit>(dialog, control::kTemplatePath).text().isEmpty());

    // Still ready: another file can be chosen at once.
    QVERIFY(ChooseTemplate(dialog, kExampleTemplate));
    QCOMPARE(Lines(dialog, control::kStatusList).mid(3),
             (QStringList{status::kTemplateLoaded, QStringLiteral("Positions: 2, center: 1200.0000 , 3400.0000")}));
    QCOMPARE(Enabling(dialog), kLoadedState);
}

void TestBaseCopy::nonAsciiTemplatePath()
{
    TestProgram program(QStringLiteral("Programm \u00e9"));
    const QString folder = QStringLiteral("Vorlagen \u00e9 \u0141 \u20ac");
    QVERIFY(QDir().mkpath(QString::fromStdString(program.Path(folder.toStdString()))));
    const std::string templatePath = program.Path(folder.toStdString() + "/outpost007.sqf");
    QVERIFY(program.Write(folder.toStdString() + "/outpost007.sqf", ReadBytes(kExampleTemplate)));
    CKestrovanDlg dialog;

    QVERIFY(ChooseTemplate(dialog, templatePath));
    QCOMPARE(Lines(dialog, control::kStatusList)[2], QString::fromLatin1(status::kTemplateLoaded));
    QCOMPARE(Control<QLineEdit>(dialog, control::kTemplatePath).text(), QString::fromStdString(templatePath));
    QVERIFY(Control<QLineEdit>(dialog, control::kTemplatePath).text().contains(folder));

    QVERIFY(GenerateAt(dialog, QStringLiteral("5000"), QStringLiteral("2000")));
    QCOMPARE(LastStatus(dialog), Created(program.Path("Output/outpost008.sqf")));
    QCOMPARE(program.Read("Output/outpost008.sqf"), kExampleCopy);
}

void TestBaseCopy::loadReportsWhatWasFound_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("report"); // the lines after "Template file loaded."

    QByteArray many = "\xEF\xBB\xBF// twelve lamps on relative offsets\r\n";
    for (int i = 0; i < 12; ++i) {
        many += "_lamp" + QByteArray::number(i) + " setPos (_hq modelToWorld [3, -2, 0]);\r\n\r\n";
    }
    many += "_v setPos [10, 20, 0];\r\n";
    QTest::newRow("more than ten lines")
        << many
        << QStringList{QStringLiteral("Positions: 1, center: 10.0000 , 20.0000"),
                       QStringLiteral("Warning: 12 positions will not move, on lines 2, 4, 6, 8, 10, 12, 14, 16, 18, "
                                      "20, and more.")};
    QTest::newRow("each line once")
        << QByteArray("_v setPos [_x, _y, 0]; _w setPos _p;\n_box = createVehicle [\"B\", [6110, 10256, 0], [], 0, "
                      "\"NONE\"]; _box setPosWorld [6112.0, 10258.0, 4.1];\n\"m\" setMarkerPos [_x, 5];\n")
        << QStringList{QStringLiteral("Positions: 2, center: 6111.0000 , 10257.0000"),
                       QStringLiteral("Warning: 3 positions will not move, on lines 1, 3.")};
    QTest::newRow("nothing to move") << QByteArray("hint 'x';\n_v setPos _p;\n")
                                     << QStringList{QStringLiteral("Positions: 0, center: 0.0000 , 0.0000"),
                                                    QStringLiteral(
                                                        "Warning: no position found; the copy will not move anything."),
                                                    QStringLiteral("Warning: 1 positions will not move, on lines 2.")};
}

void TestBaseCopy::loadReportsWhatWasFound()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, report);
    TestProgram program;
    QVERIFY(program.Write("base001.sqf", bytes.toStdString()));
    CKestrovanDlg dialog;

    QVERIFY(ChooseTemplate(dialog, program.Path("base001.sqf")));
    QCOMPARE(Lines(dialog, control::kStatusList), (StartLines(dialog) << status::kTemplateLoaded) + report);
    QCOMPARE(SelectedRow(dialog, control::kStatusList), report.size() + 2);
    QCOMPARE(Enabling(dialog), kLoadedState);
}

void TestBaseCopy::rotationTurnsTheCopyAndReportsWhatStays()
{
    TestProgram program;
    const std::string headings = "_v setVectorDirAndUp [[0, 1, 0], [0, 0, 1]]; _v setDir (getDir _hq);\r\n";
    QVERIFY(program.Write("outpost007.sqf", ReadBytes(kExampleTemplate) + headings));
    CKestrovanDlg dialog;
    QVERIFY(ChooseTemplate(dialog, program.Path("outpost007.sqf")));
    const int loadedLines = Lines(dialog, control::kStatusList).size();

    Type(dialog, control::kRotation, QStringLiteral("-270"));
    QVERIFY(GenerateAt(dialog, QStringLiteral("5000"), QStringLiteral("2000")));
    QCOMPARE(Lines(dialog, control::kStatusList).mid(loadedLines),
             (QStringList{QStringLiteral("Warning: 1 positions or headings will not move, on lines 6."),
                          Created(program.Path("Output/outpost008.sqf"))}));
    QCOMPARE(SelectedRow(dialog, control::kStatusList), loadedLines + 1);
    QCOMPARE(
        program.Read("Output/outpost008.sqf"),
        std::string("\r\n"
                    "// the original center is   1200.0000 , 3400.0000\r\n"
                    "// the calculated offset is 3800.0000 , 9950.0000\r\n"
                    "// the new base center is   5000.0000 , 13350.0000\r\n"
                    "// the rotation is          90.0000 deg clockwise\r\n"
                    "\r\n"
                    "_v = createVehicle [_t, [ 4600.0000 , 13550.0000, 0], [], 0, _m];\r\n"
                    "_v setPos [ 5400.0000 , 13150.0000, 0];\r\n"
                    "_v setDir 180.0000;\r\n"
                    "};\r\n"
                    "\r\n"
                    "_v setVectorDirAndUp [[1.0000, 0.0000, 0], [0.0000, 0.0000, 1]]; _v setDir (getDir _hq);\r\n"));

    // Empty text reads as 0: today's copy, and headings are not reported.
    Type(dialog, control::kRotation, QString());
    QVERIFY(Press(dialog, control::kGenerate));
    QCOMPARE(Lines(dialog, control::kStatusList).mid(loadedLines + 2),
             QStringList{Created(program.Path("Output/outpost009.sqf"))});
    QCOMPARE(program.Read("Output/outpost009.sqf"), kExampleCopy + headings);
}

QTEST_MAIN(TestBaseCopy)
#include "tst_basecopy.moc"
