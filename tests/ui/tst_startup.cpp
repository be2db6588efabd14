// Start-up of the main dialog: configuration, status line, enabling, the modal run and the files it leaves.
#include <QTest>
#include <QTimer>

#include <memory>

#include "UiTestSupport.h"
#include "text/FileOps.h"
#include "text/StatusTexts.h"
#include "ui/CKestrovanApp.h"
#include "ui/ControlText.h"

using namespace kestrovan;
using namespace kestrovan::testing;

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void goodStart();
    void startErrors();
    void programDirectoryFromPath_data();
    void programDirectoryFromPath();
    void unknownProgramPathGivesEmptyDirectory();
    void nonAsciiProgramDirectoryFindsDefaults();
    void modalRunEnds_data();
    void modalRunEnds();
    void theUsersConfigurationSurvivesTheRun();
};

void TestStartup::goodStart()
{
    TestProgram program;
    CKestrovanDlg dialog;

    // The second line says which layout is in use and where output goes.
    QCOMPARE(Lines(dialog, "statusList"),
             (QStringList{QString::fromLatin1(status::kInitOk), QStringLiteral("Layout: portable; output folder: ") +
                                                                    QString::fromStdString(program.Path("Output/"))}));
    QCOMPARE(SelectedRow(dialog, "statusList"), 1);
    QCOMPARE(Enabling(dialog), kReadyState);
    QCOMPARE(dialog.Work().Layout().kind, LayoutKind::Portable);
    QVERIFY(dialog.Work().ConfigLoaded());
    QCOMPARE(dialog.Work().ProgramDirectory(), program.Dir());
    QCOMPARE(dialog.Work().SystemDirectory(), program.Path("SystemData/"));
    QCOMPARE(dialog.Work().OutputDirectory(), program.Path("Output/"));
    QCOMPARE(dialog.Work().OutputFileNumber(), 0);
    QVERIFY(Lines(dialog, "pointsList").isEmpty());
}

void TestStartup::startErrors()
{
    // Each broken configuration's lines are WorkspaceTest's (AFailedStartSaysWhatAndWhyForEachBrokenConfiguration);
    // here the window shows them and stays usable for point lines.
    TestProgram program(QStringLiteral("program"), std::nullopt);
    CKestrovanDlg dialog;

    // The error, then the line that says what and why.
    QCOMPARE(Lines(dialog, "statusList"),
             (QStringList{QString::fromLatin1(status::kConfigReadFail),
                          QString::fromStdString(program.Path("SystemData/Kestrovan.defaults") + ": no such file")}));
    QCOMPARE(SelectedRow(dialog, "statusList"), 1);
    QCOMPARE(Enabling(dialog), kFailedState);
    // The point-line controls stay usable whatever happened.
    for (const char* name : {"originXEdit", "originYEdit", "distanceEdit", "angleEdit", "pointCountEdit",
                             "makePointsButton", "dumpToFileButton", "pointsList", "closeButton"}) {
        QVERIFY2(FindControl(dialog, name)->isEnabled(), name);
    }
}

void TestStartup::programDirectoryFromPath_data()
{
    QTest::addColumn<QString>("programPath");
    QTest::addColumn<QString>("directory");

    const QString sep = QDir::separator();
    QTest::newRow("nested") << QStringLiteral("opt%1tools%1kestrovan").arg(sep).prepend(sep)
                            << QStringLiteral("opt%1tools%1").arg(sep).prepend(sep);
    QTest::newRow("root") << sep + QStringLiteral("kestrovan") << sep;
    QTest::newRow("no separator") << QStringLiteral("kestrovan") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestStartup::programDirectoryFromPath()
{
    QFETCH(QString, programPath);
    QFETCH(QString, directory);
    QCOMPARE(DirectoryPart(programPath.toStdString()), directory.toStdString());
}

void TestStartup::unknownProgramPathGivesEmptyDirectory()
{
    // With no program path the defaults are looked for below the current directory, which holds none here.
    QTemporaryDir emptyDirectory;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(emptyDirectory.path()));
    ProgramLocation::SetExecutablePathForTesting(std::string());
    {
        CKestrovanDlg dialog;
        QVERIFY(dialog.Work().ProgramDirectory().empty());
        QCOMPARE(dialog.Work().DefaultsFilePath(),
                 std::string("SystemData") + QDir::separator().toLatin1() + "Kestrovan.defaults");
        QCOMPARE(Lines(dialog, "statusList"), (QStringList{QString::fromLatin1(status::kConfigReadFail),
                                                           QString::fromStdString(dialog.Work().DefaultsFilePath()) +
                                                               QStringLiteral(": no such file")}));
    }
    ProgramLocation::SetExecutablePathForTesting(std::nullopt);
    QVERIFY(QDir::setCurrent(previous));
}

void TestStartup::nonAsciiProgramDirectoryFindsDefaults()
{
    const QString folder = QStringLiteral("Kestrovan \u00e9 \u0141 \u20ac");
    TestProgram program(folder);
    CKestrovanDlg dialog;

    QCOMPARE(Lines(dialog, "statusList"), StartLines(dialog));
    QCOMPARE(dialog.Work().ProgramDirectory(), program.Dir());
    QVERIFY(QString::fromStdString(dialog.Work().ProgramDirectory()).contains(folder));
    QVERIFY(QDir(QString::fromStdString(dialog.Work().OutputDirectory())).exists());
}

void TestStartup::modalRunEnds_data()
{
    QTest::addColumn<QString>("focus"); // the object name of the control with the focus
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expectedResult");

    // Enter in a field presses that field's command instead (tst_fieldentry); elsewhere it presses CLOSE.
    QTest::newRow("Enter in the status list") << "statusList" << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("Enter in the points list") << "pointsList" << int(Qt::Key_Return) << int(QDialog::Accepted);
    // Enter in the template path loads the typed path, and never closes the window (tst_fieldentry).
    QTest::newRow("Escape in an edit") << "originXEdit" << int(Qt::Key_Escape) << int(QDialog::Rejected);
    QTest::newRow("Escape in the status list") << "statusList" << int(Qt::Key_Escape) << int(QDialog::Rejected);
    QTest::newRow("CLOSE pressed") << "closeButton" << 0 << int(QDialog::Accepted);
}

void TestStartup::modalRunEnds()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, expectedResult);

    TestProgram program;
    CKestrovanDlg dialog;
    QVERIFY(Control<QPushButton>(dialog, "closeButton").isDefault());
    Type(dialog, "originXEdit", QStringLiteral("12"));

    bool keyDelivered = false;
    QTimer::singleShot(0, &dialog, [&] {
        QWidget* target = &Control<QWidget>(dialog, qPrintable(focus));
        target->setFocus();
        if (key == 0) {
            QTest::mouseClick(target, Qt::LeftButton);
        } else {
            QTest::keyClick(target, Qt::Key(key));
        }
        keyDelivered = true;
    });
    // A safety net only: a run that does not end is a failure, not a hang.
    QTimer::singleShot(20000, &dialog, [&] { dialog.done(-1); });

    QCOMPARE(dialog.exec(), expectedResult);
    QVERIFY(keyDelivered);
    QCOMPARE(Lines(dialog, "statusList"), StartLines(dialog));
}

void TestStartup::theUsersConfigurationSurvivesTheRun()
{
    // A pinned default, a comment and notes after the end: the user's, to be kept byte for byte.
    const std::string programConfig = "// pin it\r\n[OUTPUT_PATH] = Output\r\n[POINTS_FILE] = mypoints.txt\r\n[END]\r\n"
                                      "notes\r\n";
    const std::string editedWhileOpen = "// pin it, edited\n[OUTPUT_PATH] = Output\n[POINTS_FILE] = other.txt\n";
    TestProgram program(QStringLiteral("program"), std::string(kDefaultsText), programConfig);

    // The application's own run: the dialog is closed from inside its modal loop, after the user edited the file.
    bool closed = false;
    std::string configWhileOpen;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CKestrovanDlg*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->Work().Config()->GetValue("POINTS_FILE"), std::string("mypoints.txt"));
        configWhileOpen = program.Read("SystemData/Kestrovan.cfg");
        QVERIFY(program.Write("SystemData/Kestrovan.cfg", editedWhileOpen));
        Type(*dialog, "originXEdit", QStringLiteral("12"));
        QTest::keyClick(FindControl(*dialog, "originYEdit"), Qt::Key_Escape);
        closed = true;
    });
    // A safety net only: a run that does not end is a failure, not a hang.
    QTimer::singleShot(20000, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog->done(-1);
        }
    });

    auto* app = qobject_cast<CKestrovanApp*>(QCoreApplication::instance());
    QVERIFY(app != nullptr);
    QCOMPARE(app->InitInstance(), 0);
    QVERIFY(closed);
    QCOMPARE(configWhileOpen, programConfig);
    // The edit made while the window was open is what stays; the window's state went into a file of its own.
    QCOMPARE(program.Read("SystemData/Kestrovan.cfg"), editedWhileOpen);
    QCOMPARE(program.Read("SystemData/Kestrovan.defaults"), std::string(kDefaultsText));
    const std::string state = program.Read("SystemData/kestrovan-state.ini");
    QVERIFY2(state.find("OriginX=12") != std::string::npos, state.c_str());
}

int main(int argc, char** argv)
{
    // The program's own application object, so that its modal run is tested as it is shipped.
    CKestrovanApp app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
