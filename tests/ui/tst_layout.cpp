// Where the window's files go: relative and rooted output paths, folders made with the first file, and the
// installed layout with the user's own configuration and data folders.
#include <QDirIterator>
#include <QFileInfo>
#include <QTest>

#include <map>

#include "UiTestSupport.h"
#include "core/OutpostTemplate.h"
#include "text/StatusTexts.h"
#include "ui/FileChooser.h"

using namespace kestrovan;
using namespace kestrovan::testing;

namespace {

// The macro must expand to a string literal, as it is joined to the file name at compile time. The
// copy made from this template takes the next number, outpost008.sqf, which Created expects.
const std::string kExampleTemplate = KESTROVAN_EXAMPLES_DIR "/outpost007.sqf";

std::string Native(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdString();
}

// Chooses the example, generates it at 5000, 2000 and makes and dumps three points; the two status lines.
QStringList GenerateAndDump(CKestrovanDlg& dialog)
{
    // The answer is set before the press, so that the chooser finds it when the button asks for a
    // file.
    FileChooser::SetNextAnswerForTesting(QString::fromStdString(kExampleTemplate));
    if (!Press(dialog, "chooseTemplateButton")) {
        return {};
    }
    // With origin 0 , 0, distance 10, angle 0 and three points, the dump holds Y values 10, 20 and
    // 30 at X 0; outputPaths checks these bytes.
    Type(dialog, "newXEdit", QStringLiteral("5000"));
    Type(dialog, "newYEdit", QStringLiteral("2000"));
    Type(dialog, "originXEdit", QStringLiteral("0"));
    Type(dialog, "originYEdit", QStringLiteral("0"));
    Type(dialog, "distanceEdit", QStringLiteral("10"));
    Type(dialog, "angleEdit", QStringLiteral("0"));
    Type(dialog, "pointCountEdit", QStringLiteral("3"));
    // The presses run from left to right and stop at the first that fails. The empty list then
    // returned can't equal the two lines of Created, so the caller's comparison fails.
    if (!Press(dialog, "generateButton") || !Press(dialog, "makePointsButton") || !Press(dialog, "dumpToFileButton")) {
        return {};
    }
    return Lines(dialog, "statusList").mid(Lines(dialog, "statusList").size() - 2);
}

// The folder must end with a separator, since the file names are appended directly. The copy comes
// first and the points file second, the order in which GenerateAndDump presses the buttons.
QStringList Created(const std::string& folder, const std::string& pointsName = "points.txt")
{
    return {QString::fromLatin1(status::kFileCreated) + QString::fromStdString(folder + "outpost008.sqf"),
            QString::fromLatin1(status::kFileCreated) + QString::fromStdString(folder + pointsName)};
}

// Every file below the folder with its size, so that a change anywhere shows.
QStringList Listing(const QString& root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // A folder gets -1, which tells it apart from an empty file with size 0.
        entries.append(info.filePath() + QLatin1Char(' ') + QString::number(info.isFile() ? info.size() : -1));
    }
    // The iterator promises no order, so two listings can be compared only once sorted.
    entries.sort();
    return entries;
}

/** Sets environment variables for one test and puts the old values back afterwards. */
class Environment
{
public:
    // QCOMPARE and QVERIFY leave the test function early on failure; restoring in the destructor
    // covers that path too.
    ~Environment()
    {
        for (const auto& [name, value] : m_saved) {
            if (value.isNull()) {
                qunsetenv(name.constData());
            } else {
                qputenv(name.constData(), value);
            }
        }
    }
    // A null value unsets the variable.
    void Set(const QByteArray& name, const QString& value)
    {
        // Only the first Set of a name saves its value. A second one would otherwise store the
        // test's own value as the old one.
        if (m_saved.count(name) == 0) {
            m_saved[name] = qEnvironmentVariableIsSet(name.constData()) ? qgetenv(name.constData()) : QByteArray();
        }
        if (value.isNull()) {
            qunsetenv(name.constData());
        } else {
            qputenv(name.constData(), QFile::encodeName(value));
        }
    }

private:
    // Old values by variable name; a null value means that the variable was not set before.
    std::map<QByteArray, QByteArray> m_saved;
};

} // namespace

// Each test slot runs once for every row of its _data slot and builds its own temporary folders,
// so no row depends on files left by another.
class TestLayout : public QObject
{
    Q_OBJECT

private slots:
    void outputPaths_data();
    void outputPaths();
    void installed_data();
    void installed();
};

void TestLayout::outputPaths_data()
{
    QTest::addColumn<QString>("outputPath");
    QTest::addColumn<bool>("rooted");

    QTest::newRow("relative, there") << QStringLiteral("Output") << false;
    QTest::newRow("relative, missing") << QStringLiteral("Later/Maps") << false;
    // A rooted path is taken as it stands, never glued onto the program folder (".../program//tmp/.../out/").
    QTest::newRow("rooted, missing") << QStringLiteral("elsewhere/out") << true;
}

void TestLayout::outputPaths()
{
    QFETCH(QString, outputPath);
    QFETCH(bool, rooted);
    QTemporaryDir elsewhere;
    // The rooted row lies in a second temporary folder, outside the program's own, and its
    // elsewhere/out does not exist yet.
    const std::string configured = rooted ? Native(QDir(elsewhere.path()).filePath(outputPath)) : Native(outputPath);
    TestProgram program(QStringLiteral("program"), DefaultsWith("= Output", "= " + configured));
    // The trailing separator is part of the expected value: "Later/Maps" becomes the program
    // folder followed by Later/Maps/.
    const std::string folder = (rooted ? configured : program.Path(outputPath.toStdString())) + Native("/");

    CKestrovanDlg dialog;
    QCOMPARE(dialog.Work().OutputDirectory(), folder);
    QCOMPARE(Lines(dialog, "statusList").constLast(),
             QStringLiteral("Layout: portable; output folder: ") + QString::fromStdString(folder));
    // Start-up makes nothing: the folder comes with the first file.
    QCOMPARE(QDir(QString::fromStdString(folder)).exists(), outputPath == QStringLiteral("Output"));

    QCOMPARE(GenerateAndDump(dialog), Created(folder));
    QCOMPARE(ReadBytes(folder + "outpost008.sqf"), std::string(kOutpostCopy));
    QCOMPARE(ReadBytes(folder + "points.txt"),
             std::string("0.0000 , 10.0000\r\n0.0000 , 20.0000\r\n0.0000 , 30.0000\r\n"));
    if (rooted) {
        // The default folder must stay empty, which shows that nothing was written there as well
        // as to the rooted path.
        QVERIFY(QDir(QString::fromStdString(program.Path("Output"))).isEmpty());
    }
}

void TestLayout::installed_data()
{
    QTest::addColumn<bool>("xdg");
    QTest::newRow("home") << false;
    QTest::newRow("XDG_CONFIG_HOME and XDG_DATA_HOME set") << true;
}

void TestLayout::installed()
{
#ifdef _WIN32
    QSKIP("the installed layout of the Linux packages; Windows takes AppData and Documents (the core's layout table)");
#endif
    QFETCH(bool, xdg);
    QTemporaryDir root;
    const QDir dir(root.path());
    // Only the folders are made. No executable is put in prefix/bin; the program is merely told
    // that it runs from there.
    QVERIFY(dir.mkpath(QStringLiteral("prefix/bin")) && dir.mkpath(QStringLiteral("prefix/share/kestrovan")));
    QVERIFY(dir.mkpath(QStringLiteral("home")));
    QVERIFY(WriteBytes(dir.filePath(QStringLiteral("prefix/share/kestrovan/Kestrovan.defaults")), kDefaultsText));
    ProgramLocation::SetExecutablePathForTesting(Native(dir.filePath(QStringLiteral("prefix/bin/kestrovan"))));
    // Taken after the defaults file is written and before a dialog exists, so a later difference
    // comes from the program.
    const QStringList prefixBefore = Listing(dir.filePath(QStringLiteral("prefix")));

    Environment environment;
    environment.Set("HOME", dir.filePath(QStringLiteral("home")));
    // In the home row both variables are unset, not just left alone, or values from the session
    // running the test would redirect the folders.
    environment.Set("XDG_CONFIG_HOME", xdg ? dir.filePath(QStringLiteral("config")) : QString());
    environment.Set("XDG_DATA_HOME", xdg ? dir.filePath(QStringLiteral("data")) : QString());
    const QString configFolder =
        dir.filePath(xdg ? QStringLiteral("config/kestrovan") : QStringLiteral("home/.config/kestrovan"));
    const std::string dataFolder =
        Native(dir.filePath(xdg ? QStringLiteral("data/kestrovan/") : QStringLiteral("home/.local/share/kestrovan/")));
    // The user names another points file in their own configuration file.
    QVERIFY(QDir().mkpath(configFolder));
    const QString userConfig = configFolder + QStringLiteral("/Kestrovan.cfg");
    // The file sets a single key. The output folder still comes from the installed defaults, hence
    // Output/ together with mine.txt below.
    QVERIFY(WriteBytes(userConfig, "// mine\r\n[POINTS_FILE] = mine.txt\r\n"));

    {
        // The inner scope destroys the dialog before the executable path is reset and the files
        // left behind are examined.
        CKestrovanDlg dialog;
        QCOMPARE(dialog.Work().Layout().kind, LayoutKind::Installed);
        QCOMPARE(dialog.Work().DefaultsFilePath(),
                 Native(dir.filePath(QStringLiteral("prefix/share/kestrovan/Kestrovan.defaults"))));
        // The whole list is compared, so an extra start-up line, such as a complaint about the
        // user's file, fails the test.
        QCOMPARE(Lines(dialog, "statusList"),
                 (QStringList{QString::fromLatin1(status::kInitOk),
                              QStringLiteral("Layout: installed; output folder: ") +
                                  QString::fromStdString(dataFolder + Native("Output/"))}));
        QCOMPARE(Enabling(dialog), kReadyState);
        QCOMPARE(GenerateAndDump(dialog), Created(dataFolder + Native("Output/"), "mine.txt"));
        QVERIFY(Press(dialog, "closeButton"));
    }
    // The override is static and would outlive this row, so it is cleared here.
    ProgramLocation::SetExecutablePathForTesting(std::nullopt);

    // The window's state lands beside the user's configuration file, which stays as the user wrote it; the prefix
    // is left exactly as it was.
    QCOMPARE(ReadBytes(userConfig), std::string("// mine\r\n[POINTS_FILE] = mine.txt\r\n"));
    QVERIFY(QFileInfo(configFolder + QStringLiteral("/kestrovan-state.ini")).isFile());
    QCOMPARE(Listing(dir.filePath(QStringLiteral("prefix"))), prefixBefore);
    if (xdg) {
        // The filter names Hidden because folders such as .config and .local would go unnoticed
        // without it. The home row skips this check, as its files belong there.
        QVERIFY(
            QDir(dir.filePath(QStringLiteral("home"))).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
