/*
 * Moves text between the logic's UTF-8 strings and Qt's list views. Status and report lines are
 * appended one at a time to a QListWidget, while a whole set of lines is handed to the
 * LineListModel behind a QListView. Either way the last line ends up selected and scrolled into
 * view.
 */
#include "ui/ControlText.h"

#include <QIcon>
#include <QListView>
#include <QListWidget>
#include <QStyle>

#include "ui/LineListModel.h"

namespace kestrovan {

QString Utf8ToUtf16(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string Utf16ToUtf8(const QString& text)
{
    return text.toStdString();
}

void AddStatusLine(QListWidget& list, const std::string& lineText)
{
    auto* item = new QListWidgetItem(Utf8ToUtf16(lineText));
    item->setToolTip(item->text());
    // From here on the list owns the item and deletes it.
    list.addItem(item);
    list.setCurrentItem(item);
    list.scrollToItem(item);
}

void AddReportLine(QListWidget& list, const ReportLine& line)
{
    AddStatusLine(list, line.text);
    // AddStatusLine appends, so the last row is the line just added; this holds only while the
    // list does not sort.
    QListWidgetItem* item = list.item(list.count() - 1);
    // The theme's icons where it has them, the style's own otherwise; the colours read on light and dark themes.
    const QStyle* style = list.style();
    switch (line.kind) {
    case ReportLine::Kind::Info:
        break;
    case ReportLine::Kind::Note:
    case ReportLine::Kind::Warning:
        item->setIcon(QIcon::fromTheme(QStringLiteral("dialog-warning"),
                                       style->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, &list)));
        item->setForeground(QColor::fromRgba(kWarningColour));
        break;
    case ReportLine::Kind::Error:
        item->setIcon(QIcon::fromTheme(QStringLiteral("dialog-error"),
                                       style->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, &list)));
        item->setForeground(QColor::fromRgba(kErrorColour));
        break;
    case ReportLine::Kind::Reason:
        item->setForeground(QColor::fromRgba(kErrorColour));
        break;
    }
    // Stored as an int, to be read back with data(kReportKindRole).toInt(). Lines added through
    // AddStatusLine alone have no value under this role.
    item->setData(kReportKindRole, static_cast<int>(line.kind));
}

namespace {

LineListModel& ModelOf(const QListView& list)
{
    // The dialog gives its points list this model when it sets up its layout.
    auto* model = qobject_cast<LineListModel*>(list.model());
    Q_ASSERT(model != nullptr);
    return *model;
}

void SelectRow(QListView& list, int row)
{
    const QModelIndex index = list.model()->index(row, 0);
    list.setCurrentIndex(index);
    list.scrollTo(index);
}

} // namespace

void ShowListLines(QListView& list, TextLines lines)
{
    LineListModel& model = ModelOf(list);
    model.SetLines(std::move(lines));
    // With no lines there is no row to select. Rows count from 0, so 500 lines select row 499.
    if (model.rowCount() > 0) {
        SelectRow(list, model.rowCount() - 1);
    }
}

const TextLines& ListLines(const QListView& list)
{
    return ModelOf(list).Lines();
}

} // namespace kestrovan
