// Point lines through the window: Make Points into list 1011, and Dump to File.
#include <QTest>

#include "UiTestSupport.h"
#include "text/StatusTexts.h"
#include "ui/ControlText.h"

using namespace kestrovan;
using namespace kestrovan::testing;

namespace {

// Raw text of the five input fields. They stay text because many rows hold input that no number
// type could carry, such as "1d2", " 12 " or an empty string. Rows are filled by position: origin
// X, origin Y, distance, angle, count, so a new member in the middle would shift every row.
struct PointTexts
{
    QString originX;
    QString originY;
    QString distance;
    // Degrees clockwise from north, so X grows with the sine and Y with the cosine: distance 10 at
    // 30 gives 5.0000 , 8.6603.
    QString angle;
    QString count;
};

// True tells only that the typing ended in a button press, not that the points were accepted: the
// refusal tests expect true as well. Whether a line was made must be read from the points list and
// the status list.
[[nodiscard]] bool MakePoints(CKestrovanDlg& dialog, const PointTexts& fields)
{
    Type(dialog, "originXEdit", fields.originX);
    Type(dialog, "originYEdit", fields.originY);
    Type(dialog, "distanceEdit", fields.distance);
    Type(dialog, "angleEdit", fields.angle);
    Type(dialog, "pointCountEdit", fields.count);
    return Press(dialog, "makePointsButton");
}

// Expected lines for origin 0 , 0, distance 10 and angle 0 only. The count starts at 1 because the
// first point lies one distance away from the origin, not on it: NorthLines(3) gives Y 10, 20 and
// 30.
QStringList NorthLines(int count)
{
    QStringList lines;
    for (int k = 1; k <= count; ++k) {
        lines.append(QStringLiteral("0.0000 , %1.0000").arg(10 * k));
    }
    return lines;
}

const PointTexts kThreeNorth = {"0", "0", "10", "0", "3"};
const QStringList kThreeNorthLines = NorthLines(3);

} // namespace

// Needed so that QTest::addColumn and QFETCH can carry the struct. The macro specialises a Qt
// template and so has to stand at global scope, after the struct is complete and outside the
// unnamed namespace.
Q_DECLARE_METATYPE(PointTexts)

class TestPointLine : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: runs_data() is called first, then runs() once for each row it
    // made. Renaming one without the other breaks the pair.
    void runs_data();
    void runs();
    void refusals_data();
    void refusals();
    void refusalAfterAGoodRunKeepsItsLines();
    void worksWhenInitializationFailed();
    void dumpToFile();
    void dumpAfterARefusal();
    void dumpOfAnEmptyList();
    void dumpFailures_data();
    void dumpFailures();
};

// Each expected point is the origin plus k steps of distance * sin(angle) in X and distance *
// cos(angle) in Y. The lines are compared as text, so the number of decimals and the sign of a
// zero count too.
void TestPointLine::runs_data()
{
    QTest::addColumn<PointTexts>("fields");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("north") << kThreeNorth << kThreeNorthLines;
    QTest::newRow("30 degrees") << PointTexts{"0", "0", "10", "30", "2"}
                                << QStringList{"5.0000 , 8.6603", "10.0000 , 17.3205"};
    // The Y here is a zero with a minus sign or a tiny negative value, which four decimals print
    // as -0.0000. The sign is part of the expected text and must not be tidied away.
    QTest::newRow("east, -0 Y") << PointTexts{"0", "0", "10", "90", "2"}
                                << QStringList{"10.0000 , -0.0000", "20.0000 , -0.0000"};
    QTest::newRow("south, -0 X") << PointTexts{"0", "0", "10", "180", "1"} << QStringList{"-0.0000 , -10.0000"};
    QTest::newRow("negative bearing") << PointTexts{"0", "0", "10", "-45", "1"} << QStringList{"-7.0711 , 7.0711"};
    QTest::newRow("from an origin") << PointTexts{"100", "200", "10", "45", "2"}
                                    << QStringList{"107.0711 , 207.0711", "114.1421 , 214.1421"};
    // One step is 2.5 * 0.7071 = 1.7678, added to X and taken from Y: -5.5 + 1.7678 = -3.7322 and
    // 3.25 - 1.7678 = 1.4822.
    QTest::newRow("fractions") << PointTexts{"-5.5", "3.25", "2.5", "135", "2"}
                               << QStringList{"-3.7322 , 1.4822", "-1.9645 , -0.2855"};
    // The limit of 180 is for the angle alone; a distance of 200 passes: 200 * 0.5 = 100 and 200 *
    // 0.8660 = 173.2051.
    QTest::newRow("distance above 180") << PointTexts{"0", "0", "200", "30", "1"} << QStringList{"100.0000 , 173.2051"};
    // Near 15350 single-precision numbers lie 1/1024 apart, and the expected Y values are 102, 204
    // and 306 such parts above 15350. That is what comes of adding 0.1 to the previous rounded
    // point. Working out 2 * 0.1 from the origin would give 205 parts, printed as 15350.2002, so a
    // change of method shows up here.
    QTest::newRow("single precision") << PointTexts{"15350", "15350", "0.1", "0", "3"}
                                      << QStringList{"15350.0000 , 15350.0996", "15350.0000 , 15350.1992",
                                                     "15350.0000 , 15350.2988"};
    // Accepted inputs at the edges of the checks, and number fields read by the atof and atoi rules.
    QTest::newRow("distance 1.0000001e-8")
        << PointTexts{"0", "0", "1.0000001e-8", "0", "1"} << QStringList{"0.0000 , 0.0000"};
    // In single precision 180.000001 is the same number as 180, whose neighbours are about
    // 0.000015 away, so it passes and gives the south point. The text 180.0001 is a different
    // number and is refused in refusals_data().
    QTest::newRow("angle 180.000001") << PointTexts{"0", "0", "10", "180.000001", "1"}
                                      << QStringList{"-0.0000 , -10.0000"};
    // The letter d introduces an exponent just as e does, so this is 100.
    QTest::newRow("distance 1d2") << PointTexts{"0", "0", "1d2", "0", "1"} << QStringList{"0.0000 , 100.0000"};
    QTest::newRow("count with blanks") << PointTexts{"0", "0", "10", "0", " 12 "} << NorthLines(12);
}

void TestPointLine::runs()
{
    QFETCH(PointTexts, fields);
    QFETCH(QStringList, lines);
    TestProgram program;
    CKestrovanDlg dialog;
    // Plants an old line first, so that the comparison below also proves that a run replaces the
    // list instead of adding to it.
    ShowListLines(Control<QListView>(dialog, "pointsList"), {"from an earlier run"});

    QVERIFY(MakePoints(dialog, fields));
    QCOMPARE(Lines(dialog, "pointsList"), lines);
    // The last point is the selected one; rows count from 0, hence the size less one.
    QCOMPARE(SelectedRow(dialog, "pointsList"), lines.size() - 1);
    // A good run reports nothing: the status list still holds just its start lines.
    QCOMPARE(Lines(dialog, "statusList"), StartLines(dialog));
}

// Some rows break two rules at once and so fix the order of the checks: distance comes before
// angle, and angle before count. Reordering the checks changes which text the user sees and fails
// those rows.
void TestPointLine::refusals_data()
{
    QTest::addColumn<PointTexts>("fields");
    QTest::addColumn<QString>("refusal");

    const QString negative = status::kNegativeDistance;
    const QString tooSmall = status::kDistanceTooSmall;
    const QString angle = status::kAngleTooLarge;
    const QString tooFew = status::kTooFewPoints;
    QTest::newRow("negative distance before a bad angle") << PointTexts{"0", "0", "-1", "270", "3"} << negative;
    QTest::newRow("small distance before a bad angle") << PointTexts{"0", "0", "0", "270", "0"} << tooSmall;
    // Minus zero is not less than zero, so it is refused as too small, not as negative.
    QTest::newRow("distance -0") << PointTexts{"0", "0", "-0", "0", "3"} << tooSmall;
    // The limit itself is refused, while 1.0000001e-8 in runs_data() is accepted.
    QTest::newRow("distance 1e-8") << PointTexts{"0", "0", "1e-8", "0", "3"} << tooSmall;
    // A field must hold exactly one number: an empty one is not 0, and "12abc" is not 12.
    QTest::newRow("distance empty") << PointTexts{"0", "0", "", "0", "3"}
                                    << QStringLiteral("Error: Distance is empty.");
    QTest::newRow("origin typo") << PointTexts{"6o00", "0", "10", "0", "3"}
                                 << QStringLiteral("Error: Origin X is not a number: \"6o00\".");
    QTest::newRow("angle with text after it")
        << PointTexts{"0", "0", "10", "12abc", "3"}
        << QStringLiteral("Error: Angle from N, CW, deg is not a number: \"12abc\".");
    QTest::newRow("count 2.9") << PointTexts{"0", "0", "10", "0", "2.9"}
                               << QStringLiteral("Error: Number of Points is not a whole number: \"2.9\".");
    QTest::newRow("angle 180.0001") << PointTexts{"0", "0", "10", "180.0001", "3"} << angle;
    QTest::newRow("angle 270 before a bad count") << PointTexts{"0", "0", "10", "270", "0"} << angle;
    QTest::newRow("count 0") << PointTexts{"0", "0", "10", "0", "0"} << tooFew;
    QTest::newRow("count negative") << PointTexts{"0", "0", "10", "0", "-3"} << tooFew;
    QTest::newRow("count empty") << PointTexts{"0", "0", "10", "0", ""}
                                 << QStringLiteral("Error: Number of Points is empty.");
    QTest::newRow("count 100001") << PointTexts{"0", "0", "10", "0", "100001"}
                                  << QString::fromLatin1(status::kTooManyPoints);
    // This is a well-formed number, but beyond the largest single-precision value of about 3.4e38,
    // so the refusal speaks of the range and not of the text.
    QTest::newRow("origin 1e39") << PointTexts{"1e39", "0", "10", "0", "3"}
                                 << QString::fromLatin1(status::kCoordinatesOutOfRange);
}

void TestPointLine::refusals()
{
    QFETCH(PointTexts, fields);
    QFETCH(QString, refusal);
    TestProgram program;
    CKestrovanDlg dialog;
    ShowListLines(Control<QListView>(dialog, "pointsList"), {"from an earlier run"});

    // The refusal is a report like any other; the points list is left as it was.
    QVERIFY(MakePoints(dialog, fields));
    QCOMPARE(Lines(dialog, "statusList"), StartLines(dialog) << refusal);
    // The two start lines take rows 0 and 1, so row 2 is the refusal that was just added.
    QCOMPARE(SelectedRow(dialog, "statusList"), 2);
    QCOMPARE(Lines(dialog, "pointsList"), QStringList{QStringLiteral("from an earlier run")});
}

// Two refusals in a row after a good run, one for the count and one for the angle: each adds its
// own status line, and neither touches the three points or their selection.
void TestPointLine::refusalAfterAGoodRunKeepsItsLines()
{
    TestProgram program;
    CKestrovanDlg dialog;
    QVERIFY(MakePoints(dialog, kThreeNorth));
    QVERIFY(MakePoints(dialog, {"0", "0", "10", "0", "0"}));
    QVERIFY(MakePoints(dialog, {"0", "0", "10", "200", "3"}));
    QCOMPARE(Lines(dialog, "pointsList"), kThreeNorthLines);
    QCOMPARE(SelectedRow(dialog, "pointsList"), 2);
    QCOMPARE(Lines(dialog, "statusList"), StartLines(dialog) << status::kTooFewPoints << status::kAngleTooLarge);

    // The next good run shows only its own points.
    QVERIFY(MakePoints(dialog, {"0", "0", "10", "180", "1"}));
    QCOMPARE(Lines(dialog, "pointsList"), QStringList{"-0.0000 , -10.0000"});
    QCOMPARE(SelectedRow(dialog, "pointsList"), 0);
}

void TestPointLine::worksWhenInitializationFailed()
{
    // Passing nullopt starts the program without a configuration. Making points needs none, so it
    // must still work.
    TestProgram program(QStringLiteral("program"), std::nullopt);
    CKestrovanDlg dialog;
    QCOMPARE(Lines(dialog, "statusList").constFirst(), QString::fromLatin1(status::kConfigReadFail));

    QVERIFY(MakePoints(dialog, kThreeNorth));
    QCOMPARE(Lines(dialog, "pointsList"), kThreeNorthLines);
    // Without configuration there is no points file name: the dump says that it could not write.
    QVERIFY(Press(dialog, "dumpToFileButton"));
    // The list holds two lines after the failed start, and the good run adds none, so the dump's
    // failure is at index 2, followed by its reason.
    QVERIFY(Lines(dialog, "statusList").at(2).startsWith(QString::fromLatin1(status::kCannotCreateFile)));
    QCOMPARE(Lines(dialog, "statusList").constLast(), QStringLiteral("[POINTS_FILE] is not set in the configuration"));
}

void TestPointLine::dumpToFile()
{
    TestProgram program;
    CKestrovanDlg dialog;
    QVERIFY(MakePoints(dialog, kThreeNorth));

    QVERIFY(Press(dialog, "dumpToFileButton"));
    const std::string content = program.Read("Output/points.txt");
    QCOMPARE(content, std::string("0.0000 , 10.0000\r\n0.0000 , 20.0000\r\n0.0000 , 30.0000\r\n"));
    // Each line has 16 characters plus CR and LF, and three times 18 is 54.
    QCOMPARE(content.size(), std::size_t(54));
    QCOMPARE(Lines(dialog, "statusList"), StartLines(dialog)
                                              << QString::fromLatin1(status::kFileCreated) +
                                                     QString::fromStdString(program.Path("Output/points.txt")));
    QCOMPARE(SelectedRow(dialog, "statusList"), 2);
    // The list is what gets written; it stays as it was.
    QCOMPARE(Lines(dialog, "pointsList"), kThreeNorthLines);
}

void TestPointLine::dumpAfterARefusal()
{
    TestProgram program;
    CKestrovanDlg dialog;
    QVERIFY(MakePoints(dialog, kThreeNorth));
    QVERIFY(MakePoints(dialog, {"0", "0", "10", "0", "0"}));

    // Only point lines: the refusal went to the status list, not into the file.
    QVERIFY(Press(dialog, "dumpToFileButton"));
    QCOMPARE(program.Read("Output/points.txt"),
             std::string("0.0000 , 10.0000\r\n0.0000 , 20.0000\r\n0.0000 , 30.0000\r\n"));
    QCOMPARE(Lines(dialog, "statusList"), StartLines(dialog)
                                              << status::kTooFewPoints
                                              << QString::fromLatin1(status::kFileCreated) +
                                                     QString::fromStdString(program.Path("Output/points.txt")));

    // A refusal before any point: the file is written empty.
    CKestrovanDlg fresh;
    // The second window shares the program folder, where the first dump left three lines. Empty
    // content afterwards therefore proves that a dump replaces the file and does not append.
    QVERIFY(MakePoints(fresh, {"0", "0", "-1", "0", "3"}));
    QVERIFY(Press(fresh, "dumpToFileButton"));
    QCOMPARE(program.Read("Output/points.txt"), std::string());
}

void TestPointLine::dumpOfAnEmptyList()
{
    TestProgram program;
    // An older dump is put in place, so that an empty list has something to wipe out.
    QVERIFY(program.Write("Output/points.txt", "an earlier dump\r\n"));
    CKestrovanDlg dialog;

    QVERIFY(Press(dialog, "dumpToFileButton"));
    // Existence is checked apart from the content, so the test does not lean on what Read() gives
    // for a missing file.
    QVERIFY(program.Exists("Output/points.txt"));
    QCOMPARE(program.Read("Output/points.txt"), std::string());
    QCOMPARE(Lines(dialog, "statusList").constLast(),
             QString::fromLatin1(status::kFileCreated) + QString::fromStdString(program.Path("Output/points.txt")));
}

void TestPointLine::dumpFailures_data()
{
    // Configuration text for the program, then the path named by the failure, relative to the
    // program folder.
    QTest::addColumn<QString>("defaults");
    QTest::addColumn<QString>("failedPath");

    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("reason");

    // A regular file where a folder should be: no user, root included, can make the folder.
    const QString folder = QString::fromLatin1(status::kCannotCreateFolder);
    // The line after names what is in the way: a path below the program folder, or a configuration key.
    QTest::newRow("output folder below a file")
        << QString::fromStdString(DefaultsWith("= Output", "= blocker/out")) << QStringLiteral("blocker/out") << folder
        << QStringLiteral("blocker: is a file, not a folder");
    QTest::newRow("points file below a file")
        << QString::fromStdString(DefaultsWith("= points.txt", "= blocker/points.txt"))
        << QStringLiteral("Output/blocker") << folder << QStringLiteral("Output/blocker: is a file, not a folder");
    // Without a file name the path that fails is the bare output folder, so it ends in a slash.
    QTest::newRow("no points file name") << QString::fromStdString(DefaultsWith("[POINTS_FILE] = points.txt\r\n", ""))
                                         << QStringLiteral("Output/") << QString::fromLatin1(status::kCannotCreateFile)
                                         << QStringLiteral("[POINTS_FILE] is not set in the configuration");
}

void TestPointLine::dumpFailures()
{
    QFETCH(QString, defaults);
    QFETCH(QString, failedPath);
    QFETCH(QString, failure);
    QFETCH(QString, reason);
    TestProgram program(QStringLiteral("program"), defaults.toStdString());
    // Both obstacles are written in each row, before the window opens, though a row trips over one
    // of them at most.
    QVERIFY(program.Write("blocker", "x"));
    QVERIFY(program.Write("Output/blocker", "x"));
    CKestrovanDlg dialog;
    QCOMPARE(Lines(dialog, "statusList"), StartLines(dialog));
    QVERIFY(MakePoints(dialog, kThreeNorth));

    QVERIFY(Press(dialog, "dumpToFileButton"));
    const std::string path = program.Path(failedPath.toStdString());
    QCOMPARE(Lines(dialog, "statusList").at(2), failure + QString::fromStdString(path));
    // A reason that starts with a bracket names a configuration key and is compared as it stands.
    // Others start with a relative path, and since Path() puts the program folder in front, the
    // whole sentence can be passed through it.
    const QString reasonPath =
        reason.startsWith(QLatin1Char('[')) ? reason : QString::fromStdString(program.Path(reason.toStdString()));
    QCOMPARE(Lines(dialog, "statusList").constLast(), reasonPath);
    // A failure adds two lines, the failed path and the reason, at rows 2 and 3; the last is
    // selected.
    QCOMPARE(SelectedRow(dialog, "statusList"), 3);
    // A failed dump leaves no trace: the obstacle keeps its content, and the output folder holds
    // nothing but its own blocker.
    QCOMPARE(program.Read("blocker"), std::string("x"));
    QCOMPARE(QDir(QString::fromStdString(program.Path("Output"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{QStringLiteral("blocker")});
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestPointLine)
#include "tst_pointline.moc"
