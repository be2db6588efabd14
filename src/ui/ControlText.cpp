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

void AddStatusLine(QListWidget& list, const std::string& lineText, bool useFallbackIfEmpty,
                   const std::string& fallbackText, bool selectFirst)
{
    const std::string& shown = (useFallbackIfEmpty && lineText.empty()) ? fallbackText : lineText;
    auto* item = new QListWidgetItem(Utf8ToUtf16(shown));
    item->setToolTip(item->text());
    list.addItem(item);
    const int row = selectFirst ? 0 : list.count() - 1;
    list.setCurrentRow(row);
    list.scrollToItem(list.item(row));
}

void AddReportLine(QListWidget& list, const ReportLine& line)
{
    AddStatusLine(list, line.text, false, std::string(), false);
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
    item->setData(kReportKindRole, static_cast<int>(line.kind));
}

std::string GetListBoxLine(const QListWidget& list, int index)
{
    const QListWidgetItem* item = list.item(index);
    return item != nullptr ? Utf16ToUtf8(item->text()) : std::string();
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

void AddStatusLine(QListView& list, const std::string& lineText, bool useFallbackIfEmpty,
                   const std::string& fallbackText, bool selectFirst)
{
    if (auto* widget = qobject_cast<QListWidget*>(&list)) {
        AddStatusLine(*widget, lineText, useFallbackIfEmpty, fallbackText, selectFirst);
        return;
    }
    LineListModel& model = ModelOf(list);
    model.AppendLine((useFallbackIfEmpty && lineText.empty()) ? fallbackText : lineText);
    SelectRow(list, selectFirst ? 0 : model.rowCount() - 1);
}

std::string GetListBoxLine(const QListView& list, int index)
{
    if (const auto* widget = qobject_cast<const QListWidget*>(&list)) {
        return GetListBoxLine(*widget, index);
    }
    const TextLines& lines = ModelOf(list).Lines();
    return index >= 0 && static_cast<std::size_t>(index) < lines.size()
               ? std::string(lines[static_cast<std::size_t>(index)])
               : std::string();
}

void ShowListLines(QListView& list, TextLines lines)
{
    LineListModel& model = ModelOf(list);
    model.SetLines(std::move(lines));
    if (model.rowCount() > 0) {
        SelectRow(list, model.rowCount() - 1);
    }
}

const TextLines& ListLines(const QListView& list)
{
    return ModelOf(list).Lines();
}

} // namespace kestrovan
