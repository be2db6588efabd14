#pragma once

#include <QRect>

#include "ui/DialogResource.h"

class QDialog;
class QFont;
class QLabel;
class QWidget;

namespace kestrovan {

/** The pixel size of dialog units: a quarter of the average character width across, an eighth of the height down. */
struct DialogUnits
{
    int baseX = 0; // average character width in pixels
    int baseY = 0; // character height in pixels

    int ToPixelsX(int units) const { return (units * baseX + 2) / 4; }
    int ToPixelsY(int units) const { return (units * baseY + 4) / 8; }
    // The edges are rounded, not the size: controls whose edges meet in dialog units meet in pixels too, whatever
    // the character width.
    QRect ToPixels(int x, int y, int width, int height) const
    {
        const int left = ToPixelsX(x);
        const int top = ToPixelsY(y);
        return QRect(left, top, ToPixelsX(x + width) - left, ToPixelsY(y + height) - top);
    }
};

// Dialog units of a font, measured the way the dialog templates were laid out.
DialogUnits DialogUnitsOf(const QFont& font);
// Creates the resource's controls as children of the dialog in tab order, sets its caption, and makes the
// resource's size its smallest and first size. A font wider than the one the resource was laid out for stretches
// the dialog so that no text is clipped.
DialogUnits BuildDialog(QDialog& dialog, const DialogResource& resource);
// Puts every control of the resource where the dialog's present size wants it: at the resource's size exactly where
// the table says, in a larger dialog moved and grown by its anchors.
void PlaceControls(QWidget& dialog, const DialogResource& resource, const DialogUnits& units);
// The dialog's control with the id, or null.
QWidget* FindControl(const QWidget& dialog, int id);
// The label that names the control with the id, or null.
QLabel* FindLabelOf(const QWidget& dialog, int id);

} // namespace kestrovan
