// Arrays that look like positions, moved on request: the "Move look-alikes" check box, remembered between runs,
// and the check box of each look-alike in the list of what stays, which keeps single ones in place.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <functional>

#include "UiTestSupport.h"
#include "preview/PreviewScene.h"
#include "text/StatusTexts.h"
#include "ui/FileChooser.h"
#include "ui/PreviewPane.h"
#include "ui/StaysDialog.h"

using namespace kestrovan;
using namespace kestrovan::testing;

namespace {

// A table that another file places: no rule moves it, so each record is only a look-alike.
const std::string kReturnedTable = "// guard posts, placed by fn_placePosts\r\n"
                                   "private _posts = [\r\n"
                                   "    [5707.44, 7296.02, 0],\r\n"
                                   "    [5712.5, 7301.25, 0],\r\n"
                                   "    [5720, 7290, 0]\r\n"
                                   "];\r\n"
                                   "_posts\r\n";

// The copy's lines of the three records, as written for the new centre 6000 , 8000 (South-to-North Y).
const std::string kMovedFirst = "    [ 5993.7202 , 8000.3950, 0],\r\n";
const std::string kMovedSecond = "    [ 5998.7802 , 8005.6250, 0],\r\n";
const std::string kMovedThird = "    [ 6006.2802 , 7994.3750, 0]\r\n";
const std::string kFirst = "    [5707.44, 7296.02, 0],\r\n";
const std::string kSecond = "    [5712.5, 7301.25, 0],\r\n";
const std::string kThird = "    [5720, 7290, 0]\r\n";

std::string DefaultsSouthToNorth()
{
    return DefaultsWith("[END]", "[Y_CONVENTION] = south-to-north\r\n[END]");
}

QCheckBox& MoveBox(const QWidget& dialog)
{
    return Control<QCheckBox>(dialog, "moveLookAlikesBox");
}

[[nodiscard]] bool ChooseTemplate(CKestrovanDlg& dialog, const std::string& path)
{
    FileChooser::SetNextAnswerForTesting(QString::fromStdString(path));
    return Press(dialog, "chooseTemplateButton");
}

// Writes the copy at 6000 , 8000 and gives its bytes, or empty text when none was written.
std::string CopyAt6000And8000(CKestrovanDlg& dialog)
{
    Type(dialog, "newXEdit", QStringLiteral("6000"));
    Type(dialog, "newYEdit", QStringLiteral("8000"));
    if (!Press(dialog, "generateButton")) {
        return std::string();
    }
    const QString created = QString::fromLatin1(status::kFileCreated);
    const QString last = Lines(dialog, "statusList").constLast();
    return last.startsWith(created) ? ReadBytes(last.mid(created.size())) : std::string();
}

bool Holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The status lines from the last one that starts with the text on.
QStringList LinesFromLast(const QWidget& dialog, const QString& start)
{
    const QStringList lines = Lines(dialog, "statusList");
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines[i].startsWith(start)) {
            return lines.mid(i);
        }
    }
    return {};
}

// Double-clicks the status line that starts with the text and hands the list of what stays to look, which it
// then closes whatever look does.
void InStaysList(CKestrovanDlg& dialog, const QString& lineStart, const std::function<void(QDialog&)>& look)
{
    auto& list = Control<QListWidget>(dialog, "statusList");
    QListWidgetItem* line = nullptr;
    for (int row = list.count() - 1; row >= 0 && line == nullptr; --row) {
        if (list.item(row)->text().startsWith(lineStart)) {
            line = list.item(row);
        }
    }
    QVERIFY2(line != nullptr, qPrintable(lineStart));
    bool looked = false;
    QTimer::singleShot(0, &dialog, [&] {
        auto* stays = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (stays != nullptr) {
            looked = true;
            look(*stays);
            stays->reject();
        }
    });
    list.scrollToItem(line);
    const QPoint at = list.visualItemRect(line).center();
    // An item view takes a double click only on the item it was pressed on.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    QVERIFY(looked);
}

QListWidget* LookAlikeList(const QDialog& stays)
{
    return stays.findChild<QListWidget*>(QString::fromLatin1(StaysDialog::kLookAlikeListName));
}

} // namespace

class TestLookAlikes : public QObject
{
    Q_OBJECT

private slots:
    void theCheckBoxMovesTheLookAlikes();
    void theCheckBoxIsRemembered();
    void aLineUntickedStaysInTheCopy();
    void linesAreChosenOnlyWhileTheyMove();
    void aTemplateThatNoLongerReadsIsReported();
};

void TestLookAlikes::theCheckBoxMovesTheLookAlikes()
{
    TestProgram program(QStringLiteral("program"), DefaultsSouthToNorth());
    QVERIFY(program.Write("posts001.sqf", kReturnedTable));
    CKestrovanDlg dialog;
    QVERIFY(!MoveBox(dialog).isChecked());
    QVERIFY(ChooseTemplate(dialog, program.Path("posts001.sqf")));
    QCOMPARE(LinesFromLast(dialog, QString::fromLatin1(status::kTemplateLoaded)),
             (QStringList{status::kTemplateLoaded, QStringLiteral("Positions: 0, center: 0.0000 , 0.0000"),
                          QStringLiteral("Warning: 3 arrays look like positions but will not move, on lines 3, 4, 5."),
                          status::kNoPositionFound}));
    const PreviewPane& pane = *dialog.findChild<PreviewPane*>();
    QCOMPARE(pane.Scene().lookAlikes.size(), std::size_t(3));
    std::string copy = CopyAt6000And8000(dialog);
    QVERIFY(Holds(copy, kFirst) && Holds(copy, kSecond) && Holds(copy, kThird));

    // Ticked, the template is read again: the three arrays move, count for the centre and show as dots.
    Type(dialog, "newXEdit", QString());
    Type(dialog, "newYEdit", QString());
    MoveBox(dialog).setChecked(true);
    QCOMPARE(LinesFromLast(dialog, QString::fromLatin1(status::kTemplateReloaded)),
             (QStringList{status::kTemplateReloaded, QStringLiteral("Positions: 3, center: 5713.7197 , 7295.6250"),
                          QStringLiteral("Note: 3 arrays that look like positions will move too.")}));
    QCOMPARE(Control<QLineEdit>(dialog, "newXEdit").text(), QStringLiteral("5713.7197"));
    QCOMPARE(pane.Scene().lookAlikes.size(), std::size_t(0));
    QCOMPARE(pane.Scene().original.dots.size(), std::size_t(3));
    copy = CopyAt6000And8000(dialog);
    QVERIFY2(Holds(copy, kMovedFirst) && Holds(copy, kMovedSecond) && Holds(copy, kMovedThird), copy.c_str());

    // Unticked, they stay again.
    MoveBox(dialog).setChecked(false);
    QCOMPARE(LinesFromLast(dialog, QString::fromLatin1(status::kTemplateReloaded)).at(1),
             QStringLiteral("Positions: 0, center: 0.0000 , 0.0000"));
    copy = CopyAt6000And8000(dialog);
    QVERIFY(Holds(copy, kFirst) && Holds(copy, kSecond) && Holds(copy, kThird));

    // Without a template the choice waits for the next one, which loads with it.
    QVERIFY(Press(dialog, "resetButton"));
    const qsizetype before = Lines(dialog, "statusList").size();
    MoveBox(dialog).setChecked(true);
    QCOMPARE(Lines(dialog, "statusList").size(), before);
    QVERIFY(ChooseTemplate(dialog, program.Path("posts001.sqf")));
    QCOMPARE(LinesFromLast(dialog, QString::fromLatin1(status::kTemplateLoaded)).at(1),
             QStringLiteral("Positions: 3, center: 5713.7197 , 7295.6250"));
}

void TestLookAlikes::theCheckBoxIsRemembered()
{
    TestProgram program(QStringLiteral("program"), DefaultsSouthToNorth());
    QVERIFY(program.Write("posts001.sqf", kReturnedTable));
    {
        CKestrovanDlg dialog;
        MoveBox(dialog).setChecked(true);
        QVERIFY(Press(dialog, "closeButton"));
    }
    {
        CKestrovanDlg dialog;
        QVERIFY(MoveBox(dialog).isChecked());
        QVERIFY(ChooseTemplate(dialog, program.Path("posts001.sqf")));
        QCOMPARE(LinesFromLast(dialog, QString::fromLatin1(status::kTemplateLoaded)).at(2),
                 QStringLiteral("Note: 3 arrays that look like positions will move too."));
        MoveBox(dialog).setChecked(false);
        QVERIFY(Press(dialog, "closeButton"));
    }
    CKestrovanDlg dialog;
    QVERIFY(!MoveBox(dialog).isChecked());
}

void TestLookAlikes::aLineUntickedStaysInTheCopy()
{
    TestProgram program(QStringLiteral("program"), DefaultsSouthToNorth());
    QVERIFY(program.Write("posts001.sqf", kReturnedTable));
    CKestrovanDlg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    MoveBox(dialog).setChecked(true);
    QVERIFY(ChooseTemplate(dialog, program.Path("posts001.sqf")));

    // Every look-alike has its box, ticked as it moves; unticking the second keeps it in place at once.
    InStaysList(dialog, QStringLiteral("Note: 3 arrays"), [&](QDialog& stays) {
        QListWidget* list = LookAlikeList(stays);
        QVERIFY(list != nullptr);
        QCOMPARE(list->count(), 3);
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(list->item(row)->text(), QStringLiteral("line %1: array: looks like a position").arg(row + 3));
            QCOMPARE(list->item(row)->checkState(), Qt::Checked);
        }
        list->item(1)->setCheckState(Qt::Unchecked);
        QCOMPARE(list->item(1)->checkState(), Qt::Unchecked);
        QCOMPARE(LinesFromLast(dialog, QString::fromLatin1(status::kTemplateReloaded)),
                 (QStringList{status::kTemplateReloaded, QStringLiteral("Positions: 2, center: 5713.7197 , 7293.0097"),
                              QStringLiteral("Warning: 1 array looks like a position but will not move, on line 4."),
                              QStringLiteral("Note: 2 arrays that look like positions will move too.")}));
    });
    std::string copy = CopyAt6000And8000(dialog);
    QVERIFY2(Holds(copy, kSecond) && !Holds(copy, kFirst) && !Holds(copy, kThird), copy.c_str());

    // The choice lasts while the template stays loaded: a reload keeps it, and the list shows it.
    InStaysList(dialog, QStringLiteral("Warning: 1 array"), [&](QDialog& stays) {
        QListWidget* list = LookAlikeList(stays);
        QVERIFY(list != nullptr);
        QCOMPARE(list->item(0)->checkState(), Qt::Checked);
        QCOMPARE(list->item(1)->checkState(), Qt::Unchecked);
        // Ticked again, it moves again.
        list->item(1)->setCheckState(Qt::Checked);
        QCOMPARE(LinesFromLast(dialog, QString::fromLatin1(status::kTemplateReloaded)).at(1),
                 QStringLiteral("Positions: 3, center: 5713.7197 , 7295.6250"));
        list->item(2)->setCheckState(Qt::Unchecked);
    });
    QCOMPARE(dialog.Work().LookAlikes().kept, std::vector<std::uint32_t>{2});

    // RESET or another template forgets the lines kept, not the check box.
    QVERIFY(Press(dialog, "resetButton"));
    QVERIFY(ChooseTemplate(dialog, program.Path("posts001.sqf")));
    QVERIFY(MoveBox(dialog).isChecked());
    QCOMPARE(LinesFromLast(dialog, QString::fromLatin1(status::kTemplateLoaded)).at(1),
             QStringLiteral("Positions: 3, center: 5713.7197 , 7295.6250"));
    copy = CopyAt6000And8000(dialog);
    QVERIFY2(Holds(copy, kMovedFirst) && Holds(copy, kMovedSecond) && Holds(copy, kMovedThird), copy.c_str());
}

void TestLookAlikes::linesAreChosenOnlyWhileTheyMove()
{
    // With the check box off the list only names the arrays: a tick there would move one array of a template
    // whose others the user never asked to move.
    TestProgram program(QStringLiteral("program"), DefaultsSouthToNorth());
    QVERIFY(program.Write("posts001.sqf", kReturnedTable));
    CKestrovanDlg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(ChooseTemplate(dialog, program.Path("posts001.sqf")));
    InStaysList(dialog, QStringLiteral("Warning: 3 arrays"), [&](QDialog& stays) {
        QCOMPARE(LookAlikeList(stays), nullptr);
        const auto* text = stays.findChild<QPlainTextEdit*>(QString::fromLatin1(StaysDialog::kTextName));
        QVERIFY(text != nullptr);
        QVERIFY(text->toPlainText().startsWith(QStringLiteral("line 3: array: looks like a position\n    ")));
    });
}

void TestLookAlikes::aTemplateThatNoLongerReadsIsReported()
{
    TestProgram program(QStringLiteral("program"), DefaultsSouthToNorth());
    QVERIFY(program.Write("posts001.sqf", kReturnedTable));
    CKestrovanDlg dialog;
    QVERIFY(ChooseTemplate(dialog, program.Path("posts001.sqf")));
    QVERIFY(QFile::remove(QString::fromStdString(program.Path("posts001.sqf"))));
    // The reading's failure is said; the template read before stays loaded.
    MoveBox(dialog).setChecked(true);
    QCOMPARE(Lines(dialog, "statusList").mid(Lines(dialog, "statusList").size() - 2),
             (QStringList{status::kCannotReadTemplate,
                          QString::fromStdString(program.Path("posts001.sqf")) + QStringLiteral(": no such file")}));
    QCOMPARE(Enabling(dialog), kLoadedState);
    // The choice holds for the file once it is back: Generate reads it again first.
    QVERIFY(program.Write("posts001.sqf", kReturnedTable));
    const std::string copy = CopyAt6000And8000(dialog);
    QCOMPARE(LinesFromLast(dialog, QString::fromLatin1(status::kTemplateReloaded)).at(1),
             QStringLiteral("Positions: 3, center: 5713.7197 , 7295.6250"));
    QVERIFY2(Holds(copy, kMovedFirst) && Holds(copy, kMovedSecond) && Holds(copy, kMovedThird), copy.c_str());
}

QTEST_MAIN(TestLookAlikes)
#include "tst_lookalikes.moc"
