#include "ui/DialogBuilder.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <utility>
#include <vector>

namespace kestrovan {

namespace {

constexpr const char* kControlIdProperty = "kestrovanControlId";

QWidget* CreateControl(QDialog& dialog, const ControlEntry& entry)
{
    const QString text = QString::fromUtf8(entry.text);
    switch (entry.kind) {
    case ControlKind::ListBox: {
        auto* list = new QListWidget(&dialog);
        list->setSortingEnabled(false);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // Every line has the same height; this keeps lists of many thousand lines fast.
        list->setUniformItemSizes(true);
        return list;
    }
    case ControlKind::Edit:
        return new QLineEdit(&dialog);
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton: {
        auto* button = new QPushButton(text, &dialog);
        button->setDefault(entry.kind == ControlKind::DefaultPushButton);
        return button;
    }
    case ControlKind::Label: {
        auto* label = new QLabel(text, &dialog);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    }
    return nullptr;
}

// The width in pixels that the control's text needs, or 0 for controls without a text.
int TextWidthNeeded(const QWidget& widget, const ControlEntry& entry)
{
    if (entry.text[0] == '\0') {
        return 0;
    }
    const QFontMetrics metrics(widget.font());
    const int textWidth = metrics.horizontalAdvance(QString::fromUtf8(entry.text));
    if (entry.kind == ControlKind::Label) {
        return textWidth;
    }
    const QStyle* style = widget.style();
    return textWidth + style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &widget) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &widget) +
           2 * style->pixelMetric(QStyle::PM_ButtonDefaultIndicator, nullptr, &widget);
}

} // namespace

DialogUnits DialogUnitsOf(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int alphabetWidth =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    DialogUnits units;
    units.baseX = std::max(1, (alphabetWidth / 26 + 1) / 2);
    units.baseY = std::max(1, metrics.height());
    return units;
}

DialogUnits BuildDialog(QDialog& dialog, const DialogResource& resource)
{
    dialog.setWindowTitle(QString::fromUtf8(resource.caption));

    std::vector<std::pair<QWidget*, const ControlEntry*>> built;
    built.reserve(resource.controlCount);
    for (std::size_t i = 0; i < resource.controlCount; ++i) {
        const ControlEntry& entry = resource.controls[i];
        QWidget* widget = CreateControl(dialog, entry);
        widget->setProperty(kControlIdProperty, entry.id);
        if (entry.id != control::kNone) {
            widget->setObjectName(QStringLiteral("control%1").arg(entry.id));
        }
        built.emplace_back(widget, &entry);
    }

    DialogUnits units = DialogUnitsOf(dialog.font());
    for (const auto& [widget, entry] : built) {
        const int needed = TextWidthNeeded(*widget, *entry);
        while (units.ToPixelsX(entry->width) < needed) {
            ++units.baseX;
        }
    }

    QWidget* previousTabStop = nullptr;
    for (const auto& [widget, entry] : built) {
        widget->setGeometry(units.ToPixels(entry->x, entry->y, entry->width, entry->height));
        if (widget->focusPolicy() & Qt::TabFocus) {
            if (previousTabStop != nullptr) {
                QWidget::setTabOrder(previousTabStop, widget);
            }
            previousTabStop = widget;
        }
    }
    dialog.setFixedSize(units.ToPixelsX(resource.width), units.ToPixelsY(resource.height));
    return units;
}

QWidget* FindControl(const QWidget& dialog, int id)
{
    if (id == control::kNone) {
        return nullptr;
    }
    const auto children = dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        const QVariant value = child->property(kControlIdProperty);
        if (value.isValid() && value.toInt() == id) {
            return child;
        }
    }
    return nullptr;
}

} // namespace kestrovan
