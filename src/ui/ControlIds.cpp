/*
 * Turns numeric control ids into the object names of the dialog's layout and finds widgets through
 * them. A lookup goes from the id to its name in a constant table, then to the widget with that
 * name below the dialog, and for labels on to the buddy link. A miss at either step gives null, so
 * callers have to test the result.
 */
#include "ui/ControlIds.h"

#include <QLabel>
#include <QWidget>

namespace kestrovan {

namespace {

struct ControlNameEntry
{
    int id;
    const char* name;
};

// The first row with a matching id wins, so an id should stand here once; a control without a row
// cannot be found by id.
constexpr ControlNameEntry kControlNames[] = {
    {control::kClose, "closeButton"},
    {control::kStatusList, "statusList"},
    {control::kNewX, "newXEdit"},
    {control::kNewY, "newYEdit"},
    {control::kGenerate, "generateButton"},
    {control::kChooseTemplate, "chooseTemplateButton"},
    {control::kTemplatePath, "templatePathEdit"},
    {control::kReset, "resetButton"},
    {control::kPointCount, "pointCountEdit"},
    {control::kAngle, "angleEdit"},
    {control::kOriginX, "originXEdit"},
    {control::kOriginY, "originYEdit"},
    {control::kPointsList, "pointsList"},
    {control::kDistance, "distanceEdit"},
    {control::kMakePoints, "makePointsButton"},
    {control::kDumpToFile, "dumpToFileButton"},
    {control::kRotation, "rotationEdit"},
    {control::kPreview, "preview"},
    {control::kYConvention, "yConventionBox"},
    {control::kHeights, "heightsBox"},
    {control::kUniqueNames, "uniqueNamesBox"},
    {control::kTurnWithLine, "turnWithLineBox"},
    {control::kGenerateAtPoints, "generateAtPointsButton"},
    {control::kMap, "mapButton"},
    {control::kMoveLookAlikes, "moveLookAlikesBox"},
};

} // namespace

const char* ControlName(int id)
{
    for (const ControlNameEntry& entry : kControlNames) {
        if (entry.id == id) {
            return entry.name;
        }
    }
    return nullptr;
}

QWidget* FindControl(const QWidget& dialog, int id)
{
    const char* name = ControlName(id);
    // The null test matters: findChild with a null string matches every object name and would
    // return some unrelated widget.
    return name != nullptr ? dialog.findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
}

QLabel* FindLabelOf(const QWidget& dialog, int id)
{
    const QWidget* control = FindControl(dialog, id);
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
