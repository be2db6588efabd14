// The window and kestrovan-cli, given the same inputs, write the same files and report the same texts.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "ProgramFolder.h"
#include "TempDir.h"
#include "preview/ViewTransform.h"
#include "text/StatusTexts.h"
#include "ui/CKestrovanDlg.h"
#include "ui/ControlLookup.h"
#include "ui/FileChooser.h"
#include "ui/PreviewGestures.h"
#include "ui/PreviewPane.h"
#include "ui/ProgramLocation.h"

using namespace kestrovan;

namespace {

// Path of the built program, set at build time. Runs from here get their output place as an option
// or print to stdout. Tests that depend on the configuration start the copy from ProgramDir::Cli()
// instead, because that one lies in the prepared program folder.
const QString kCli = QStringLiteral(KESTROVAN_CLI_PATH);

std::string ReadBytes(const QString& path)
{
    return kestrovan::testing::ReadBytes(path.toStdString());
}

// Replaces an existing file's content. The file is opened without text translation, so the "\r\n"
// and the byte order mark in the templates reach the disk unchanged. A failed open or a short
// write gives false. Directories are not created, so the parent must exist.
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

/** What one run of kestrovan-cli printed and how it ended. */
struct CliResult
{
    // Stays -1 only in a result that no run has filled, so it cannot pass for the 0 or 1 that the
    // tests expect.
    int exitCode = -1;
    QString out;
    QString err;
};

// Through the CLI suite's runner, so that both start the program the same way.
CliResult RunCli(const QString& program, const QStringList& args)
{
    std::vector<std::string> arguments;
    for (const QString& arg : args) {
        arguments.push_back(arg.toStdString());
    }
    const kestrovan::testing::CliRun run = kestrovan::testing::RunProgram(program.toStdString(), arguments);
    // Both streams are decoded as UTF-8, so that they can be compared directly with the QString
    // texts read from the window.
    return {run.exitCode, QString::fromStdString(run.out), QString::fromStdString(run.err)};
}

/** The shared program folder, with a copy of kestrovan-cli in it. */
class ProgramDir
{
public:
    // Points ProgramLocation at a program named "kestrovan" in the same folder as the copied
    // command line, so window and copy share one program directory. The tests create this object
    // before the dialog, which already names its output folder in its start-up lines.
    ProgramDir()
    {
        m_cli = Root() + QLatin1Char('/') + QFileInfo(kCli).fileName();
        QFile::copy(kCli, m_cli);
        ProgramLocation::SetExecutablePathForTesting(m_folder.File("kestrovan"));
    }
    // The location override is shared state that would outlive this object. The destructor body
    // runs before m_folder is destroyed, so the override is gone before the folder object it
    // refers to.
    ~ProgramDir() { ProgramLocation::SetExecutablePathForTesting(std::nullopt); }

    // A directory of its own beside the program directory, with its final separator.
    QString MakeDir(const QString& name) const
    {
        // Because the separator is already there, callers append a bare file name to the result.
        return QString::fromStdString(m_folder.MakeDirBeside(name.toStdString()));
    }
    QString Root() const { return QString::fromStdString(m_folder.Path().u8string()); }
    QString Cli() const { return m_cli; }

private:
    kestrovan::testing::ProgramFolder m_folder;
    QString m_cli;
};

// Finds a control by name and insists on its class. The cast gives null both for a missing control
// and for one of another class. As a reference cannot express that, qFatal ends the whole test
// program instead of failing one row.
template <typename T> T& Control(const QWidget& dialog, const char* name)
{
    T* control = qobject_cast<T*>(FindControl(dialog, name));
    if (control == nullptr) {
        qFatal("no control %s of class %s", name, T::staticMetaObject.className());
    }
    return *control;
}

void Press(const QWidget& dialog, const char* name)
{
    auto& button = Control<QPushButton>(dialog, name);
    // Clicking a disabled button does nothing, so without this check a test would go on with a
    // press that never happened. QVERIFY returns from Press alone: the failure is recorded, but
    // the calling test carries on.
    QVERIFY(button.isEnabled());
    button.click();
}

QStringList Lines(const QWidget& dialog, const char* listName)
{
    // Reads through the model, which works for a QListWidget as well as for a plain QListView,
    // since the former derives from the latter. The lines come back in row order.
    const QAbstractItemModel& model = *Control<QListView>(dialog, listName).model();
    QStringList lines;
    for (int i = 0; i < model.rowCount(); ++i) {
        lines.append(model.index(i, 0).data(Qt::DisplayRole).toString());
    }
    return lines;
}

QString LastLine(const QWidget& dialog, const char* listName)
{
    const QStringList lines = Lines(dialog, listName);
    // constLast() needs a non-empty list, so an empty one is answered with an empty text.
    return lines.isEmpty() ? QString() : lines.constLast();
}

// The command line wrote the same copy as the window, whose last line (windowStatus) says where, and said on
// stderr what the window listed before that line.
void CompareCopies(const CliResult& cli, const QStringList& windowLines, const QString& windowStatus,
                   const QString& cliDir)
{
    const QString createdText = QString::fromLatin1(status::kFileCreated);
    // Cuts off the prefix by its length without looking at it, so callers first check that
    // windowStatus starts with kFileCreated. What remains is the full path of the window's file.
    const QString windowFile = windowStatus.mid(createdText.size());
    // The name comes from the window's file and is then demanded of the command line, so the two
    // must also derive the same new name from the template's name. That holds only if cliDir was
    // empty before the run.
    const QString fileName = QFileInfo(windowFile).fileName();
    QCOMPARE(cli.exitCode, 0);
    // join() puts line ends between the lines, hence one more for the last. The comparison covers
    // the order of the messages as well as their words.
    QCOMPARE(cli.err, windowLines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    QCOMPARE(cli.out, createdText + cliDir + fileName + QLatin1Char('\n'));
    // A failed comparison here returns from this helper and not from the test, so a caller with
    // further checks has to ask QTest::currentTestFailed().
    QCOMPARE(ReadBytes(cliDir + fileName), ReadBytes(windowFile));
}

// A template that touches every kind of line: positions with decimals, signs and exponents, "};" with and
// without company, comments, blank lines and a last line without a line end.
QByteArray MixedTemplate()
{
    QByteArray text = "// mixed template\r\n";
    for (int i = 0; i < 40; ++i) {
        const QByteArray n = QByteArray::number(i);
        // number() keeps at most six significant digits: i = 2 gives [1074.25, -227, 0]. Round i =
        // 0 gives [1000, -250, 0], the template's first position, on which the anchor rows of the
        // preview test rely. Changing these start values means changing "1000,-250" and the
        // expected header line there.
        text += "_v" + n + " = createVehicle [\"Land_HBarrier_5_F\", [" + QByteArray::number(1000 + i * 37.125) + ", " +
                QByteArray::number(-250 + i * 11.5) + ", 0], [], 0, \"NONE\"];\r\n";
        // Exponents are written with both letters, e and d: i = 4 gives [12e2, 4d1, 1.5].
        text += "_v" + n + " setPos [" + QByteArray::number(i * 3) + "e2, " + QByteArray::number(i) + "d1, 1.5];\r\n";
        text += "_v" + n + " setDir " + QByteArray::number(i * 9) + ";\r\n";
        // Multiples of 5 get a bare "};" and other multiples of 7 get one with a blank before it,
        // so i = 7 gives " };" while 0 and 35, divisible by both, take the first form. The
        // remaining rounds get an empty line.
        text += (i % 5 == 0) ? "};\r\n" : (i % 7 == 0 ? " };\r\n" : "\r\n");
        // Every third round has a line of blanks, which differs from the truly empty lines above;
        // the others have an indented comment.
        text += (i % 3 == 0) ? "   \r\n" : "  // indented comment stays\r\n";
    }
    text += "_last setPos [1, 2, 3];";
    return text;
}

// Chooses the template in the window and types the new centre, West-to-East 5000, and the rotation.
void ChooseAndPlace(const QWidget& dialog, const QString& templatePath, const QString& typedY, const QString& rotation)
{
    // The answer has to be in place before the button is pressed, because the press is what asks
    // the chooser for a file.
    FileChooser::SetNextAnswerForTesting(templatePath);
    Press(dialog, "chooseTemplateButton");
    Control<QLineEdit>(dialog, "newXEdit").setText(QStringLiteral("5000"));
    Control<QLineEdit>(dialog, "newYEdit").setText(typedY);
    // An empty rotation leaves the field empty, which the tests match on the command line by
    // leaving out --rotate.
    Control<QLineEdit>(dialog, "rotationEdit").setText(rotation);
}

/** What an SVG picture of the preview holds, read with Qt's XML reader. */
struct SvgPicture
{
    bool wellFormed = false;
    QString error;
    double width = 0.0;
    double height = 0.0;
    // Kept in document order, because CompareDots pairs them with the scene's dots by index.
    std::vector<ScreenPoint> templateDots; // middles of the dots
    std::vector<ScreenPoint> copyDots;
};

// Walks the XML once and collects the middles of the rects that lie inside the groups "template"
// and "copy". Rects outside a group, or in a group with another id, are passed over. Malformed
// input ends the loop early and leaves wellFormed false with the reader's error text.
SvgPicture ReadSvg(const QByteArray& bytes)
{
    SvgPicture picture;
    QXmlStreamReader xml(bytes);
    QString group; // the id of the outermost group the reader is in
    int depth = 0;
    // -1 means that the reader is in no group. Real depths start at 1, so the two cannot be
    // confused.
    int groupDepth = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            const auto attributes = xml.attributes();
            if (xml.name() == QLatin1String("svg")) {
                picture.width = attributes.value(QLatin1String("width")).toDouble();
                picture.height = attributes.value(QLatin1String("height")).toDouble();
            } else if (xml.name() == QLatin1String("g") && groupDepth < 0) {
                group = attributes.value(QLatin1String("id")).toString();
                // Only the outermost group is remembered; a group nested in it fails the
                // groupDepth < 0 test, and its rects count for the outer one. With svg at depth 1
                // and the group at 2, groupDepth is 2 and its rects are at 3.
                groupDepth = depth;
            } else if (xml.name() == QLatin1String("rect") && groupDepth >= 0) {
                const double x = attributes.value(QLatin1String("x")).toDouble();
                const double y = attributes.value(QLatin1String("y")).toDouble();
                // Half the width serves for both axes, so the dots must be squares: x = 10, y =
                // 20, width = 4 has its middle at 12, 22.
                const double half = attributes.value(QLatin1String("width")).toDouble() / 2.0;
                const ScreenPoint middle{x + half, y + half};
                if (group == QLatin1String("template")) {
                    picture.templateDots.push_back(middle);
                } else if (group == QLatin1String("copy")) {
                    picture.copyDots.push_back(middle);
                }
            }
        } else if (xml.isEndElement()) {
            // Compared before depth is lowered, since an end tag still belongs to the depth its
            // start tag set. A rect ending at depth 3 leaves a group of depth 2 open; the group's
            // own end tag closes it.
            if (depth == groupDepth) {
                groupDepth = -1;
                group.clear();
            }
            --depth;
        }
    }
    // atEnd() is also true after a parse error, so leaving the loop does not show that the
    // document was complete.
    picture.wellFormed = !xml.hasError();
    picture.error = xml.errorString();
    return picture;
}

// The first dot of the picture that is not where the view puts the scene's dot, or empty text.
QString CompareDots(const std::vector<ScreenPoint>& drawn, const std::vector<MapPoint>& dots, const ViewTransform& view)
{
    // Checked first, because the loop below indexes both lists with one counter.
    if (drawn.size() != dots.size()) {
        return QStringLiteral("%1 dots drawn for %2").arg(drawn.size()).arg(dots.size());
    }
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const ScreenPoint expected = view.ToScreen(dots[i]);
        // The tolerance applies to each axis by itself. A coordinate rounded to two decimals is
        // off by at most 0.005 and passes, while a shift of 0.01 fails.
        if (std::fabs(drawn[i].x - expected.x) > 0.006 || std::fabs(drawn[i].y - expected.y) > 0.006) {
            return QStringLiteral("dot %1 drawn at %2, %3, not %4, %5")
                .arg(i)
                .arg(drawn[i].x)
                .arg(drawn[i].y)
                .arg(expected.x)
                .arg(expected.y);
        }
    }
    return QString();
}

} // namespace

// Qt Test calls each test once for every row of the function with the same name and "_data" added.
// A row builds its own ProgramDir, so files written for one row do not influence the names chosen
// in another. The tests work the window first and then run kestrovan-cli with the same numbers, so
// they prove that the two agree, not that either result is right.
class TestAgreement : public QObject
{
    Q_OBJECT

private slots:
    void generateWritesTheSameFile_data();
    void generateWritesTheSameFile();
    void pointsWriteTheSameFile_data();
    void pointsWriteTheSameFile();
    void bothUseTheConfiguration_data();
    void bothUseTheConfiguration();
    void previewDrawsTheSameCopy_data();
    void previewDrawsTheSameCopy();
    void placedInThePreviewWritesWhatTheCliWrites_data();
    void placedInThePreviewWritesWhatTheCliWrites();
    void lookAlikesMoveAsTheCliMovesThem_data();
    void lookAlikesMoveAsTheCliMovesThem();
};

void TestAgreement::generateWritesTheSameFile_data()
{
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QByteArray>("templateBytes");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("rotation"); // typed into the window, given as --rotate when not empty
    QTest::addColumn<bool>("created");     // whether a file is written, or the run is refused

    // The shipped example serves as a realistic template. If it cannot be opened, the data
    // function stops before adding any row.
    QFile example(QStringLiteral(KESTROVAN_EXAMPLES_DIR "/outpost007.sqf"));
    QVERIFY(example.open(QIODevice::ReadOnly));
    const QByteArray outpost = example.readAll();
    // The rotation comes last here so that it can be left out, but the values must be streamed in
    // the order of the columns above, with rotation before created.
    const auto row = [](const char* name, const char* templateName, const QByteArray& bytes, const char* x,
                        const char* y, bool created, const char* rotation = "") {
        QTest::newRow(name) << QString::fromUtf8(templateName) << bytes << QString::fromUtf8(x) << QString::fromUtf8(y)
                            << QString::fromUtf8(rotation) << created;
    };
    row("outpost template", "outpost007.sqf", outpost, "5000", "2000", true);
    // Both sides must accept an exponent written with d and blanks around a number.
    row("field rules", "outpost007.sqf", outpost, "1d2", " 2e3 ", true);
    row("negative centre", "outpost007.sqf", outpost, "-7.25", "15350.5", true);
    row("mixed lines", "base099.sqf", MixedTemplate(), "2500.125", "-3.5e2", true);
    // This row and the next vary the file name rather than the content: one has no number, the
    // other no extension. CompareCopies then demands the same derived name from both programs.
    row("short base", "ab.sqf", outpost, "0", "0", true);
    row("no dot", "outpost007", outpost, "1", "1", true);
    row("no positions", "camp.sqf", "hint \"hello\";\r\n};\r\n", "10", "20", true);
    // The slash after the byte order mark also ends the last hex escape. A hexadecimal digit in
    // its place would be read as part of that escape.
    row("warnings and a byte order mark", "base014.sqf",
        "\xEF\xBB\xBF// real script\r\n_lamp setPos (_hq modelToWorld [3, -2, 0]);\r\n"
        "_box = createVehicle [\"AmmoBox\", [6110, 10256, 0], [], 0, \"NONE\"]; _box setPosWorld [6112.0, 10258.0, "
        "4.1];\r\n"
        "\"Flag\" CreateVehicle [6102.5, 10250.25, 0]; _v SETPOS [_x, _y, 0];\r\n",
        "6000", "5000", true);
    row("nothing to move", "camp.sqf", "_v setPos _p;\r\n", "10", "20", true);
    row("outpost template, no turn", "outpost007.sqf", outpost, "5000", "2000", true, "360");
    row("quarter turn", "outpost007.sqf", outpost, "5000", "2000", true, "-90");
    row("turned mixed lines", "base099.sqf", MixedTemplate(), "2500.125", "-3.5e2", true, "37.5");
    row("turned real script", "base014.sqf",
        "_hq = createVehicle [\"Land_Cargo_HQ_V1_F\", [6105.25, 10250.5, 0], [], 0, \"NONE\"]; _hq setDir 90;\r\n"
        "_o = \"Land_HBarrier_5_F\" createVehicle [6110, 10256.5, 0]; _o setVectorDirAndUp [[0.6, 0.8, 0], [0, 0, "
        "1]];\r\n"
        "_o setDir (getDir _hq); _o setPos [_x, _y, 0];\r\n",
        "1.5e3", "1d3", true, "123.456");
    // This row and the next share template and centre and differ only in the turn, so the refusal
    // has to depend on the turn and not on the centre alone. The centre is 347 below 2147483647,
    // the largest 32-bit signed integer.
    row("turned out of range", "outpost007.sqf", outpost, "2147483300", "0", false, "90");
    row("unturned in range", "outpost007.sqf", outpost, "2147483300", "0", true);
    // 1e39 is beyond the largest float, about 3.4e38. The 3e9 of the next row fits a float but
    // exceeds 2147483647, so the two rows try different sizes of excess.
    row("centre out of range", "outpost007.sqf", outpost, "1e39", "0", false);
    row("shift out of range", "outpost007.sqf", outpost, "3e9", "0", false);
    row("empty template", "empty007.sqf", QByteArray(), "1", "1", false);
}

void TestAgreement::generateWritesTheSameFile()
{
    QFETCH(QString, templateName);
    QFETCH(QByteArray, templateBytes);
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QString, rotation);
    QFETCH(bool, created);

    ProgramDir program;
    // The template lies in a directory of its own, apart from both output directories, so it
    // cannot affect which file names are free there.
    const QString templatePath = program.MakeDir(QStringLiteral("templates")) + templateName;
    QVERIFY(WriteBytes(templatePath, templateBytes));

    CKestrovanDlg dialog;
    // Shows that the window took the test's program folder as its location, before anything is
    // written.
    QCOMPARE(LastLine(dialog, "statusList"), QStringLiteral("Layout: portable; output folder: ") +
                                                 QString::fromStdString(dialog.Work().OutputDirectory()));
    FileChooser::SetNextAnswerForTesting(templatePath);
    Press(dialog, "chooseTemplateButton");
    // The third line is the first one after start-up and tells whether loading succeeded. After a
    // refused template no fields are filled and nothing is generated; the refusal is then the last
    // line in the list.
    const bool loaded = Lines(dialog, "statusList").at(2) == QString::fromLatin1(status::kTemplateLoaded);
    if (loaded) {
        Control<QLineEdit>(dialog, "newXEdit").setText(x);
        Control<QLineEdit>(dialog, "newYEdit").setText(y);
        Control<QLineEdit>(dialog, "rotationEdit").setText(rotation);
        Press(dialog, "generateButton");
    }
    // Every line after the two start-up lines: what loading found, then the press's own line.
    QStringList windowLines = Lines(dialog, "statusList").mid(2);
    // For the list [start, start, loaded, w, created], mid(2) leaves [loaded, w, created],
    // takeLast() removes the status and removeFirst() the loaded line. That leaves [w], which is
    // what the command line has to print on stderr.
    const QString windowStatus = windowLines.takeLast();
    if (loaded) {
        // The command line has no counterpart to the message that the template was loaded. After a
        // refused load there is no such line, and removing one would lose a real message.
        windowLines.removeFirst();
    }

    // A separate, empty directory lets the command line pick its file name under the same
    // conditions as the window, without running into the window's file.
    const QString cliDir = program.MakeDir(QStringLiteral("cli-output"));
    QStringList args = {QStringLiteral("generate"),         templatePath,
                        QStringLiteral("--west-to-east"),   x,
                        QStringLiteral("--north-to-south"), y,
                        QStringLiteral("--output-dir"),     cliDir};
    if (!rotation.isEmpty()) {
        args += {QStringLiteral("--rotate"), rotation};
    }
    const CliResult cli = RunCli(kCli, args);

    // The command line reports on stderr what the window lists, in the same words.
    const QString createdText = QString::fromLatin1(status::kFileCreated);
    // Also the precondition for CompareCopies, which strips this prefix unchecked.
    QCOMPARE(windowStatus.startsWith(createdText), created);
    if (!created) {
        // A refusal: the same text, on stderr.
        QCOMPARE(cli.exitCode, 1);
        QCOMPARE(cli.out, QString());
        QCOMPARE(cli.err, (windowLines + QStringList{windowStatus}).join(QLatin1Char('\n')) + QLatin1Char('\n'));
        // A refused run must not leave an empty or partial file behind.
        QVERIFY(QDir(cliDir).isEmpty());
        return;
    }
    CompareCopies(cli, windowLines, windowStatus, cliDir);
}

void TestAgreement::pointsWriteTheSameFile_data()
{
    QTest::addColumn<QStringList>("fields"); // origin X, origin Y, distance, angle, count
    QTest::addColumn<bool>("refused");

    const auto row = [](const char* name, const QStringList& fields, bool refused = false) {
        QTest::newRow(name) << fields << refused;
    };
    row("north", {"0", "0", "10", "0", "3"});
    row("thirty degrees", {"0", "0", "10", "30", "2"});
    // A right angle in radians has no exact floating-point value, so its cosine comes out as a
    // tiny non-zero number that may be negative. Both programs must print it with the same sign.
    row("east, -0.0000", {"0", "0", "10", "90", "2"});
    row("south", {"0", "0", "10", "180", "1"});
    row("negative bearing", {"0", "0", "10", "-45", "1"});
    row("offset origin", {"100", "200", "10", "45", "2"});
    row("fractions", {"-5.5", "3.25", "2.5", "135", "2"});
    row("long step", {"0", "0", "200", "30", "1"});
    // Floats near 15350 are 1/1024 apart, so a step of 0.1 is rounded in single precision. Both
    // programs must round it alike.
    row("single precision", {"15350", "15350", "0.1", "0", "3"});
    row("field rules", {"1d2", " 12 ", "2.5e1", "10", "2"});
    row("many points", {"-3000", "2500", "0.75", "123.4", "5000"});
    // Besides the negative distance the count of 0 is refused too, as the row "no points" shows,
    // so both programs must also agree on what they report for an input with two errors.
    row("negative distance", {"0", "0", "-1", "270", "0"}, true);
    row("too small", {"0", "0", "1e-8", "0", "1"}, true);
    // Just past the 180 degrees that the row "south" accepts.
    row("angle", {"0", "0", "10", "180.0001", "1"}, true);
    row("no points", {"0", "0", "10", "0", "0"}, true);
    row("too many points", {"0", "0", "10", "0", "100001"}, true);
    row("out of range", {"1e39", "0", "10", "0", "1"}, true);
}

void TestAgreement::pointsWriteTheSameFile()
{
    QFETCH(QStringList, fields);
    QFETCH(bool, refused);

    ProgramDir program;
    CKestrovanDlg dialog;
    // In the order of the fields column, as both are indexed together.
    const char* const names[] = {"originXEdit", "originYEdit", "distanceEdit", "angleEdit", "pointCountEdit"};
    for (int i = 0; i < 5; ++i) {
        Control<QLineEdit>(dialog, names[i]).setText(fields[i]);
    }
    Press(dialog, "makePointsButton");
    // Pressed for refused rows too, where it adds the fourth status line that the check below
    // counts.
    Press(dialog, "dumpToFileButton");
    const std::string windowFile = ReadBytes(program.Root() + QStringLiteral("/Output/points.txt"));
    const QStringList pointLines = Lines(dialog, "pointsList");

    const QString cliFile = program.MakeDir(QStringLiteral("cli-output")) + QStringLiteral("points.txt");
    const QStringList args = {QStringLiteral("points"),
                              QStringLiteral("--origin-x"),
                              fields[0],
                              QStringLiteral("--origin-y"),
                              fields[1],
                              QStringLiteral("--distance"),
                              fields[2],
                              QStringLiteral("--angle"),
                              fields[3],
                              QStringLiteral("--count"),
                              fields[4]};
    // The same arguments are run twice, because printing the points and writing them with --output
    // are separate results to compare.
    const CliResult toStdout = RunCli(kCli, args);
    const CliResult toFile = RunCli(kCli, args + QStringList{QStringLiteral("--output"), cliFile});

    if (refused) {
        QCOMPARE(pointLines.size(), 0);
        // A refusal: the window reports it after its two start-up lines and before its dump's line, the command
        // line prints it on stderr.
        const auto& status = Control<QListWidget>(dialog, "statusList");
        // Comes before item(2), which would be null in a shorter list. It also makes sure that the
        // refusal is a single line.
        QCOMPARE(status.count(), 4);
        const QString refusal = status.item(2)->text();
        QCOMPARE(toStdout.exitCode, 1);
        QCOMPARE(toStdout.err, refusal + QLatin1Char('\n'));
        QCOMPARE(toFile.exitCode, 1);
        QCOMPARE(toFile.err, refusal + QLatin1Char('\n'));
        QVERIFY(!QFile::exists(cliFile));
        return;
    }
    QString lines;
    for (const QString& line : pointLines) {
        lines += line + QLatin1Char('\n');
    }
    QCOMPARE(toStdout.exitCode, 0);
    QCOMPARE(toStdout.out, lines);
    QCOMPARE(toFile.exitCode, 0);
    QCOMPARE(toFile.out, QString::fromLatin1(status::kFileCreated) + cliFile + QLatin1Char('\n'));
    // Compared as bytes against the window's file, so the line ends have to match as well.
    QCOMPARE(ReadBytes(cliFile), windowFile);
}

void TestAgreement::bothUseTheConfiguration_data()
{
    QTest::addColumn<QByteArray>("programConfig");
    QTest::addColumn<QString>("typedY");
    QTest::addColumn<QString>("rotation"); // typed into the window, given as --rotate when not empty
    const auto row = [](const char* name, const char* programConfig, const char* typedY, const char* rotation = "") {
        QTest::newRow(name) << QByteArray(programConfig) << QString::fromUtf8(typedY) << QString::fromUtf8(rotation);
    };
    row("output directory", "// nothing overridden\r\n", "2000");
    // The origin of a typed North-to-South Y.
    row("no origin key", "// written before the key existed\r\n", "2000.1");
    // The rows change how a typed Y is understood, and the test compares the two copies without
    // stating the resulting Y. A fractional Y and origin make rounding part of the comparison.
    row("origin 15350", "[NORTH_TO_SOUTH_ORIGIN] = 15350\r\n", "2000.1");
    row("another origin", "[NORTH_TO_SOUTH_ORIGIN] = 10240.5\r\n", "2000.1");
    row("South-to-North", "[NORTH_TO_SOUTH_ORIGIN] = (blank)\r\n", "2000.1");
    // A turn about the new centre that the origin gives.
    row("another origin, turned", "[NORTH_TO_SOUTH_ORIGIN] = 10240.5\r\n", "2000.1", "37.5");
    row("South-to-North, turned", "[NORTH_TO_SOUTH_ORIGIN] = (blank)\r\n", "2000.1", "-90");
}

void TestAgreement::bothUseTheConfiguration()
{
    QFETCH(QByteArray, programConfig);
    QFETCH(QString, typedY);
    QFETCH(QString, rotation);
    ProgramDir program;
    // Written before the window is created and before the command line runs, so that both start
    // with this configuration. The SystemData directory must already exist in the program folder.
    QVERIFY(WriteBytes(program.Root() + QStringLiteral("/SystemData/Kestrovan.cfg"), programConfig));
    const QString templatePath = QStringLiteral(KESTROVAN_EXAMPLES_DIR "/outpost007.sqf");
    // The status texts show paths with the platform's separators, so the expected path needs them
    // too.
    const QString output = QDir::toNativeSeparators(program.Root() + QStringLiteral("/Output/"));
    {
        CKestrovanDlg dialog;
        ChooseAndPlace(dialog, templatePath, typedY, rotation);
        Press(dialog, "generateButton");
        // The new name counts on from the template's number: outpost007 becomes outpost008. The
        // command line later finds 008 taken and has to use 009.
        QCOMPARE(LastLine(dialog, "statusList"),
                 QString::fromLatin1(status::kFileCreated) + output + QStringLiteral("outpost008.sqf"));
    }

    // The copy of kestrovan-cli in the same program directory finds the same configuration and moves past
    // the window's file.
    QStringList args = {QStringLiteral("generate"),         templatePath,
                        QStringLiteral("--west-to-east"),   QStringLiteral("5000"),
                        QStringLiteral("--north-to-south"), typedY};
    if (!rotation.isEmpty()) {
        args += {QStringLiteral("--rotate"), rotation};
    }
    // Started from the program folder and without --output-dir, so that the output directory as
    // well as the origin come from what it finds there.
    const CliResult cli = RunCli(program.Cli(), args);
    QCOMPARE(cli.exitCode, 0);
    QCOMPARE(cli.out, QString::fromLatin1(status::kFileCreated) + output + QStringLiteral("outpost009.sqf\n"));
    const std::string windowCopy = ReadBytes(output + QStringLiteral("outpost008.sqf"));
    // The two files have different names but must be equal byte for byte, so a copy cannot contain
    // its own file name.
    QCOMPARE(ReadBytes(output + QStringLiteral("outpost009.sqf")), windowCopy);
    // The header mentions a rotation exactly when one was typed.
    QCOMPARE(windowCopy.find("// the rotation is") != std::string::npos, !rotation.isEmpty());
}

void TestAgreement::previewDrawsTheSameCopy_data()
{
    // Shares the configuration rows, so a row added there is tested against the preview as well.
    bothUseTheConfiguration_data();
}

void TestAgreement::previewDrawsTheSameCopy()
{
    QFETCH(QByteArray, programConfig);
    QFETCH(QString, typedY);
    QFETCH(QString, rotation);
    ProgramDir program;
    QVERIFY(WriteBytes(program.Root() + QStringLiteral("/SystemData/Kestrovan.cfg"), programConfig));
    const QString templatePath = program.MakeDir(QStringLiteral("templates")) + QStringLiteral("mixed001.sqf");
    QVERIFY(WriteBytes(templatePath, MixedTemplate()));

    // The window's preview of the copy the fields ask for.
    PreviewScene scene;
    {
        CKestrovanDlg dialog;
        ChooseAndPlace(dialog, templatePath, typedY, rotation);
        // The scene is copied out, since the pane goes away with the dialog at the end of this
        // block.
        scene = Control<PreviewPane>(dialog, "preview").Scene();
    }
    QVERIFY(scene.showCopy);

    // kestrovan-cli's picture of the same copy, from the same configuration.
    const QString picturePath = program.MakeDir(QStringLiteral("pictures")) + QStringLiteral("mixed.svg");
    QStringList args = {
        QStringLiteral("preview"),          templatePath, QStringLiteral("--west-to-east"), QStringLiteral("5000"),
        QStringLiteral("--north-to-south"), typedY,       QStringLiteral("--output"),       picturePath};
    if (!rotation.isEmpty()) {
        args += {QStringLiteral("--rotate"), rotation};
    }
    const CliResult cli = RunCli(program.Cli(), args);
    QCOMPARE(cli.exitCode, 0);
    QCOMPARE(cli.out, QString::fromLatin1(status::kFileCreated) + picturePath + QLatin1Char('\n'));
    const SvgPicture picture = ReadSvg(QByteArray::fromStdString(ReadBytes(picturePath)));
    QVERIFY2(picture.wellFormed, qPrintable(picture.error));

    // The same dots where the same fitted view puts them.
    const ViewTransform view = ViewTransform::Fit(scene.Bounds(), picture.width, picture.height, preview::kMargin);
    QString difference = CompareDots(picture.copyDots, scene.copy.dots, view);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    difference = CompareDots(picture.templateDots, scene.original.dots, view);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestAgreement::placedInThePreviewWritesWhatTheCliWrites_data()
{
    // A set of words that the test looks for one by one. The steps run in the order of the test's
    // code, whatever order the words have; "shift" only modifies "turn".
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<bool>("southToNorth");
    QTest::addColumn<QString>("anchor"); // --anchor for the command line, or empty
    QTest::newRow("copy dragged, North-to-South") << "drag" << false << "";
    QTest::newRow("copy dragged, South-to-North") << "drag" << true << "";
    QTest::newRow("arrow keys") << "keys" << false << "";
    QTest::newRow("turned by the handle") << "turn" << false << "";
    QTest::newRow("turned by the handle with Shift") << "turn shift" << true << "";
    QTest::newRow("anchor") << "anchor" << false << "1000,-250";
    QTest::newRow("anchor, dragged and turned") << "anchor drag turn" << true << "1000,-250";
    // The anchor column is empty because RESET must drop the anchor: the written file may not
    // mention one.
    QTest::newRow("anchor, then RESET") << "anchor reset" << false << "";
}

void TestAgreement::placedInThePreviewWritesWhatTheCliWrites()
{
    QFETCH(QString, gesture);
    QFETCH(bool, southToNorth);
    QFETCH(QString, anchor);
    ProgramDir program;
    const QString templatePath = program.MakeDir(QStringLiteral("templates")) + QStringLiteral("base099.sqf");
    QVERIFY(WriteBytes(templatePath, MixedTemplate()));
    CKestrovanDlg dialog;
    if (southToNorth) {
        auto& box = Control<QComboBox>(dialog, "yConventionBox");
        box.setCurrentIndex(1);
        // setCurrentIndex() does not emit activated(), which stands for a choice made by the user,
        // so the signal is sent by hand. The convention is chosen before the Y is typed.
        emit box.activated(1);
    }
    // The two values name the same spot for an origin of 15350: 15350 - 350 = 15000.
    ChooseAndPlace(dialog, templatePath, southToNorth ? QStringLiteral("15000") : QStringLiteral("350"), QString());
    dialog.show();
    // The gestures below work in pixels of the pane, so the window has to be on screen with its
    // final layout first.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto& pane = Control<PreviewPane>(dialog, "preview");
    QVERIFY(pane.Scene().showCopy);
    using testing::PixelAt;

    if (gesture.contains(QStringLiteral("anchor"))) {
        // The template's first position.
        QVERIFY(testing::ChooseFromMenu(pane, PixelAt(pane, pane.Scene().original.dots[0]),
                                        QString::fromLatin1(PreviewPane::kAnchorHere)));
    }
    if (gesture.contains(QStringLiteral("drag"))) {
        // The grab point is a little beside the centre. Both later points are relative to it, so
        // the drag passes a waypoint and ends 41 pixels left of and 17 below its start.
        const QPoint from = PixelAt(pane, pane.Scene().copy.center) + QPoint(2, 1);
        testing::Drag(pane, from, {from + QPoint(10, 10), from + QPoint(-41, 17)});
    }
    if (gesture.contains(QStringLiteral("keys"))) {
        // One key with Shift and one without, along different axes, so both coordinates change.
        QTest::keyClick(&pane, Qt::Key_Up, Qt::ShiftModifier);
        QTest::keyClick(&pane, Qt::Key_Left);
    }
    if (gesture.contains(QStringLiteral("turn"))) {
        const std::optional<ScreenPoint> handle = pane.TurnHandle();
        QVERIFY(handle.has_value());
        // Taken from the pane after any drag above, so it is the centre where the copy lies now.
        // The target 80 pixels right and 37 down lies about 25 degrees below the horizontal, away
        // from the axes.
        const ScreenPoint centre = pane.View().ToScreen(pane.Scene().copy.center);
        const QPoint from(static_cast<int>(handle->x), static_cast<int>(handle->y));
        testing::Drag(pane, from, {QPoint(static_cast<int>(centre.x + 80), static_cast<int>(centre.y + 37))},
                      gesture.contains(QStringLiteral("shift")) ? Qt::ShiftModifier : Qt::NoModifier);
        // The turn has to show up in the field, because the command line gets its rotation from
        // there.
        QVERIFY(!Control<QLineEdit>(dialog, "rotationEdit").text().isEmpty());
    }
    if (gesture.contains(QStringLiteral("reset"))) {
        Press(dialog, "resetButton");
        // The template is chosen again after the reset, but no numbers are typed; the comparison
        // uses whatever the fields hold then.
        FileChooser::SetNextAnswerForTesting(templatePath);
        Press(dialog, "chooseTemplateButton");
    }
    Press(dialog, "generateButton");
    const QString windowStatus = LastLine(dialog, "statusList");
    const QString createdText = QString::fromLatin1(status::kFileCreated);
    QVERIFY2(windowStatus.startsWith(createdText), qPrintable(windowStatus));
    const QString windowFile = windowStatus.mid(createdText.size());

    // The command line given the numbers the fields hold.
    const QString cliDir = program.MakeDir(QStringLiteral("cli-output"));
    // The command line receives the text of the fields, not the pane's scene. If the window
    // generated from a position finer than its fields show, the files would differ.
    QStringList args = {QStringLiteral("generate"),
                        templatePath,
                        QStringLiteral("--west-to-east"),
                        Control<QLineEdit>(dialog, "newXEdit").text(),
                        southToNorth ? QStringLiteral("--south-to-north") : QStringLiteral("--north-to-south"),
                        Control<QLineEdit>(dialog, "newYEdit").text(),
                        QStringLiteral("--output-dir"),
                        cliDir};
    const QString rotation = Control<QLineEdit>(dialog, "rotationEdit").text();
    if (!rotation.isEmpty()) {
        args += {QStringLiteral("--rotate"), rotation};
    }
    if (!anchor.isEmpty()) {
        args += {QStringLiteral("--anchor"), anchor};
    }
    const CliResult cli = RunCli(kCli, args);
    QCOMPARE(cli.exitCode, 0);
    const QString fileName = QFileInfo(windowFile).fileName();
    QCOMPARE(ReadBytes(cliDir + fileName), ReadBytes(windowFile));
    // The wanted line is matched with its exact spacing, four decimals and line end, so a change
    // of the header's format has to be repeated here.
    const bool anchored =
        ReadBytes(windowFile).find("// the anchor is            1000.0000 , -250.0000\r\n") != std::string::npos;
    QCOMPARE(anchored, !anchor.isEmpty());
}

void TestAgreement::lookAlikesMoveAsTheCliMovesThem_data()
{
    QTest::addColumn<QByteArray>("templateBytes");
    QTest::addColumn<QString>("rotation");  // typed into the window, given as --rotate when not empty
    QTest::addColumn<bool>("tickedLoaded"); // the check box is ticked once the template is loaded, not before

    // A table that another file places: nothing else moves.
    const QByteArray table = "// guard posts, placed by fn_placePosts\r\n"
                             "private _posts = [\r\n"
                             "    [5707.44, 7296.02, 0],\r\n"
                             "    [5712.5, 7301.25, 0], // the gate\r\n"
                             "    [5720, 7290, 0]\r\n"
                             "];\r\n"
                             "_posts\r\n";
    // The mission's own functions beside positions that move: the look-alikes lie near the base, one in a string.
    const QByteArray functions =
        "_hq = createVehicle [\"Land_Cargo_HQ_V1_F\", [6105.25, 10250.5, 0], [], 0, \"NONE\"]; _hq setDir 90;\r\n"
        "[[6100, 10245, 0], west, 4] call my_fnc_spawnGroup;\r\n"
        "_t = [6130.5, 10262, 2.5];\r\n"
        "_trg setTriggerArea [200, 200, 0, false];\r\n"
        "_v setVectorUp [0, 0, 1];\r\n"
        "_o setVariable [\"init\", \"[[6111, 10240], 15] call my_fnc_guard\"];\r\n";
    // The rows pair each template with both orders of ticking and loading, and the turned rows are
    // the ones ticked late.
    QTest::newRow("a table returned for another file") << table << QString() << false;
    QTest::newRow("a table, ticked once loaded, turned") << table << QStringLiteral("90") << true;
    QTest::newRow("the mission's own functions") << functions << QString() << false;
    QTest::newRow("the mission's own functions, turned") << functions << QStringLiteral("37.5") << true;
}

void TestAgreement::lookAlikesMoveAsTheCliMovesThem()
{
    QFETCH(QByteArray, templateBytes);
    QFETCH(QString, rotation);
    QFETCH(bool, tickedLoaded);

    ProgramDir program;
    const QString templatePath = program.MakeDir(QStringLiteral("templates")) + QStringLiteral("posts041.sqf");
    QVERIFY(WriteBytes(templatePath, templateBytes));

    CKestrovanDlg dialog;
    auto& moveBox = *qobject_cast<QCheckBox*>(FindControl(dialog, "moveLookAlikesBox"));
    if (!tickedLoaded) {
        // Ticked before loading, the option applies to the first reading. Ticked afterwards, it
        // makes the window read the template again, which is reported with kTemplateReloaded.
        moveBox.setChecked(true);
    }
    ChooseAndPlace(dialog, templatePath, QStringLiteral("2000"), rotation);
    if (tickedLoaded) {
        moveBox.setChecked(true);
    }
    Press(dialog, "generateButton");
    // The lines of the last reading, then the press's own line.
    QStringList windowLines = Lines(dialog, "statusList");
    // Keeps what follows the last reading. For [start, start, loaded, x, reloaded, y, created] the
    // index is 4 and [y, created] remains, so messages of the earlier reading are not compared. If
    // the text is missing, lastIndexOf() gives -1 and the whole list stays.
    windowLines = windowLines.mid(windowLines.lastIndexOf(QString::fromLatin1(tickedLoaded ? status::kTemplateReloaded
                                                                                           : status::kTemplateLoaded)) +
                                  1);
    const QString windowStatus = windowLines.takeLast();
    const QString createdText = QString::fromLatin1(status::kFileCreated);
    QVERIFY2(windowStatus.startsWith(createdText), qPrintable(windowStatus));
    // Exactly one line may announce look-alikes that move: none would mean that the box had no
    // effect.
    QVERIFY2(windowLines.filter(QStringLiteral("will move too.")).size() == 1, qPrintable(windowLines.join('|')));

    const QString cliDir = program.MakeDir(QStringLiteral("cli-output"));
    QStringList args = {QStringLiteral("generate"),          templatePath,
                        QStringLiteral("--west-to-east"),    QStringLiteral("5000"),
                        QStringLiteral("--north-to-south"),  QStringLiteral("2000"),
                        QStringLiteral("--output-dir"),      cliDir,
                        QStringLiteral("--move-look-alikes")};
    if (!rotation.isEmpty()) {
        args += {QStringLiteral("--rotate"), rotation};
    }
    const CliResult cli = RunCli(kCli, args);
    CompareCopies(cli, windowLines, windowStatus, cliDir);
    // CompareCopies can only return from itself when a check fails, so the test has to stop here
    // on its own.
    if (QTest::currentTestFailed()) {
        return;
    }
    const QString windowFile = windowStatus.mid(createdText.size());
    // The look-alikes did move: the copy is not the template's lines under a header.
    QVERIFY(ReadBytes(windowFile).find("[5707.44, 7296.02, 0]") == std::string::npos);
    QVERIFY(ReadBytes(windowFile).find("[6100, 10245, 0]") == std::string::npos);
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestAgreement)
#include "tst_agreement.moc"
