/*
 * Serves stored UTF-8 lines to a list view, and makes every change to them between the model's
 * begin and end calls, so that a view's row count and the lines behind it stay in step.
 */
#include "ui/LineListModel.h"

#include <utility>

namespace kestrovan {

int LineListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

QVariant LineListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || static_cast<std::size_t>(index.row()) >= m_lines.size() ||
        (role != Qt::DisplayRole && role != Qt::ToolTipRole)) {
        return {};
    }
    const std::string_view line = m_lines[static_cast<std::size_t>(index.row())];
    return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

void LineListModel::SetLines(TextLines lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

void LineListModel::AppendLine(std::string_view line)
{
    // The count before the append is the new row's index: with 3 lines held, row 3 is announced
    // and then filled.
    const int row = static_cast<int>(m_lines.size());
    beginInsertRows(QModelIndex(), row, row);
    m_lines.push_back(line);
    endInsertRows();
}

} // namespace kestrovan
