#pragma once

#include <vector>

#include <QDialog>

class QTableWidget;

namespace kestrovan {

class NameTable;

/** The list of the names a copy shares with its template: the line each is first found on, the name, and a
 *  "rename" check box, ticked unless the user keeps the name as it is. */
class NamesDialog : public QDialog
{
    Q_OBJECT

public:
    // kept marks the names kept so far, by index.
    NamesDialog(QWidget* parent, const NameTable& names, const std::vector<bool>& kept);

    // Which names are kept, by index: those whose box is not ticked.
    std::vector<bool> Kept() const;

private:
    QTableWidget* m_table = nullptr;
};

} // namespace kestrovan
