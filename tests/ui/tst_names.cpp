// The names a copy shares with its template, in the window: the names line, the list of names with a "rename"
// box for each, and the names kept for a template, remembered from one run to the next.
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

#include "UiTestSupport.h"
#include "ui/FileChooser.h"
#include "ui/NamesDialog.h"

using namespace kestrovan;
using namespace kestrovan::testing;

namespace {

const char kTemplate[] = "_m = createMarker [\"hq\", [6100, 10240]];\r\n"
                         "gate = _v;\r\n"
                         "_t setTriggerStatements [\"this\", \"gate animate [\"\"Door_1_rot\"\", 1]\", \"\"];\r\n";

// Loads the template, after RESET when one is loaded.
[[nodiscard]] bool ChooseTemplate(CKestrovanDlg& dialog, const std::string& path)
{
    if (!Control<QPushButton>(dialog, "chooseTemplateButton").isEnabled() && !Press(dialog, "resetButton")) {
        return false;
    }
    FileChooser::SetNextAnswerForTesting(QString::fromStdString(path));
    return Press(dialog, "chooseTemplateButton");
}

// A row of the names list: its line, its name and whether its "rename" box is ticked.
QString RowOf(const QTableWidget& table, int row)
{
    return table.item(row, 0)->text() + QLatin1Char(' ') + table.item(row, 1)->text() +
           (table.item(row, 2)->checkState() == Qt::Checked ? QStringLiteral(" rename") : QStringLiteral(" kept"));
}

// Double-clicks the status line with this text and hands the names list that opens to answer, which closes it.
[[nodiscard]] bool OpenNames(CKestrovanDlg& dialog, const QString& line,
                             const std::function<void(NamesDialog&)>& answer)
{
    auto& list = Control<QListWidget>(dialog, "statusList");
    const QList<QListWidgetItem*> items = list.findItems(line, Qt::MatchExactly);
    if (items.isEmpty()) {
        return false;
    }
    bool opened = false;
    QTimer::singleShot(0, &dialog, [&] {
        if (auto* names = qobject_cast<NamesDialog*>(QApplication::activeModalWidget())) {
            opened = true;
            answer(*names);
        } else if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            other->reject();
        }
    });
    list.scrollToItem(items.back());
    // A double click is a click and then the second press, as the window system delivers it.
    const QPoint at = list.visualItemRect(items.back()).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    return opened;
}

} // namespace

class TestNames : public QObject
{
    Q_OBJECT

private slots:
    void namesAreListedKeptAndRemembered();
};

void TestNames::namesAreListedKeptAndRemembered()
{
    TestProgram program;
    QVERIFY(program.Write("gate001.sqf", kTemplate));
    const QString shared = QStringLiteral("Warning: 2 names will be the same in every copy: hq, gate.");
    const QString renamed = QStringLiteral("Names: 2 names will end in the copy's number.");
    {
        CKestrovanDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(ChooseTemplate(dialog, program.Path("gate001.sqf")));
        QVERIFY(Lines(dialog, "statusList").contains(shared));
        // With unique names the line says what becomes of them.
        Control<QCheckBox>(dialog, "uniqueNamesBox").setChecked(true);
        QVERIFY(ChooseTemplate(dialog, program.Path("gate001.sqf")));
        QCOMPARE(Lines(dialog, "statusList").constLast(), renamed);
        QVERIFY(!Lines(dialog, "statusList").contains(QStringLiteral("Warning: 2 names are kept")));

        // The list: every name with its line, each ticked; unticking gate keeps it.
        QVERIFY(OpenNames(dialog, renamed, [](NamesDialog& names) {
            auto* table = names.findChild<QTableWidget*>(QStringLiteral("namesTable"));
            QVERIFY(table != nullptr);
            QCOMPARE(table->rowCount(), 2);
            QCOMPARE(RowOf(*table, 0), QStringLiteral("1 hq rename"));
            QCOMPARE(RowOf(*table, 1), QStringLiteral("2 gate rename"));
            table->item(1, 2)->setCheckState(Qt::Unchecked);
            names.accept();
        }));
        const QStringList lines = Lines(dialog, "statusList");
        QCOMPARE(lines.mid(lines.size() - 2),
                 (QStringList{QStringLiteral("Names: 1 name will end in the copy's number."),
                              QStringLiteral("Warning: 1 name is kept and will be the same in every copy: gate.")}));
        Type(dialog, "newXEdit", QStringLiteral("5000"));
        Type(dialog, "newYEdit", QStringLiteral("5000"));
        QVERIFY(Press(dialog, "generateButton"));
        const std::string copy = program.Read("Output/gate002.sqf");
        QVERIFY(copy.find("// the names end in         _002, but for gate\r\n") != std::string::npos);
        QVERIFY(copy.find("createMarker [\"hq_002\"") != std::string::npos);
        QVERIFY(copy.find("\r\ngate = _v;\r\n_t setTriggerStatements [\"this\", \"gate animate") != std::string::npos);

        // The warning line opens the same list; closing it without OK changes nothing.
        const QStringList before = Lines(dialog, "statusList");
        QVERIFY(OpenNames(dialog, lines.constLast(), [](NamesDialog& names) {
            names.findChild<QTableWidget*>(QStringLiteral("namesTable"))->item(0, 2)->setCheckState(Qt::Unchecked);
            names.reject();
        }));
        QCOMPARE(Lines(dialog, "statusList"), before);
        QVERIFY(Press(dialog, "closeButton"));
    }
    // The next run keeps gate for this template, and only for it.
    QVERIFY(program.Write("other001.sqf", kTemplate));
    CKestrovanDlg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(ChooseTemplate(dialog, program.Path("other001.sqf")));
    QCOMPARE(Lines(dialog, "statusList").constLast(), renamed);
    QVERIFY(ChooseTemplate(dialog, program.Path("gate001.sqf")));
    const QString kept = QStringLiteral("Warning: 1 name is kept and will be the same in every copy: gate.");
    QCOMPARE(Lines(dialog, "statusList").constLast(), kept);
    QVERIFY(OpenNames(dialog, kept, [](NamesDialog& names) {
        auto* table = names.findChild<QTableWidget*>(QStringLiteral("namesTable"));
        QCOMPARE(RowOf(*table, 0), QStringLiteral("1 hq rename"));
        QCOMPARE(RowOf(*table, 1), QStringLiteral("2 gate kept"));
        names.reject();
    }));
}

QTEST_MAIN(TestNames)
#include "tst_names.moc"
