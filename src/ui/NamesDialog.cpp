/*
 * Builds a table with one row per name and reads the user's choices back from its check boxes. The
 * row number is the name's index in both directions, so the rows must stay in the order they were
 * put in. The boxes show the opposite of the flags: a kept name is unticked.
 */
#include "ui/NamesDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "template/NameTable.h"
#include "ui/ControlText.h"

namespace kestrovan {

namespace {

// These positions must match the order of the header labels set in the constructor.
constexpr int kLineColumn = 0;
constexpr int kNameColumn = 1;
constexpr int kRenameColumn = 2;

} // namespace

NamesDialog::NamesDialog(QWidget* parent, const NameTable& names, const std::vector<bool>& kept) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Names the copies share"));
    auto* layout = new QVBoxLayout(this);
    m_table = new QTableWidget(static_cast<int>(names.Names().size()), 3, this);
    m_table->setObjectName(QStringLiteral("namesTable"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("Line"), QStringLiteral("Name"), QStringLiteral("Rename")});
    m_table->verticalHeader()->hide();
    // Stops text editing in the cells; the check boxes still work, as they depend on the item
    // flags.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const auto index = static_cast<std::size_t>(row);
        // A name without a recorded line shows 0.
        const std::uint64_t line = index < names.Lines().size() ? names.Lines()[index] : 0;
        auto* lineItem = new QTableWidgetItem(QString::number(line));
        lineItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_table->setItem(row, kLineColumn, lineItem);
        auto* nameItem = new QTableWidgetItem(Utf8ToUtf16(names.Names()[index]));
        nameItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_table->setItem(row, kNameColumn, nameItem);
        auto* renameItem = new QTableWidgetItem(QStringLiteral("rename"));
        renameItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // The flags may be fewer than the names: with 2 flags and 3 names, the third row starts
        // ticked, so it is renamed.
        renameItem->setCheckState(index < kept.size() && kept[index] ? Qt::Unchecked : Qt::Checked);
        m_table->setItem(row, kRenameColumn, renameItem);
    }
    m_table->horizontalHeader()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    layout->addWidget(m_table);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(520, 420);
}

std::vector<bool> NamesDialog::Kept() const
{
    std::vector<bool> kept(static_cast<std::size_t>(m_table->rowCount()), false);
    for (int row = 0; row < m_table->rowCount(); ++row) {
        // The table itself holds the choices, so this can be called after the dialog has closed,
        // as long as the object lives.
        kept[static_cast<std::size_t>(row)] = m_table->item(row, kRenameColumn)->checkState() != Qt::Checked;
    }
    return kept;
}

} // namespace kestrovan
