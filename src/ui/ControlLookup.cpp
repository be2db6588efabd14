/*
 * Finds a widget by object name at any depth below the dialog, and the label whose buddy it is; an
 * unknown name gives null from both searches.
 */
#include "ui/ControlLookup.h"

#include <QLabel>
#include <QWidget>

namespace kestrovan {

QWidget* FindControl(const QWidget& dialog, const char* objectName)
{
    return dialog.findChild<QWidget*>(QString::fromLatin1(objectName));
}

QLabel* FindLabelOf(const QWidget& dialog, const char* objectName)
{
    const QWidget* control = FindControl(dialog, objectName);
    if (control == nullptr) {
        return nullptr;
    }
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->buddy() == control) {
            return label;
        }
    }
    return nullptr;
}

} // namespace kestrovan
