#pragma once

#include <string_view>

#include <QAbstractListModel>

#include "text/TextLines.h"

namespace kestrovan {

/**
 * The lines of a list control shown by a QListView. The lines stay UTF-8 and are turned into control text only
 * when the view shows one, so that a hundred thousand points are put in at once without a widget per line.
 * Each line is also its own tooltip, for a line wider than the list.
 */
class LineListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Takes the place of every line.
    void SetLines(TextLines lines);
    void AppendLine(std::string_view line);
    const TextLines& Lines() const { return m_lines; }

private:
    TextLines m_lines;
};

} // namespace kestrovan
