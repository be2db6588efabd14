#include "ui/ControlText.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "text/NumberText.h"
#include "ui/DialogBuilder.h"

namespace kestrovan {

QString Utf8ToUtf16(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string Utf16ToUtf8(const QString& text)
{
    return text.toStdString();
}

QString GetControlText(const QWidget& dialog, int id, int maxUnits)
{
    const QWidget* control = FindControl(dialog, id);
    QString text;
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
        text = edit->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        text = button->text();
    } else if (const auto* label = qobject_cast<const QLabel*>(control)) {
        text = label->text();
    }
    return text.left(maxUnits);
}

float ReadEditNumber(const QWidget& dialog, int id)
{
    return ReadFloat(Utf16ToUtf8(GetControlText(dialog, id, kEditNumberUnits)));
}

bool EditHoldsNumber(const QWidget& dialog, int id)
{
    return ScanDecimal(Utf16ToUtf8(GetControlText(dialog, id, kEditNumberUnits))).found;
}

double ReadEditDecimal(const QWidget& dialog, int id)
{
    return ReadDecimal(Utf16ToUtf8(GetControlText(dialog, id, kEditNumberUnits)));
}

std::int32_t ReadPointCount(const QWidget& dialog, int id)
{
    return ReadInteger(Utf16ToUtf8(GetControlText(dialog, id, kPointCountUnits)));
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

std::string GetListBoxLine(const QListWidget& list, int index)
{
    const QListWidgetItem* item = list.item(index);
    return item != nullptr ? Utf16ToUtf8(item->text()) : std::string();
}

} // namespace kestrovan
