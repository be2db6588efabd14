// Base duplication through the window: Choose Template, Generate, RESET and the enabling they leave.
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QUrl>

#include <chrono>
#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "UiTestSupport.h"
#include "core/OutpostTemplate.h"
#include "template/CoordinateText.h"
#include "text/StatusTexts.h"
#include "ui/CKestrovanApp.h"
#include "ui/FileChooser.h"
#include "ui/PreviewPane.h"
#include "ui/StaysDialog.h"

using namespace kestrovan;
using namespace kestrovan::testing;

namespace {

// A drop target that is the window itself rather than one of its controls.
const QString kOnTheWindow = QStringLiteral("the window");

const std::string kExampleTemplate = KESTROVAN_EXAMPLES_DIR "/outpost007.sqf";

// The copy of the example for the new centre 5000, 2000.
const std::string kExampleCopy = kestrovan::testing::kOutpostCopy;

// Loads a template through the real button. The chooser's answer has to be set before the press,
// because the press asks for it at once. An empty path plays the user cancelling the chooser. The
// result is false when the button is disabled, as it is while a template is loaded, so a test that
// wants another template presses RESET first.
[[nodiscard]] bool ChooseTemplate(CKestrovanDlg& dialog, const std::string& path)
{
    FileChooser::SetNextAnswerForTesting(QString::fromStdString(path));
    return Press(dialog, "chooseTemplateButton");
}

// Y is typed text in whatever convention the window has, so with the default origin 2000 means
// script Y 15350 - 2000 = 13350. True says only that the button could be pressed; whether a file
// was written has to be read from the status list or the disk.
[[nodiscard]] bool GenerateAt(CKestrovanDlg& dialog, const QString& x, const QString& y)
{
    Type(dialog, "newXEdit", x);
    Type(dialog, "newYEdit", y);
    return Press(dialog, "generateButton");
}

// constLast needs a list that is not empty. The lines a dialog writes when it starts see to that.
QString LastStatus(const CKestrovanDlg& dialog)
{
    return Lines(dialog, "statusList").constLast();
}

QString Created(const std::string& path)
{
    return QString::fromLatin1(status::kFileCreated) + QString::fromStdString(path);
}

// Writes the template anew, with a modification time the file system cannot have given the last write.
void Rewrite(const TestProgram& program, const std::string& name, const std::string& bytes)
{
    namespace fs = std::filesystem;
    const fs::path path = fs::u8path(program.Path(name));
    const auto before = fs::last_write_time(path);
    QVERIFY(program.Write(name, bytes));
    // Two seconds past the earlier time keeps the stamps apart even where a file system stores
    // them coarsely and both writes fall within one tick.
    fs::last_write_time(path, before + std::chrono::seconds(2));
}

// Drags the files onto the widget and drops them there, as a file manager does; whether the drop was taken.
bool DropFiles(QWidget& target, const QStringList& paths)
{
    // The events hold only a pointer to the data. It may live on the stack because sendEvent
    // returns after the handling is done, which postEvent would not.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths) {
        urls.append(QUrl::fromLocalFile(path));
    }
    data.setUrls(urls);
    const QPoint at = target.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &enter);
    // As in a real drag, a target that refuses the enter event gets no drop, so a refusal at
    // either stage gives false.
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &drop);
    return drop.isAccepted();
}

} // namespace

// Each test sets up its TestProgram before its first dialog, because that object points the
// program at the folder the dialog takes as its home, and the reverse order of destruction keeps
// the folder until the dialog is gone. A slot whose name ends in _data runs ahead of the slot it
// is named after and supplies the rows that one fetches. What a test expects in the status list is
// counted from the two start lines, rows 0 and 1.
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
    void unreadableTemplate();
    void nonAsciiTemplatePath();
    void editedTemplateIsReloaded();
    void failedReloadKeepsTheTemplate();
    void templateChangedOnDiskIsReloadedByItself();
    void originKey_data();
    void originKey();
    void centreIsShownAndCopiedInPlace_data();
    void centreIsShownAndCopiedInPlace();
    void filledFieldsAreKept();
    void prefilledCentreFollowsTheNextTemplate();
    void conventionSwitchKeepsThePlace();
    void statusLinesAreMarked();
    void fileDialogOpensInTheLastFolder();
    void droppedFile_data();
    void droppedFile();
    void loadReportsWhatWasFound_data();
    void loadReportsWhatWasFound();
    void rotationTurnsTheCopyAndReportsWhatStays();
    void copyStyleAndCopiesAtPoints();
    void staysAreListedWithTheirLines();
    void templateOnTheCommandLine();
    void templateOnTheCommandLineAfterAFailedStart();
    void templateThatIsAFifoIsRefusedAtOnce();
};

void TestBaseCopy::outpostCopy()
{
    TestProgram program;
    CKestrovanDlg dialog;

    QVERIFY(ChooseTemplate(dialog, kExampleTemplate));
    QCOMPARE(Lines(dialog, "statusList"), StartLines(dialog)
                                              << status::kTemplateLoaded
                                              << QStringLiteral("Positions: 2, center: 1200.0000 , 3400.0000"));
    // Rows 0 and 1 are the start lines, row 2 says the template is loaded and row 3 gives the
    // positions: the newest line is the selected one.
    QCOMPARE(SelectedRow(dialog, "statusList"), 3);
    // With the platform's separators, as the status lines show paths.
    QCOMPARE(Control<QLineEdit>(dialog, "templatePathEdit").text(),
             QDir::toNativeSeparators(QString::fromStdString(kExampleTemplate)));
    // Four records are kept, though only two of them hold positions.
    QCOMPARE(dialog.Work().Template().size(), std::size_t(4));
    QCOMPARE(dialog.Work().CenterX(), 1200.0f);
    QCOMPARE(dialog.Work().CenterY(), 3400.0f);

    QVERIFY(GenerateAt(dialog, QStringLiteral("5000"), QStringLiteral("2000")));
    // The template's own number is 007, so the first copy takes 008.
    QCOMPARE(program.Read("Output/outpost008.sqf"), kExampleCopy);
    QCOMPARE(LastStatus(dialog), Created(program.Path("Output/outpost008.sqf")));
    QCOMPARE(SelectedRow(dialog, "statusList"), 4);

    // Nothing is typed again: the fields keep their values, so the second press gives the same
    // bytes under the next number.
    QVERIFY(Press(dialog, "generateButton"));
    QCOMPARE(program.Read("Output/outpost009.sqf"), kExampleCopy);
    QCOMPARE(LastStatus(dialog), Created(program.Path("Output/outpost009.sqf")));
    QCOMPARE(SelectedRow(dialog, "statusList"), 5);
    // Read again after the second Generate to show that the first copy was left as it was.
    QCOMPARE(program.Read("Output/outpost008.sqf"), kExampleCopy);
}

void TestBaseCopy::enablingAndNumberingAcrossCommands()
{
    TestProgram program;
    // Its number is far above the example's, so that numbering restarted from this template could
    // be told from numbering that goes on.
    QVERIFY(program.Write("camp020.sqf", "_v setPos [10, 20, 0];\n"));
    CKestrovanDlg dialog;
    QCOMPARE(Enabling(dialog), kReadyState);

    QVERIFY(ChooseTemplate(dialog, kExampleTemplate));
    QCOMPARE(Enabling(dialog), kLoadedState);
    QVERIFY(GenerateAt(dialog, QStringLiteral("5000"), QStringLiteral("2000")));
    QCOMPARE(Enabling(dialog), kLoadedState);
    QVERIFY(Press(dialog, "generateButton"));
    QCOMPARE(Enabling(dialog), kLoadedState);
    // Making points and dumping them belong to the other half of the window; neither may change
    // the state of the template controls.
    QVERIFY(Press(dialog, "makePointsButton"));
    QCOMPARE(Enabling(dialog), kLoadedState);
    QVERIFY(Press(dialog, "dumpToFileButton"));
    QCOMPARE(Enabling(dialog), kLoadedState);

    // Counted before RESET, which is expected to work silently and add no line.
    const qsizetype statusCount = Lines(dialog, "statusList").size();
    QVERIFY(Press(dialog, "resetButton"));
    QCOMPARE(Enabling(dialog), kReadyState);
    QCOMPARE(Lines(dialog, "statusList").size(), statusCount);
    QVERIFY(Control<QLineEdit>(dialog, "templatePathEdit").text().isEmpty());
    // RESET clears the template and its path but leaves the typed centre, ready for the next
    // template.
    QCOMPARE(Control<QLineEdit>(dialog, "newXEdit").text(), QStringLiteral("5000"));
    QCOMPARE(Control<QLineEdit>(dialog, "newYEdit").text(), QStringLiteral("2000"));
    QVERIFY(dialog.Work().Template().empty());
    QCOMPARE(dialog.Work().CenterX(), 0.0f);
    QCOMPARE(dialog.Work().CenterY(), 0.0f);

    // A cancelled chooser must leave the window as ready as before, and so must making points
    // while no template is loaded.
    QVERIFY(ChooseTemplate(dialog, std::string()));
    QCOMPARE(Enabling(dialog), kReadyState);
    QVERIFY(Press(dialog, "makePointsButton"));
    QCOMPARE(Enabling(dialog), kReadyState);

    // The numbering goes on from the last file, whatever the next template is called.
    QVERIFY(ChooseTemplate(dialog, program.Path("camp020.sqf")));
    QCOMPARE(Enabling(dialog), kLoadedState);
    QVERIFY(Press(dialog, "generateButton"));
    // The example's two copies took 008 and 009, and the points and the dump made in between took
    // no number, so this copy is 010. Its name comes from the new template; camp021 would mean
    // that the count had started over from camp020.
    QCOMPARE(LastStatus(dialog), Created(program.Path("Output/camp010.sqf")));
    QVERIFY(program.Exists("Output/camp010.sqf"));
    QVERIFY(!program.Exists("Output/camp021.sqf"));
}

void TestBaseCopy::existingFileIsNeverOverwritten()
{
    TestProgram program;
    // Takes the name that the first copy of outpost007 would get.
    QVERIFY(program.Write("Output/outpost008.sqf", "keep me\r\n"));
    CKestrovanDlg dialog;
    QVERIFY(ChooseTemplate(dialog, kExampleTemplate));

    QVERIFY(GenerateAt(dialog, QStringLiteral("5000"), QStringLiteral("2000")));
    QCOMPARE(program.Read("Output/outpost008.sqf"), std::string("keep me\r\n"));
    // The copy steps on to the first free number instead of failing, and the program's count
    // follows to 9, so a later copy would not try 008 again.
    QCOMPARE(program.Read("Output/outpost009.sqf"), kExampleCopy);
    QCOMPARE(LastStatus(dialog), Created(program.Path("Output/outpost009.sqf")));
    QCOMPARE(dialog.Work().OutputFileNumber(), 9);
}

void TestBaseCopy::failedWriteIsReported()
{
    // A regular file where the output folder should be: no user, root included, can make the folder.
    TestProgram program(QStringLiteral("program"), DefaultsWith("= Output", "= blocker/out"));
    QVERIFY(program.Write("blocker", "x"));
    CKestrovanDlg dialog;
    // The start is still a good one: the output folder is not made until something is written, so
    // the obstacle shows only at Generate.
    QCOMPARE(Lines(dialog, "statusList"), StartLines(dialog));
    QVERIFY(ChooseTemplate(dialog, kExampleTemplate));

    QVERIFY(GenerateAt(dialog, QStringLiteral("5000"), QStringLiteral("2000")));
    // Rows 0 to 3 are the start and load lines. The failed write adds two: the folder that could
    // not be made, then the reason, which names the file in the way and not the folder below it.
    QCOMPARE(Lines(dialog, "statusList").mid(4),
             (QStringList{
                 QString::fromLatin1(status::kCannotCreateFolder) + QString::fromStdString(program.Path("blocker/out")),
                 QString::fromStdString(program.Path("blocker")) + QStringLiteral(": is a file, not a folder")}));
    QCOMPARE(SelectedRow(dialog, "statusList"), 5);
    QCOMPARE(program.Read("blocker"), std::string("x"));
    // The template stays loaded after the failure, so Generate can be tried again once the
    // obstacle is gone.
    QCOMPARE(Enabling(dialog), kLoadedState);
}

void TestBaseCopy::centreOutOfRangeIsRefused()
{
    TestProgram program;
    CKestrovanDlg dialog;
    QVERIFY(ChooseTemplate(dialog, kExampleTemplate));

    // Single precision ends near 3.4e38, so 1e39 reads as a number but cannot be held as a
    // coordinate. That makes it a different case from text that is no number.
    QVERIFY(GenerateAt(dialog, QStringLiteral("1e39"), QStringLiteral("2000")));
    QCOMPARE(Lines(dialog, "statusList").mid(4),
             (QStringList{QString::fromLatin1(status::kCenterOutOfRange),
                          QStringLiteral("the new centre 1e39 , 2000 would put positions beyond what a script position "
                                         "can hold")}));
    // A folder that does not exist counts as empty here too, so the check holds whether or not the
    // folder was made.
    QVERIFY(QDir(QString::fromStdString(program.Path("Output"))).isEmpty());
    QCOMPARE(Enabling(dialog), kLoadedState);
}

void TestBaseCopy::cancelledChooser()
{
    TestProgram program;
    CKestrovanDlg dialog;
    // Text put in the path field without loading anything; cancelling must clear it, since no
    // template stands behind it.
    Type(dialog, "templatePathEdit", QStringLiteral("typed by hand"));

    QVERIFY(ChooseTemplate(dialog, std::string()));
    QCOMPARE(Lines(dialog, "statusList"), StartLines(dialog) << status::kNoFileSelected);
    // Only one line follows the two start lines, so it is row 2.
    QCOMPARE(SelectedRow(dialog, "statusList"), 2);
    QVERIFY(Control<QLineEdit>(dialog, "templatePathEdit").text().isEmpty());
    QVERIFY(dialog.Work().TemplateFilePath().empty());
    QCOMPARE(Enabling(dialog), kReadyState);
}

void TestBaseCopy::unreadableTemplate()
{
    // The reason for each kind of file that cannot be read is WorkspaceTest's (EveryErrorIsFollowedByItsReason).
    TestProgram program;
    CKestrovanDlg dialog;

    QVERIFY(ChooseTemplate(dialog, program.Path("gone007.sqf")));
    QCOMPARE(Lines(dialog, "statusList"), StartLines(dialog) << status::kCannotReadTemplate
                                                             << QString::fromStdString(program.Path("gone007.sqf")) +
                                                                    QStringLiteral(": no such file"));
    // The reason in row 3 is selected, not the error in row 2, because it is the last line
    // written.
    QCOMPARE(SelectedRow(dialog, "statusList"), 3);
    QCOMPARE(Enabling(dialog), kReadyState);
    QVERIFY(dialog.Work().Template().empty());
    QVERIFY(Control<QLineEdit>(dialog, "templatePathEdit").text().isEmpty());

    // Still ready: another file can be chosen at once.
    QVERIFY(ChooseTemplate(dialog, kExampleTemplate));
    // The failed try took rows 2 and 3 of the list, so the lines of this load begin at row 4.
    QCOMPARE(Lines(dialog, "statusList").mid(4),
             (QStringList{status::kTemplateLoaded, QStringLiteral("Positions: 2, center: 1200.0000 , 3400.0000")}));
    QCOMPARE(Enabling(dialog), kLoadedState);
}

void TestBaseCopy::nonAsciiTemplatePath()
{
    TestProgram program(QStringLiteral("Programm \u00e9"));
    // The euro sign is outside Latin-1 and the Polish letter is outside Windows-1252, so a path
    // squeezed through either encoding would not come back the same. The program's own folder has
    // an accent too, which puts the configuration and the output under the same test.
    const QString folder = QStringLiteral("Vorlagen \u00e9 \u0141 \u20ac");
    QVERIFY(QDir().mkpath(QString::fromStdString(program.Path(folder.toStdString()))));
    const std::string templatePath = program.Path(folder.toStdString() + "/outpost007.sqf");
    QVERIFY(program.Write(folder.toStdString() + "/outpost007.sqf", ReadBytes(kExampleTemplate)));
    CKestrovanDlg dialog;

    QVERIFY(ChooseTemplate(dialog, templatePath));
    QCOMPARE(Lines(dialog, "statusList")[2], QString::fromLatin1(status::kTemplateLoaded));
    QCOMPARE(Control<QLineEdit>(dialog, "templatePathEdit").text(), QString::fromStdString(templatePath));
    QVERIFY(Control<QLineEdit>(dialog, "templatePathEdit").text().contains(folder));

    QVERIFY(GenerateAt(dialog, QStringLiteral("5000"), QStringLiteral("2000")));
    QCOMPARE(LastStatus(dialog), Created(program.Path("Output/outpost008.sqf")));
    // Same content as the copy made from the plain path: the folder names have no effect on what
    // is written.
    QCOMPARE(program.Read("Output/outpost008.sqf"), kExampleCopy);
}

void TestBaseCopy::editedTemplateIsReloaded()
{
    TestProgram program;
    QVERIFY(program.Write("camp007.sqf", "_v setPos [100, 200, 0];\r\n"));
    CKestrovanDlg dialog;
    QVERIFY(ChooseTemplate(dialog, program.Path("camp007.sqf")));
    // With one position the centre is that position, so it lands exactly on the new centre. Typed
    // Y 15350 is the origin itself and gives script Y 0, hence 1000 , 0.
    QVERIFY(GenerateAt(dialog, QStringLiteral("1000"), QStringLiteral("15350")));
    QVERIFY(program.Read("Output/camp008.sqf").find("_v setPos [ 1000.0000 , 0.0000, 0];") != std::string::npos);

    // Edited with the same size: the modification time tells, and the copy is of the file as it is on disk.
    Rewrite(program, "camp007.sqf", "_v setPos [100, 200, 0];\r\n_w setPos [300, 200, 0];\r\n");
    const qsizetype before = Lines(dialog, "statusList").size();
    // No new choice is made: Generate itself notices the change, reloads and copies in one press,
    // so the list gains the reload line, the positions line and the created line, in that order.
    QVERIFY(Press(dialog, "generateButton"));
    const QStringList status = Lines(dialog, "statusList");
    QCOMPARE(status.mid(before),
             (QStringList{status::kTemplateReloaded, QStringLiteral("Positions: 2, center: 200.0000 , 200.0000"),
                          Created(program.Path("Output/camp009.sqf"))}));
    QCOMPARE(dialog.Work().CenterX(), 200.0f);
    // The new centre is 200 , 200, so the offset is now 800 , -200: 100 , 200 goes to 900 , 0 and
    // 300 , 200 to 1100 , 0. The old centre of 100 would have given 1000 and 1200.
    const std::string copy = program.Read("Output/camp009.sqf");
    QVERIFY2(copy.find("_v setPos [ 900.0000 , 0.0000, 0];\r\n_w setPos [ 1100.0000 , 0.0000, 0];") !=
                 std::string::npos,
             copy.c_str());

    // Unchanged since: no reload.
    QVERIFY(Press(dialog, "generateButton"));
    QCOMPARE(LastStatus(dialog), Created(program.Path("Output/camp010.sqf")));
    // Exactly one more line, the created one; a needless reload would have added its own two.
    QCOMPARE(Lines(dialog, "statusList").size(), status.size() + 1);
}

void TestBaseCopy::failedReloadKeepsTheTemplate()
{
    TestProgram program;
    QVERIFY(program.Write("camp007.sqf", "_v setPos [100, 200, 0];\r\n"));
    CKestrovanDlg dialog;
    QVERIFY(ChooseTemplate(dialog, program.Path("camp007.sqf")));
    const QString path = QString::fromStdString(program.Path("camp007.sqf"));

    // Gone, then caught empty half way through a save: neither reads, and nothing is written either time.
    QVERIFY(QFile::remove(path));
    QVERIFY(GenerateAt(dialog, QStringLiteral("1000"), QStringLiteral("15350")));
    // Rows 0 to 3 are from the first load. Each failed try adds an error and its reason, so the
    // first pair begins at row 4 and the second at row 6.
    QCOMPARE(Lines(dialog, "statusList").mid(4),
             (QStringList{status::kCannotReadTemplate, path + QStringLiteral(": no such file")}));
    QVERIFY(program.Write("camp007.sqf", ""));
    QVERIFY(Press(dialog, "generateButton"));
    QCOMPARE(Lines(dialog, "statusList").mid(6),
             (QStringList{status::kCannotReadTemplate, path + QStringLiteral(": is empty")}));
    // A reload that fails must also stop the copy; otherwise Generate would write one from records
    // that no longer match the disk.
    QVERIFY(QDir(QString::fromStdString(program.Path("Output"))).isEmpty());

    // The template loaded before stays, in the window and in the preview.
    QCOMPARE(Enabling(dialog), kLoadedState);
    QCOMPARE(Control<QLineEdit>(dialog, "templatePathEdit").text(), path);
    QCOMPARE(dialog.Work().CenterX(), 100.0f);
    QVERIFY(dialog.Work().Template().Readable());
    // The preview still shows the single position of the first load.
    QCOMPARE(Control<PreviewPane>(dialog, "preview").Scene().original.dots.size(), std::size_t{1});

    // Saved whole at last, it is read and copied.
    QVERIFY(program.Write("camp007.sqf", "_v setPos [100, 200, 0];\r\n_w setPos [300, 200, 0];\r\n"));
    QVERIFY(Press(dialog, "generateButton"));
    // The two failed tries used up no number: the first file written is still 008.
    QCOMPARE(LastStatus(dialog), Created(program.Path("Output/camp008.sqf")));
    QCOMPARE(dialog.Work().CenterX(), 200.0f);
}

void TestBaseCopy::templateChangedOnDiskIsReloadedByItself()
{
    TestProgram program;
    QVERIFY(program.Write("camp007.sqf", "_v setPos [100, 200, 0];\r\n"));
    CKestrovanDlg dialog;
    QVERIFY(ChooseTemplate(dialog, program.Path("camp007.sqf")));
    const PreviewPane& preview = Control<PreviewPane>(dialog, "preview");
    qsizetype before = Lines(dialog, "statusList").size();

    // An editor writes the file in place: the window reads it after the pause, with the usual lines, and the
    // preview shows it.
    QVERIFY(program.Write("camp007.sqf", "_v setPos [100, 200, 0];\r\n_w setPos [300, 200, 0];\r\n"));
    // QTRY_COMPARE keeps the event loop running until the lines match or its time is up. A plain
    // compare would fail, because the notice of the change and the pause before the reload both
    // need the loop.
    QTRY_COMPARE(Lines(dialog, "statusList").mid(before),
                 (QStringList{status::kTemplateReloaded, QStringLiteral("Positions: 2, center: 200.0000 , 200.0000")}));
    QCOMPARE(preview.Scene().original.dots.size(), std::size_t{2});

    // Another saves a new file over it, with a broken moment in between: the template read last stays, the
    // error is told once, and the whole file is read when it comes.
    before = Lines(dialog, "statusList").size();
    const QString path = QString::fromStdString(program.Path("camp007.sqf"));
    QVERIFY(QFile::remove(path));
    // One error with its reason is expected, and nothing after it, although the file stays
    // missing.
    QTRY_COMPARE(Lines(dialog, "statusList").mid(before),
                 (QStringList{status::kCannotReadTemplate, path + QStringLiteral(": no such file")}));
    QCOMPARE(preview.Scene().original.dots.size(), std::size_t{2});
    QVERIFY(program.Write("camp007.sqf.new", "_w setPos [300, 200, 0];\r\n"));
    // The renamed file holds only the position at 300 , 200, so a centre of 300 below proves that
    // the new file was read and not the earlier pair, whose centre is 200.
    QVERIFY(QFile::rename(path + QStringLiteral(".new"), path));
    // A missing file raises no change of its own here; Generate finds the new one, and the watch holds again.
    QVERIFY(GenerateAt(dialog, QStringLiteral("1000"), QStringLiteral("15350")));
    QCOMPARE(LastStatus(dialog), Created(program.Path("Output/camp008.sqf")));
    QCOMPARE(dialog.Work().CenterX(), 300.0f);
    // Counted after Generate, so that the lines compared below can only come from the watch.
    before = Lines(dialog, "statusList").size();
    QVERIFY(program.Write("camp007.sqf", "_v setPos [500, 200, 0];\r\n_w setPos [700, 200, 0];\r\n"));
    // The wait is on the centre, (500 + 700) / 2 = 600, because no button is pressed here: only
    // the watch can bring the new value in.
    QTRY_COMPARE(dialog.Work().CenterX(), 600.0f);
    QCOMPARE(Lines(dialog, "statusList").mid(before),
             (QStringList{status::kTemplateReloaded, QStringLiteral("Positions: 2, center: 600.0000 , 200.0000")}));

    // After RESET the file is not watched.
    QVERIFY(Press(dialog, "resetButton"));
    before = Lines(dialog, "statusList").size();
    QVERIFY(program.Write("camp007.sqf", "_v setPos [1, 2, 0];\r\n"));
    // Nothing is expected to happen, so there is nothing to wait for. Twice the pause is long
    // enough that a reload still pending would have added its lines by then.
    QTest::qWait(2 * CKestrovanDlg::kReloadPauseMs);
    QCOMPARE(Lines(dialog, "statusList").size(), before);
}

void TestBaseCopy::originKey_data()
{
    QTest::addColumn<QString>("originLine"); // in the defaults
    QTest::addColumn<QString>("typedY");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("toolTipStart");
    QTest::addColumn<QString>("newCenterLine"); // of the copy's header

    // Typed Y is 2000 in each row, so the rows differ only by their origin. The texts go through
    // fromUtf8 because a tooltip holds a true minus sign, U+2212, which is not ASCII.
    const auto row = [](const char* name, const char* originLine, const char* label, const char* toolTipStart,
                        const char* newCenterLine) {
        QTest::newRow(name) << QString::fromUtf8(originLine) << QStringLiteral("2000") << QString::fromUtf8(label)
                            << QString::fromUtf8(toolTipStart) << QString::fromUtf8(newCenterLine);
    };
    // The shipped origin, given or left out, is WorkspaceTest's (WithoutAnOriginKeyTypedYCountsFromTheShippedOrigin);
    // here the window takes an origin of the configuration's, and none.
    row("another map", "[NORTH_TO_SOUTH_ORIGIN] = 10240\r\n", "North-to-South Y", "Script Y = 10240 \u2212 typed value",
        "5000.0000 , 8240.0000");
    row("empty: South-to-North", "[NORTH_TO_SOUTH_ORIGIN] = (blank)\r\n", "South-to-North Y", "Script Y = typed value",
        "5000.0000 , 2000.0000");
}

void TestBaseCopy::originKey()
{
    QFETCH(QString, originLine);
    QFETCH(QString, typedY);
    QFETCH(QString, label);
    QFETCH(QString, toolTipStart);
    QFETCH(QString, newCenterLine);

    TestProgram program(QStringLiteral("program"), DefaultsWithLine(originLine.toStdString()));
    CKestrovanDlg dialog;
    // An origin from the configuration, or none at all, is no fault: the window starts with its
    // two usual lines.
    QCOMPARE(Lines(dialog, "statusList"), StartLines(dialog));
    // The Y field's label is the convention's drop-down; without an origin it offers South-to-North only.
    const auto& box = Control<QComboBox>(dialog, "yConventionBox");
    QCOMPARE(box.currentText(), label);
    // South-to-North needs no origin and is there in both rows; North-to-South is offered only
    // when there is one to count from.
    QCOMPARE(box.count(), label == QStringLiteral("South-to-North Y") ? 1 : 2);
    QVERIFY2(FindControl(dialog, "newYEdit")->toolTip().startsWith(toolTipStart),
             qPrintable(FindControl(dialog, "newYEdit")->toolTip()));

    QVERIFY(ChooseTemplate(dialog, kExampleTemplate));
    QVERIFY(GenerateAt(dialog, QStringLiteral("5000"), typedY));
    const std::string copy = program.Read("Output/outpost008.sqf");
    // The tooltip promises a formula; the header of the written copy shows that Generate uses the
    // same one.
    QVERIFY2(copy.find("// the new base center is   " + newCenterLine.toStdString() + "\r\n") != std::string::npos,
             copy.c_str());
}

void TestBaseCopy::centreIsShownAndCopiedInPlace_data()
{
    QTest::addColumn<QString>("originLine");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");

    // A centre with fractions, whose Y counted from the north needs more precision than single precision has.
    const auto row = [](const char* name, const char* originLine, const char* x, const char* y) {
        QTest::newRow(name) << QString::fromUtf8(originLine) << QString::fromUtf8(x) << QString::fromUtf8(y);
    };
    // The Y positions 3390.2 and 3410.0468 have their middle at about 3400.1234, which single
    // precision holds as a value shown as 3400.1235; 15350 - 3400.1235 = 11949.8765. Near 11950
    // single precision steps by about 0.001, so four decimals are right only if the subtraction is
    // done in a wider type.
    row("15350", "", "6120.123", "11949.8765");
    // The same centre counted from another origin: 10240.5 - 3400.1235 = 6840.3765.
    row("another map", "[NORTH_TO_SOUTH_ORIGIN] = 10240.5\r\n", "6120.123", "6840.3765");
    row("South-to-North", "[NORTH_TO_SOUTH_ORIGIN] = (blank)\r\n", "6120.123", "3400.1235");
}

void TestBaseCopy::centreIsShownAndCopiedInPlace()
{
    QFETCH(QString, originLine);
    QFETCH(QString, x);
    QFETCH(QString, y);

    TestProgram program(QStringLiteral("program"), DefaultsWithLine(originLine.toStdString()));
    const std::string templateText = "// odd centre\r\n"
                                     "_a = createVehicle [\"Land_Cargo\", [6100.1, 3390.2, 0], [], 0, \"NONE\"]; "
                                     "_a setDir 45;\r\n"
                                     "_b setPos [6140.146, 3410.0468, 1.5];\r\n";
    QVERIFY(program.Write("odd001.sqf", templateText));
    CKestrovanDlg dialog;

    QVERIFY(ChooseTemplate(dialog, program.Path("odd001.sqf")));
    QCOMPARE(Control<QLineEdit>(dialog, "newXEdit").text(), x);
    QCOMPARE(Control<QLineEdit>(dialog, "newYEdit").text(), y);

    // Nothing is typed before Generate, so the text shown in the fields is what gets read back. It
    // must lead to the very centre it was made from, or the offset below would not be zero.
    QVERIFY(Press(dialog, "generateButton"));
    const std::string copy = program.Read("Output/odd002.sqf");
    QVERIFY2(copy.find("// the calculated offset is 0.0000 , 0.0000\r\n") != std::string::npos, copy.c_str());
    // Every position as the template has it, not moved by the smallest step.
    const std::string a = "[ " + FormatCoordinatePair(6100.1f, 3390.2f) + ", 0]";
    const std::string b = "_b setPos [ " + FormatCoordinatePair(6140.146f, 3410.0468f) + ", 1.5];";
    QVERIFY2(copy.find(a) != std::string::npos, copy.c_str());
    QVERIFY2(copy.find(b) != std::string::npos, copy.c_str());
}

void TestBaseCopy::filledFieldsAreKept()
{
    TestProgram program;
    CKestrovanDlg dialog;
    // Filled before the template is chosen, and only X, so that one load meets both a filled and
    // an empty field.
    Type(dialog, "newXEdit", QStringLiteral("5000"));
    QVERIFY(ChooseTemplate(dialog, kExampleTemplate));
    QCOMPARE(Control<QLineEdit>(dialog, "newXEdit").text(), QStringLiteral("5000"));
    // Y was empty and takes the template's centre in the window's convention: 15350 - 3400 =
    // 11950.
    QCOMPARE(Control<QLineEdit>(dialog, "newYEdit").text(), QStringLiteral("11950"));
}

void TestBaseCopy::prefilledCentreFollowsTheNextTemplate()
{
    // A second template 13.7 km from the first.
    TestProgram program;
    QVERIFY(program.Write("far001.sqf", "_v setPos [14000, 9000, 0];\r\n_w setPos [14200, 9400, 0];\r\n"));
    {
        // The inner scope ends this dialog before the next one is built, as leaving and restarting
        // the program would.
        CKestrovanDlg dialog;
        QVERIFY(ChooseTemplate(dialog, kExampleTemplate));
        QCOMPARE(Control<QLineEdit>(dialog, "newXEdit").text(), QStringLiteral("1200"));
        QVERIFY(Press(dialog, "resetButton"));
        QVERIFY(ChooseTemplate(dialog, program.Path("far001.sqf")));
        // Filled in from the first template, so replaced. That Generate then copies in place is WorkspaceTest's
        // (PrefilledCentreFollowsTheNextTemplate) and centreIsShownAndCopiedInPlace's.
        QCOMPARE(Control<QLineEdit>(dialog, "newXEdit").text(), QStringLiteral("14100"));
        // The centre of the far template is 14100 , 9200, and 15350 - 9200 = 6150.
        QCOMPARE(Control<QLineEdit>(dialog, "newYEdit").text(), QStringLiteral("6150"));

        // A value the user typed stays across templates.
        Control<QLineEdit>(dialog, "newXEdit").setFocus();
        // Real key presses add to the text in the field, where Type would replace it: the 5 goes
        // in after 14100 and makes 141005. From then on the value is the user's, although most of
        // its digits were filled in.
        QTest::keyClicks(&Control<QLineEdit>(dialog, "newXEdit"), QStringLiteral("5"));
        QVERIFY(Press(dialog, "resetButton"));
        QVERIFY(ChooseTemplate(dialog, kExampleTemplate));
        QCOMPARE(Control<QLineEdit>(dialog, "newXEdit").text(), QStringLiteral("141005"));
        // Y was not touched by hand, so it goes on following the template. The two fields are
        // judged separately.
        QCOMPARE(Control<QLineEdit>(dialog, "newYEdit").text(), QStringLiteral("11950"));
        QVERIFY(Press(dialog, "closeButton"));
    }
    // A filled-in value is not remembered, so a restart cannot bring it back as if typed; the typed one is.
    CKestrovanDlg restarted;
    QCOMPARE(Control<QLineEdit>(restarted, "newXEdit").text(), QStringLiteral("141005"));
    // Y held a filled-in 11950 when the window was closed, so it comes back empty; the next load
    // can then fill it.
    QCOMPARE(Control<QLineEdit>(restarted, "newYEdit").text(), QString());
    QVERIFY(ChooseTemplate(restarted, program.Path("far001.sqf")));
    QCOMPARE(Control<QLineEdit>(restarted, "newXEdit").text(), QStringLiteral("141005"));
    QCOMPARE(Control<QLineEdit>(restarted, "newYEdit").text(), QStringLiteral("6150"));
}

void TestBaseCopy::conventionSwitchKeepsThePlace()
{
    TestProgram program;
    {
        CKestrovanDlg dialog;
        auto& box = Control<QComboBox>(dialog, "yConventionBox");
        auto& y = Control<QLineEdit>(dialog, "newYEdit");
        QVERIFY(ChooseTemplate(dialog, kExampleTemplate));
        Type(dialog, "newXEdit", QStringLiteral("5000"));
        Type(dialog, "newYEdit", QStringLiteral("2000"));
        const PreviewPane& preview = Control<PreviewPane>(dialog, "preview");
        // A copy of the dots, not a reference, because the scene behind the preview may change
        // when the convention is switched.
        const std::vector<MapPoint> copyBefore = preview.Scene().copy.dots;

        // A position pasted from the game is the script's Y: switched, the field names the same place.
        box.setCurrentIndex(1);
        // setCurrentIndex alone does not send activated, which Qt keeps for a choice made by the
        // user, so the test sends it itself.
        emit box.activated(1);
        // The same place seen the other way: 15350 - 2000 = 13350.
        QCOMPARE(y.text(), QStringLiteral("13350"));
        QVERIFY2(y.toolTip().startsWith(QStringLiteral("Script Y = typed value")), qPrintable(y.toolTip()));
        QVERIFY(preview.Scene().showCopy);
        QCOMPARE(preview.Scene().copy.dots.size(), copyBefore.size());
        // Compared exactly, without a tolerance: switching may not shift a dot by even the
        // smallest step.
        for (std::size_t i = 0; i < copyBefore.size(); ++i) {
            QCOMPARE(preview.Scene().copy.dots[i].x, copyBefore[i].x);
            QCOMPARE(preview.Scene().copy.dots[i].y, copyBefore[i].y);
        }
        QVERIFY(Press(dialog, "generateButton"));
        // The expected copy was made for typed Y 2000 counted from the north; 13350 counted from
        // the south must give the same bytes.
        QCOMPARE(program.Read("Output/outpost008.sqf"), kExampleCopy);
        // How each value is switched, a value that is no number too, is WorkspaceTest's
        // (ConventionSwitchKeepsThePlaceAndIsRemembered).
        QVERIFY(Press(dialog, "closeButton"));
    }
    // Remembered in the configuration, so that the remembered value keeps its place after a restart.
    QVERIFY(program.Read("SystemData/Kestrovan.cfg").find("[Y_CONVENTION] = south-to-north\r\n") != std::string::npos);
    CKestrovanDlg restarted;
    QCOMPARE(Control<QComboBox>(restarted, "yConventionBox").currentText(), QStringLiteral("South-to-North Y"));
    // Value and convention have to come back together. Read as North-to-South, 13350 would mean
    // script Y 2000, a place more than eleven kilometres away.
    QCOMPARE(Control<QLineEdit>(restarted, "newYEdit").text(), QStringLiteral("13350"));
}

void TestBaseCopy::statusLinesAreMarked()
{
    TestProgram program;
    // The second position is made of variables, so it cannot be moved and brings the warning line.
    QVERIFY(program.Write("camp007.sqf", "_v setPos [100, 200, 0];\r\n_w setPos [_x, _y, 0];\r\n"));
    CKestrovanDlg dialog;
    QVERIFY(ChooseTemplate(dialog, program.Path("camp007.sqf")));
    // The letter o among the digits makes X no number, so this Generate is refused.
    QVERIFY(GenerateAt(dialog, QStringLiteral("6o00"), QStringLiteral("2000")));
    // The chooser's button is off while a template is loaded, so RESET has to come before the
    // missing file can be chosen.
    QVERIFY(Press(dialog, "resetButton"));
    QVERIFY(ChooseTemplate(dialog, program.Path("missing.sqf")));
    const auto& list = Control<QListWidget>(dialog, "statusList");
    const QStyle* style = list.style();
    bool sawWarning = false;
    bool sawError = false;
    bool sawReason = false;
    for (int row = 0; row < list.count(); ++row) {
        const QListWidgetItem& item = *list.item(row);
        const QString text = item.text();
        const auto kind = static_cast<ReportLine::Kind>(item.data(kReportKindRole).toInt());
        // The text stays as it was; the mark is the icon and the colour.
        if (text.startsWith(QStringLiteral("Warning:"))) {
            sawWarning = true;
            QCOMPARE(kind, ReportLine::Kind::Warning);
            QVERIFY(!item.icon().isNull());
            QCOMPARE(item.foreground().color(), QColor::fromRgba(kWarningColour));
        } else if (text.startsWith(QStringLiteral("Error:"))) {
            sawError = true;
            QCOMPARE(kind, ReportLine::Kind::Error);
            QVERIFY(!item.icon().isNull());
            QCOMPARE(item.foreground().color(), QColor::fromRgba(kErrorColour));
        } else if (kind == ReportLine::Kind::Reason) {
            // A reason has no fixed opening words, so it is known by its kind alone, and it shares
            // the error's colour.
            sawReason = true;
            QCOMPARE(item.foreground().color(), QColor::fromRgba(kErrorColour));
        } else {
            QCOMPARE(kind, ReportLine::Kind::Info);
            QVERIFY(item.icon().isNull());
        }
    }
    // The checks in the loop run only for the lines it meets, so without this a list lacking one
    // of the kinds would pass unnoticed.
    QVERIFY(sawWarning && sawError && sawReason);
    // The icons are the theme's (or the style's) warning and error icons, not one of our own.
    const QIcon warning = QIcon::fromTheme(QStringLiteral("dialog-warning"),
                                           style->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, &list));
    // Rows 0 and 1 are the start, 2 and 3 the load and its positions, so the warning of that load
    // is row 4.
    QVERIFY(list.item(4)->text().startsWith(QStringLiteral("Warning:")));
    // Icons cannot be compared directly, so both are drawn at the same size and their pixels are
    // compared.
    QCOMPARE(list.item(4)->icon().pixmap(16).toImage(), warning.pixmap(16).toImage());
}

void TestBaseCopy::fileDialogOpensInTheLastFolder()
{
    TestProgram program;
    QVERIFY(QDir().mkpath(QString::fromStdString(program.Path("missions"))));
    QVERIFY(program.Write("missions/camp007.sqf", "_v setPos [1, 2, 0];\r\n"));
    CKestrovanDlg dialog;

    QVERIFY(ChooseTemplate(dialog, program.Path("missions/camp007.sqf")));
    // The filter lists .sqf in any case, also where file names tell case apart.
    const QString filter = FileChooser::LastRequestForTesting().filter;
    QVERIFY(filter.startsWith(QStringLiteral("SQF scripts (")));
    // Cuts the patterns out of the brackets: everything after the opening one, less the closing
    // one, split at the spaces.
    const QStringList patterns =
        filter.mid(filter.indexOf(QLatin1Char('(')) + 1).chopped(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Two names that must be listed and two that must not. The last one has .sqf in the middle,
    // which a pattern that is open at its end would let through.
    for (const char* name : {"BASE.SQF", "Camp.Sqf", "notes.txt", "camp.sqf.bak"}) {
        QVERIFY(program.Write(std::string("missions/") + name, "x"));
    }
    // CaseSensitive makes the patterns themselves cover upper and mixed case, whatever the file
    // system would forgive.
    QStringList listed =
        QDir(QString::fromStdString(program.Path("missions"))).entryList(patterns, QDir::Files | QDir::CaseSensitive);
    // Directory order depends on the platform. This sort goes by character code, so capitals come
    // before small letters.
    listed.sort();
    QCOMPARE(listed, (QStringList{"BASE.SQF", "Camp.Sqf", "camp007.sqf"}));
    QVERIFY(Press(dialog, "resetButton"));
    // Cancelled on purpose: the test only needs the request the chooser received, and cancelling
    // must not make the program forget the folder.
    QVERIFY(ChooseTemplate(dialog, std::string()));
    QCOMPARE(FileChooser::LastRequestForTesting().directory, QString::fromStdString(program.Path("missions/")));
    QCOMPARE(dialog.Work().LastTemplateFolder(), program.Path("missions/"));
}

void TestBaseCopy::droppedFile_data()
{
    QTest::addColumn<QString>("defaults");
    QTest::addColumn<bool>("loadFirst");
    QTest::addColumn<QString>("target"); // the object name of where it is dropped, or kOnTheWindow
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<bool>("taken");

    // The rows vary one thing at a time from a good start with nothing loaded. An empty string in
    // this column asks for a program without its defaults file, and a bar in the dropped names
    // separates several files.
    const QString defaults = QString::fromLatin1(kDefaultsText);
    const QString camp = QStringLiteral("camp007.sqf");
    QTest::newRow("on the window") << defaults << false << kOnTheWindow << camp << true;
    QTest::newRow("on the status list") << defaults << false << "statusList" << camp << true;
    QTest::newRow("on a field") << defaults << false << "originXEdit" << camp << true;
    QTest::newRow("upper-case extension") << defaults << false << kOnTheWindow << "CAMP007.SQF" << true;
    // The choose button is off in this state, yet a drop must be taken: it does the RESET on its
    // own.
    QTest::newRow("a template already loaded") << defaults << true << "templatePathEdit" << camp << true;
    QTest::newRow("not a script") << defaults << false << kOnTheWindow << "notes.txt" << false;
    QTest::newRow("two files") << defaults << false << kOnTheWindow << "camp007.sqf|other.sqf" << false;
    QTest::newRow("start-up failed") << QString() << false << kOnTheWindow << camp << false;
}

void TestBaseCopy::droppedFile()
{
    QFETCH(QString, defaults);
    QFETCH(bool, loadFirst);
    QFETCH(QString, target);
    QFETCH(QString, dropped);
    QFETCH(bool, taken);

    std::optional<std::string> defaultsBytes;
    if (!defaults.isEmpty()) {
        // An empty optional leaves the file out altogether, which is not the same as a defaults
        // file with nothing in it.
        defaultsBytes = defaults.toStdString();
    }
    TestProgram program(QStringLiteral("program"), defaultsBytes);
    QStringList paths;
    for (const QString& name : dropped.split(QLatin1Char('|'))) {
        // Each file gets the same valid script, notes.txt included, so a refusal can only come
        // from the name, the number of files or the failed start.
        QVERIFY(program.Write(name.toStdString(), "_v setPos [100, 200, 0];\r\n"));
        paths.append(QString::fromStdString(program.Path(name.toStdString())));
    }
    CKestrovanDlg dialog;
    if (loadFirst) {
        QVERIFY(ChooseTemplate(dialog, kExampleTemplate));
    }
    const QStringList statusBefore = Lines(dialog, "statusList");
    const QString pathBefore = Control<QLineEdit>(dialog, "templatePathEdit").text();

    QWidget& dropTarget = target == kOnTheWindow ? dialog : Control<QWidget>(dialog, qPrintable(target));
    QCOMPARE(DropFiles(dropTarget, paths), taken);
    if (!taken) {
        // A refused drop is silent: no status line is added and the path stays as it was.
        QCOMPARE(Lines(dialog, "statusList"), statusBefore);
        QCOMPARE(Control<QLineEdit>(dialog, "templatePathEdit").text(), pathBefore);
        return;
    }
    // What Choose Template does with the file, after a RESET when a template was loaded.
    const QStringList loaded = {status::kTemplateLoaded, QStringLiteral("Positions: 1, center: 100.0000 , 200.0000")};
    // The new lines follow directly on the old ones, also when a template was loaded first, since
    // RESET adds none of its own.
    QCOMPARE(Lines(dialog, "statusList"), statusBefore + loaded);
    QCOMPARE(Control<QLineEdit>(dialog, "templatePathEdit").text(), paths.front());
    QCOMPARE(Enabling(dialog), kLoadedState);
    QCOMPARE(dialog.Work().Template().size(), std::size_t(1));
    QCOMPARE(dialog.Work().CenterX(), 100.0f);
    QVERIFY(GenerateAt(dialog, QStringLiteral("1000"), QStringLiteral("15350")));
    QVERIFY(LastStatus(dialog).startsWith(QString::fromLatin1(status::kFileCreated)));
}

void TestBaseCopy::loadReportsWhatWasFound_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("report"); // the lines after "Template file loaded."

    QByteArray many = "\xEF\xBB\xBF// twelve lamps on relative offsets\r\n";
    for (int i = 0; i < 12; ++i) {
        many += "_lamp" + QByteArray::number(i) + " setPos (_spot vectorAdd [3, -2, 0]);\r\n\r\n";
    }
    many += "_v setPos [6110, 10256, 0];\r\n";
    QTest::newRow("more than ten lines")
        << many
        << QStringList{QStringLiteral("Positions: 1, center: 6110.0000 , 10256.0000"),
                       QStringLiteral("Warning: 12 positions will not move, on lines 2, 4, 6, 8, 10, 12, 14, 16, 18, "
                                      "20, and more.")};
    QTest::newRow("each line once")
        << QByteArray("_v setPos [_x, _y, 0]; _w setPos _p;\n_box = createVehicle [\"B\", [6110, 10256, 0], [], 0, "
                      "\"NONE\"]; _box setPosWorld [6112.0, 10258.0, 4.1];\n\"m\" setMarkerPos [_x, 5];\n")
        << QStringList{QStringLiteral("Positions: 2, center: 6111.0000 , 10257.0000"),
                       QStringLiteral("Warning: 3 positions will not move, on lines 1, 3."),
                       QStringLiteral("Heights: 1 sea-level position will follow the ground.")};
    // With no position there is no box, and the centre is given as 0 , 0. That is a warning and
    // not an error: the template still loads.
    QTest::newRow("nothing to move")
        << QByteArray("hint 'x';\n_v setPos _p;\n")
        << QStringList{QStringLiteral("Positions: 0, center: 0.0000 , 0.0000"),
                       QStringLiteral("Warning: 1 position will not move, on line 2."),
                       QStringLiteral("Warning: no position found; the copy will not move anything.")};
}

void TestBaseCopy::loadReportsWhatWasFound()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, report);
    TestProgram program;
    QVERIFY(program.Write("base001.sqf", bytes.toStdString()));
    CKestrovanDlg dialog;

    QVERIFY(ChooseTemplate(dialog, program.Path("base001.sqf")));
    QCOMPARE(Lines(dialog, "statusList"), (StartLines(dialog) << status::kTemplateLoaded) + report);
    // Two start lines and the loaded line come before the report, so its last line is row 2 +
    // report.size().
    QCOMPARE(SelectedRow(dialog, "statusList"), report.size() + 2);
    QCOMPARE(Enabling(dialog), kLoadedState);
}

void TestBaseCopy::rotationTurnsTheCopyAndReportsWhatStays()
{
    TestProgram program;
    // Two headings in one line: the vectors are plain numbers and can be turned, while getDir is
    // known only when the script runs and has to stay.
    const std::string headings = "_v setVectorDirAndUp [[0, 1, 0], [0, 0, 1]]; _v setDir (getDir _hq);\r\n";
    QVERIFY(program.Write("outpost007.sqf", ReadBytes(kExampleTemplate) + headings));
    CKestrovanDlg dialog;
    QVERIFY(ChooseTemplate(dialog, program.Path("outpost007.sqf")));
    const int loadedLines = static_cast<int>(Lines(dialog, "statusList").size());

    // Minus 270 degrees is the same turn as 90 clockwise, the form the copy's header gives it.
    Type(dialog, "rotationEdit", QStringLiteral("-270"));
    QVERIFY(GenerateAt(dialog, QStringLiteral("5000"), QStringLiteral("2000")));
    QCOMPARE(Lines(dialog, "statusList").mid(loadedLines),
             (QStringList{QStringLiteral("Warning: 1 position or heading will not move, on line 6."),
                          Created(program.Path("Output/outpost008.sqf"))}));
    QCOMPARE(SelectedRow(dialog, "statusList"), loadedLines + 1);
    // A clockwise quarter turn takes the distance (dx, dy) from the centre to (dy, -dx). The
    // position 1000 , 3000 lies (-200, -400) from 1200 , 3400, so it goes to (-400, 200) from 5000
    // , 13350, which is 4600 , 13550. The heading grows by 90 to 180, and the direction vector
    // turns from north, [0, 1], to east, [1, 0]. The third numbers stay as written.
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
    Type(dialog, "rotationEdit", QString());
    QVERIFY(Press(dialog, "generateButton"));
    QCOMPARE(Lines(dialog, "statusList").mid(loadedLines + 2),
             QStringList{Created(program.Path("Output/outpost009.sqf"))});
    // Without a turn the added headings come through byte for byte, as the example's own do.
    QCOMPARE(program.Read("Output/outpost009.sqf"), kExampleCopy + headings);
}

void TestBaseCopy::copyStyleAndCopiesAtPoints()
{
    TestProgram program;
    QVERIFY(program.Write("tower001.sqf", "_m = createMarker [\"tower\", [6100, 10240]];\r\n"
                                          "_t setPosWorld [6110.5, 10250.5, 12.75];\r\n"
                                          "[[6120, 10260, 0], west] call fnc_patrol;\r\n"));
    CKestrovanDlg dialog;
    // The choices come before the template: the load lines speak of the mode chosen.
    Control<QComboBox>(dialog, "heightsBox").setCurrentIndex(1);
    Control<QCheckBox>(dialog, "uniqueNamesBox").setChecked(true);
    // Copies at points need both a template and points, and so far there is neither.
    QVERIFY(!Control<QPushButton>(dialog, "generateAtPointsButton").isEnabled());
    QVERIFY(ChooseTemplate(dialog, program.Path("tower001.sqf")));
    const QStringList loaded = Lines(dialog, "statusList");
    // Keeping the base's shape is the wording for the choice made above; with the default choice
    // the same kind of height is said to follow the ground.
    QVERIFY(loaded.contains(QStringLiteral("Heights: 1 sea-level position will keep the base's shape.")));
    QVERIFY(loaded.contains(QStringLiteral("Names: 1 name will end in the copy's number.")));
    QVERIFY(loaded.contains(QStringLiteral("Warning: 1 array looks like a position but will not move, on line 3.")));
    QCOMPARE(dialog.findChild<PreviewPane*>()->Scene().lookAlikes.size(), std::size_t(1));

    QVERIFY(GenerateAt(dialog, QStringLiteral("5000"), QStringLiteral("5000")));
    const std::string single = program.Read("Output/tower002.sqf");
    // The suffix is the number of the output file, in the same three digits as its name:
    // tower002.sqf gives tower_002.
    QVERIFY(single.find("createMarker [\"tower_002\"") != std::string::npos);
    // The height 12.75 stays in the text and a difference in terrain height is added to it, worked
    // out when the script runs. The first point of that difference is the new centre, 5000 with
    // script Y 15350 - 5000 = 10350.
    QVERIFY(single.find("12.75 + (getTerrainHeightASL [5000.0000, 10350.0000] - getTerrainHeightASL") !=
            std::string::npos);

    // A point line, and a copy at each of its points in one file, turned with the line.
    Type(dialog, "originXEdit", QStringLiteral("1000"));
    Type(dialog, "originYEdit", QStringLiteral("2000"));
    Type(dialog, "distanceEdit", QStringLiteral("500"));
    Type(dialog, "angleEdit", QStringLiteral("90"));
    Type(dialog, "pointCountEdit", QStringLiteral("3"));
    QVERIFY(Press(dialog, "makePointsButton"));
    QVERIFY(Control<QPushButton>(dialog, "generateAtPointsButton").isEnabled());
    // The preview shows the copies as soon as the points are made, before any file is written.
    QCOMPARE(dialog.findChild<PreviewPane*>()->Scene().pointCopies.size(), std::size_t(3));
    Control<QCheckBox>(dialog, "turnWithLineBox").setChecked(true);
    QVERIFY(Press(dialog, "generateAtPointsButton"));
    QCOMPARE(Lines(dialog, "statusList").mid(Lines(dialog, "statusList").size() - 2),
             (QStringList{Created(program.Path("Output/tower003.sqf")), QStringLiteral("Copies: 3")}));
    const std::string copies = program.Read("Output/tower003.sqf");
    // Three copies share one file, so the file's number alone would not keep their names apart;
    // the copy's own number is added to it.
    for (const char* suffix : {"_003_1", "_003_2", "_003_3"}) {
        QVERIFY2(copies.find(std::string("createMarker [\"tower") + suffix + "\"") != std::string::npos, suffix);
    }
    QVERIFY(copies.find("// the rotation is          90.0000 deg clockwise") != std::string::npos);
    // The last point is three steps of 500 from the start at an angle of 90: 1000 + 3 * 500 =
    // 2500, with Y unchanged. The start itself gets no copy.
    QVERIFY(copies.find("// the new base center is   2500.0000 , 2000.0000") != std::string::npos);

    // RESET leaves nothing to copy at the points.
    QVERIFY(Press(dialog, "resetButton"));
    // The points are still there, but the button needs the template too.
    QVERIFY(!Control<QPushButton>(dialog, "generateAtPointsButton").isEnabled());
}

void TestBaseCopy::staysAreListedWithTheirLines()
{
    TestProgram program;
    QVERIFY(program.Write("camp001.sqf", "_a setPos [100, 200, 0];\r\n// a comment\r\n_b setPos _p;\r\n"
                                         "_c = \"T\" createVehicle [0,0,0];\r\n"));
    CKestrovanDlg dialog;
    QVERIFY(ChooseTemplate(dialog, program.Path("camp001.sqf")));
    QCOMPARE(dialog.Work().DetailLines(true), (std::vector<std::string>{"line 3: setPos: no array after the command",
                                                                        "line 4: placeholder: placeholder at 0 , 0"}));
    // Under each entry stands the script's own line, indented by four spaces, so the user can
    // judge it without opening the script.
    QCOMPARE(StaysDialog::Text(program.Path("camp001.sqf"), dialog.Work().DetailLines(true)),
             std::string("line 3: setPos: no array after the command\n    _b setPos _p;\n"
                         "line 4: placeholder: placeholder at 0 , 0\n    _c = \"T\" createVehicle [0,0,0];\n"));
}

void TestBaseCopy::templateOnTheCommandLine()
{
    // "kestrovan FILE", as "Open with" starts the window.
    QCOMPARE(CKestrovanApp::TemplateArgument({QStringLiteral("kestrovan")}), QString());
    // Only the first name after the program's own is taken; a further one is ignored.
    QCOMPARE(CKestrovanApp::TemplateArgument(
                 {QStringLiteral("kestrovan"), QStringLiteral("camp.sqf"), QStringLiteral("other.sqf")}),
             QStringLiteral("camp.sqf"));

    TestProgram program;
    QStringList chosenLines;
    QString chosenPath;
    {
        // Loads the example by the button first, to have the lines and the path that the command
        // line must match. Nothing is generated here, so the numbering below still begins at 008.
        CKestrovanDlg chosen;
        QVERIFY(ChooseTemplate(chosen, kExampleTemplate));
        chosenLines = Lines(chosen, "statusList");
        chosenPath = Control<QLineEdit>(chosen, "templatePathEdit").text();
    }

    // The file loads exactly as Choose Template loads it; a name relative to the current folder included.
    const QString startFolder = QDir::currentPath();
    // The current folder belongs to the whole process, so it is changed only around the call that
    // needs it and put back before the checks, which would leave the function early if they
    // failed.
    QVERIFY(QDir::setCurrent(QStringLiteral(KESTROVAN_EXAMPLES_DIR)));
    CKestrovanDlg dialog;
    dialog.OpenTemplateFile(QStringLiteral("outpost007.sqf"));
    QVERIFY(QDir::setCurrent(startFolder));
    QCOMPARE(Lines(dialog, "statusList"), chosenLines);
    // The path field shows the same full path as after the button, not the bare name that was
    // passed in.
    QCOMPARE(Control<QLineEdit>(dialog, "templatePathEdit").text(), chosenPath);
    QCOMPARE(Enabling(dialog), kLoadedState);
    QVERIFY(GenerateAt(dialog, QStringLiteral("5000"), QStringLiteral("2000")));
    QCOMPARE(program.Read("Output/outpost008.sqf"), kExampleCopy);

    // A file that cannot be read is reported as for Choose Template.
    CKestrovanDlg missing;
    missing.OpenTemplateFile(QString::fromStdString(program.Path("missing.sqf")));
    QCOMPARE(Lines(missing, "statusList"), StartLines(missing) << status::kCannotReadTemplate
                                                               << QString::fromStdString(program.Path("missing.sqf")) +
                                                                      QStringLiteral(": no such file"));
    QCOMPARE(Enabling(missing), kReadyState);
}

void TestBaseCopy::templateOnTheCommandLineAfterAFailedStart()
{
    // The window has said why it cannot work; the file is not loaded behind that line.
    TestProgram program(QStringLiteral("program"), std::nullopt);
    CKestrovanDlg dialog;
    const QStringList startLines = Lines(dialog, "statusList");
    // The example itself would load, so only the failed start can be what holds it back.
    dialog.OpenTemplateFile(QString::fromStdString(kExampleTemplate));
    QCOMPARE(Lines(dialog, "statusList"), startLines);
    QCOMPARE(Enabling(dialog), kFailedState);
}

void TestBaseCopy::templateThatIsAFifoIsRefusedAtOnce()
{
#ifdef _WIN32
    QSKIP("a FIFO is a POSIX file");
#else
    // "mkfifo f.sqf; kestrovan f.sqf" never showed its window: opening the FIFO waited for a writer. The harness's
    // limit on each test function (QTEST_FUNCTION_TIMEOUT, set for these tests) ends a run that blocks.
    TestProgram program;
    const std::string fifo = program.Path("f.sqf");
    QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
    // The same two lines are expected from both ways of opening, which is why they are prepared
    // once.
    const QStringList refusal{status::kCannotReadTemplate,
                              QString::fromStdString(fifo) + QStringLiteral(": is not a regular file")};

    CKestrovanDlg onTheCommandLine;
    onTheCommandLine.OpenTemplateFile(QString::fromStdString(fifo));
    QCOMPARE(Lines(onTheCommandLine, "statusList"), StartLines(onTheCommandLine) << refusal);
    QCOMPARE(Enabling(onTheCommandLine), kReadyState);

    // A second window takes the other way in, through the chooser, whose answer here names the
    // FIFO.
    CKestrovanDlg chosen;
    QVERIFY(ChooseTemplate(chosen, fifo));
    QCOMPARE(Lines(chosen, "statusList"), StartLines(chosen) << refusal);
    QVERIFY(chosen.Work().Template().empty());
    // Still ready: another file can be chosen at once.
    QVERIFY(ChooseTemplate(chosen, kExampleTemplate));
    QCOMPARE(Enabling(chosen), kLoadedState);
#endif
}

// Supplies the main function, which creates the application object the widgets need and runs the
// slots. The class with Q_OBJECT is defined in a .cpp, so the code moc generates for it has to be
// included below, after the class.
QTEST_MAIN(TestBaseCopy)
#include "tst_basecopy.moc"
