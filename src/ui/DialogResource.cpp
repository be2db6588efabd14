#include "ui/DialogResource.h"

namespace kestrovan {

namespace {

using K = ControlKind;

// In tab order. x, y, width, height are dialog units.
constexpr ControlEntry kMainDialogControls[] = {
    {K::ListBox, control::kStatusList, "", 7, 7, 379, 126},
    {K::Edit, control::kTemplatePath, "", 7, 139, 315, 14},
    {K::PushButton, control::kChooseTemplate, "Choose Template", 326, 139, 62, 13},
    {K::PushButton, control::kReset, "RESET", 7, 162, 379, 14},
    {K::Edit, control::kNewX, "", 61, 183, 44, 14},
    {K::Edit, control::kNewY, "", 170, 183, 44, 14},
    {K::Edit, control::kRotation, "", 285, 183, 37, 14},
    {K::PushButton, control::kGenerate, "Generate", 326, 183, 62, 13},
    {K::Edit, control::kOriginX, "", 433, 16, 46, 14},
    {K::Edit, control::kOriginY, "", 514, 16, 46, 14},
    {K::Edit, control::kDistance, "", 503, 37, 40, 14},
    {K::Edit, control::kAngle, "", 503, 55, 40, 14},
    {K::Edit, control::kPointCount, "", 503, 73, 40, 14},
    {K::ListBox, control::kPointsList, "", 401, 93, 162, 73},
    {K::PushButton, control::kMakePoints, "Make Points", 401, 174, 76, 19},
    {K::PushButton, control::kDumpToFile, "Dump to File", 485, 174, 76, 19},
    {K::DefaultPushButton, control::kClose, "CLOSE", 7, 205, 570, 14},
    {K::Label, control::kNone, "West-to-East X:", 7, 185, 52, 8},
    {K::Label, control::kNone, "North-to-South Y:", 110, 185, 58, 8},
    {K::Label, control::kNone, "Rotation, CW, deg:", 219, 185, 64, 8},
    {K::Label, control::kNone, "Number of Points:", 439, 75, 58, 8},
    {K::Label, control::kNone, "Angle from N, CW, deg:", 419, 58, 78, 8},
    {K::Label, control::kNone, "Origin X", 403, 19, 26, 8},
    {K::Label, control::kNone, "Origin Y", 485, 19, 26, 8},
    {K::Label, control::kNone, "Distance:", 466, 39, 31, 8},
};

constexpr DialogResource kMainDialog = {"Kestrovan", 584, 226, kMainDialogControls,
                                        sizeof(kMainDialogControls) / sizeof(kMainDialogControls[0])};

} // namespace

const DialogResource& MainDialogResource()
{
    return kMainDialog;
}

} // namespace kestrovan
