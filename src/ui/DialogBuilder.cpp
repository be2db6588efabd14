/*
 * Builds a dialog from a constant table of controls and lays it out again for each new size.
 * BuildDialog creates the widgets, widens the horizontal dialog unit until the label and button
 * texts fit, links labels and tab order, and places everything through PlaceControls. It returns
 * the units it ended with; later PlaceControls calls need these same units. Each widget carries
 * its id and table row as dynamic properties, which tie it back to its entry.
 */
#include "ui/DialogBuilder.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <utility>
#include <vector>

#include "ui/LineListModel.h"
#include "ui/PreviewPane.h"

namespace kestrovan {

namespace {

constexpr const char* kControlIdProperty = "kestrovanControlId";
// The control's row in its resource, by which it is placed.
constexpr const char* kControlRowProperty = "kestrovanControlRow";

// The control's rectangle for the extra room the dialog has beyond its resource's size.
QRect Anchored(QRect rect, const ControlEntry& entry, int leftShare, int rightShare, int listShare, int paneShare)
{
    // Shares are in pixels, and each switch changes one axis only. With a left share of 60 and a
    // right share of 40, a StretchLeft control 398 wide becomes 458 wide, while a StretchRight one
    // moves by 60 and grows by 40, so the gap between the columns stays the same.
    switch (entry.horizontal) {
    case HorizontalAnchor::Left:
        break;
    case HorizontalAnchor::StretchLeft:
        rect.setWidth(rect.width() + leftShare);
        break;
    case HorizontalAnchor::AfterLeft:
        rect.translate(leftShare, 0);
        break;
    case HorizontalAnchor::StretchRight:
        rect.translate(leftShare, 0);
        rect.setWidth(rect.width() + rightShare);
        break;
    case HorizontalAnchor::AfterRight:
        rect.translate(leftShare + rightShare, 0);
        break;
    case HorizontalAnchor::StretchAll:
        rect.setWidth(rect.width() + leftShare + rightShare);
        break;
    }
    switch (entry.vertical) {
    case VerticalAnchor::Top:
        break;
    case VerticalAnchor::Stretch:
        rect.setHeight(rect.height() + listShare);
        break;
    case VerticalAnchor::Bottom:
        rect.translate(0, listShare);
        break;
    case VerticalAnchor::StretchPane:
        rect.translate(0, listShare);
        rect.setHeight(rect.height() + paneShare);
        break;
    case VerticalAnchor::End:
        rect.translate(0, listShare + paneShare);
        break;
    }
    return rect;
}

QWidget* CreateControl(QDialog& dialog, const ControlEntry& entry)
{
    const QString text = QString::fromUtf8(entry.text);
    switch (entry.kind) {
    case ControlKind::ListBox:
    case ControlKind::LineList: {
        QListView* list = nullptr;
        // QListWidget comes with a model of its own and accepts no other, so a list that shows a
        // LineListModel has to be a plain QListView.
        if (entry.kind == ControlKind::ListBox) {
            auto* widget = new QListWidget(&dialog);
            widget->setSortingEnabled(false);
            list = widget;
        } else {
            list = new QListView(&dialog);
            list->setModel(new LineListModel(list));
            list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        }
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // A line wider than the list is scrolled to, not cut short.
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        list->setTextElideMode(Qt::ElideNone);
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
    case ControlKind::Preview:
        return new PreviewPane(&dialog);
    }
    // Reached only by a value outside the enum, since each kind above returns its widget.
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
    // A button also needs its margin once, and its frame and default indicator on both sides: a
    // text of 80 with margin 6, frame 2 and indicator 1 needs 80 + 6 + 4 + 2 = 92 pixels.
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
    // The string has 52 letters, so dividing by 26 gives twice the average width, and (n + 1) / 2
    // rounds that to whole pixels: a width of 400 gives 15, then 8. The lower limit of 1 keeps
    // controls from shrinking to nothing.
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
        // The row, not the id, leads back to the entry, because labels share the id kNone.
        widget->setProperty(kControlRowProperty, static_cast<int>(i));
        if (entry.id != control::kNone) {
            widget->setObjectName(QStringLiteral("control%1").arg(entry.id));
        }
        built.emplace_back(widget, &entry);
    }

    DialogUnits units = DialogUnitsOf(dialog.font());
    for (const auto& [widget, entry] : built) {
        const int needed = TextWidthNeeded(*widget, *entry);
        // One baseX serves the whole dialog and only grows, so texts checked earlier still fit. A
        // label 52 units wide that needs 100 pixels gets 91 at baseX 7 and 104 at 8, so 8 is kept.
        // An entry with a text must have a positive width, or the loop would find no end.
        while (units.ToPixelsX(entry->width) < needed) {
            ++units.baseX;
        }
        // Buddies are linked only after all controls exist, so a label may stand before or after
        // the control it names in the table.
        if (entry->kind == ControlKind::Label && entry->names != control::kNone) {
            static_cast<QLabel*>(widget)->setBuddy(FindControl(dialog, entry->names));
        }
    }

    QWidget* previousTabStop = nullptr;
    for (const auto& [widget, entry] : built) {
        // Widgets that Tab does not stop at, such as plain labels, are left out of the chain. The
        // pairs are linked front to back, so the order follows the table.
        if (widget->focusPolicy() & Qt::TabFocus) {
            if (previousTabStop != nullptr) {
                QWidget::setTabOrder(previousTabStop, widget);
            }
            previousTabStop = widget;
        }
    }
    const QSize size(units.ToPixelsX(resource.width), units.ToPixelsY(resource.height));
    dialog.setMinimumSize(size);
    dialog.resize(size);
    // Placed explicitly, because Qt holds back the resize event of a dialog that is not yet shown.
    PlaceControls(dialog, resource, units);
    return units;
}

void PlaceControls(QWidget& dialog, const DialogResource& resource, const DialogUnits& units)
{
    // A dialog smaller than the resource counts as having no extra room, so the shares do not turn
    // negative.
    const int extraWidth = std::max(0, dialog.width() - units.ToPixelsX(resource.width));
    const int extraHeight = std::max(0, dialog.height() - units.ToPixelsY(resource.height));
    const int leftShare = extraWidth * resource.leftSharePercent / 100;
    // The remainder, not a second percentage, so integer division loses no pixel: 101 extra pixels
    // at 60 percent split into 60 and 41. The height is split the same way.
    const int rightShare = extraWidth - leftShare;
    const int paneShare = extraHeight * resource.paneSharePercent / 100;
    const int listShare = extraHeight - paneShare;
    const auto children = dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        bool isControl = false;
        const int row = child->property(kControlRowProperty).toInt(&isControl);
        // Children without the row property keep their geometry, and a row beyond this resource's
        // table is not used as an index.
        if (!isControl || row < 0 || static_cast<std::size_t>(row) >= resource.controlCount) {
            continue;
        }
        const ControlEntry& entry = resource.controls[row];
        child->setGeometry(Anchored(units.ToPixels(entry.x, entry.y, entry.width, entry.height), entry, leftShare,
                                    rightShare, listShare, paneShare));
    }
}

QWidget* FindControl(const QWidget& dialog, int id)
{
    // Several labels can carry kNone, so searching for it would return an arbitrary one of them.
    if (id == control::kNone) {
        return nullptr;
    }
    const auto children = dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        const QVariant value = child->property(kControlIdProperty);
        // A missing property gives an invalid variant whose toInt() is 0; without isValid() such a
        // child would match id 0.
        if (value.isValid() && value.toInt() == id) {
            return child;
        }
    }
    return nullptr;
}

QLabel* FindLabelOf(const QWidget& dialog, int id)
{
    const QWidget* control = FindControl(dialog, id);
    if (control == nullptr) {
        return nullptr;
    }
    const auto labels = dialog.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    for (QLabel* label : labels) {
        if (label->buddy() == control) {
            return label;
        }
    }
    return nullptr;
}

} // namespace kestrovan
