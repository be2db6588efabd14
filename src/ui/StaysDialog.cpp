/*
 * Builds a modal dialog that pairs each detail line with the template line it names, and lets the
 * user choose which look-alike arrays move. The line number parsed from a detail is the key that
 * joins it to the text read from the template file. Below the text comes a tick list, a hint or
 * nothing, depending on the ticks passed in. Each tick goes out through the choose callback, and
 * the lines it returns set all the boxes again.
 */
#include "ui/StaysDialog.h"

#include <algorithm>
#include <map>

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "text/TextFileReader.h"
#include "ui/ControlText.h"

namespace kestrovan {

namespace {

// The number at the start of "line N: ...", or 0.
std::size_t LineNumberOf(const std::string& detail)
{
    constexpr std::size_t kPrefix = 5; // "line "
    std::size_t number = 0;
    for (std::size_t i = kPrefix; i < detail.size() && detail[i] >= '0' && detail[i] <= '9'; ++i) {
        number = number * 10 + static_cast<std::size_t>(detail[i] - '0');
    }
    return number;
}

// Ticks each look-alike's check box as its line says.
void ShowTicks(QListWidget& list, const std::vector<LookAlikeLine>& lines)
{
    // Setting a check state emits itemChanged, whose handler calls this function again; without
    // the blocker each refresh would call choose anew.
    const QSignalBlocker quiet(list);
    for (int row = 0; row < list.count() && static_cast<std::size_t>(row) < lines.size(); ++row) {
        list.item(row)->setCheckState(lines[static_cast<std::size_t>(row)].moves ? Qt::Checked : Qt::Unchecked);
    }
}

// One check box per look-alike; a change goes to the workspace at once, and the ticks then show what it decided
// (an array that cannot move stays unticked).
void AddLookAlikeList(QDialog& dialog, QVBoxLayout& layout, const LookAlikeTicks& ticks)
{
    layout.addWidget(new QLabel(QStringLiteral("Arrays that look like positions: ticked moves with the base, "
                                               "unticked stays where it is."),
                                &dialog));
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QString::fromLatin1(StaysDialog::kLookAlikeListName));
    for (std::uint32_t number = 0; number < ticks.lines.size(); ++number) {
        const LookAlikeLine& line = ticks.lines[number];
        auto* item = new QListWidgetItem(Utf8ToUtf16(StaysDialog::LookAlikeText(line)), list);
        // One that stays though the user did not keep it is one the reading cannot move: a tick would not take.
        const bool choosable = line.moves || std::binary_search(ticks.kept.begin(), ticks.kept.end(), number);
        // Worked out once, when the list is built. An array in kept has moves false yet can still
        // be ticked; one that neither moves nor is kept is greyed out.
        item->setFlags(choosable ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::NoItemFlags);
        if (!choosable) {
            item->setToolTip(QStringLiteral("This array cannot be moved: it stays where it is."));
        }
    }
    // The first ticks are set before the connection is made, so filling the list never reaches
    // choose.
    ShowTicks(*list, ticks.lines);
    QObject::connect(list, &QListWidget::itemChanged, list, [list, choose = ticks.choose](QListWidgetItem* item) {
        if (choose) {
            // The row serves as the look-alike's number, so the items must stay in the order of
            // ticks.lines.
            ShowTicks(*list, choose(static_cast<std::uint32_t>(list->row(item)), item->checkState() == Qt::Checked));
        }
    });
    layout.addWidget(list);
}

} // namespace

std::string StaysDialog::LookAlikeText(const LookAlikeLine& line)
{
    return "line " + std::to_string(line.line) + ": array: looks like a position";
}

std::string StaysDialog::Text(const std::string& templatePath, const std::vector<std::string>& details)
{
    std::map<std::size_t, std::string> wanted;
    for (const std::string& detail : details) {
        // Details naming the same line share one entry, since emplace leaves an existing key
        // alone.
        wanted.emplace(LineNumberOf(detail), std::string());
    }
    // The lines that stay are meaningful lines, which the reader hands out with their numbers.
    TextFileReader reader(templatePath, TextFileReader::ByteOrderMark::Skip);
    while (reader.IsOk() && !wanted.empty()) {
        const std::string line = reader.NextLine();
        // An empty line ends the reading; wanted lines not reached by then keep an empty text.
        if (line.empty()) {
            break;
        }
        const auto found = wanted.find(reader.LineNumber());
        if (found != wanted.end()) {
            found->second = line;
        }
        // The map is sorted, so its last key is the highest line needed: with 12 and 40 wanted,
        // reading stops at 40 or the first line past it.
        if (reader.LineNumber() >= wanted.rbegin()->first) {
            break;
        }
    }
    std::string text;
    for (const std::string& detail : details) {
        text += detail + "\n    " + wanted[LineNumberOf(detail)] + "\n";
    }
    return text;
}

void StaysDialog::Show(QWidget* parent, const std::string& templatePath, const std::vector<std::string>& details,
                       const LookAlikeTicks& ticks)
{
    // The dialog lives on the stack and owns the widgets created below, which go with it once exec
    // returns.
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("What stays where it is"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QPlainTextEdit(&dialog);
    text->setObjectName(QString::fromLatin1(kTextName));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setPlainText(Utf8ToUtf16(Text(templatePath, details)));
    layout->addWidget(text);
    if (ticks.offered && !ticks.lines.empty()) {
        AddLookAlikeList(dialog, *layout, ticks);
    } else if (!ticks.lines.empty()) {
        layout->addWidget(new QLabel(QStringLiteral("Tick \"Move look-alikes\" below Generate to move the arrays "
                                                    "that look like positions, and to choose them here one by one."),
                                     &dialog));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    // The Close button has the reject role, so pressing it emits rejected rather than accepted.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(760, 420);
    dialog.exec();
}

} // namespace kestrovan
