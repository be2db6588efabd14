#include "ui/DialogResource.h"

namespace kestrovan {

namespace {

using K = ControlKind;

// In tab order. x, y, width, height are dialog units.
constexpr ControlEntry kMainDialogControls[] = {
    {K::ListBox, control::kStatusList, "", 7, 7, 304, 126},
    {K::Edit, control::kTemplatePath, "", 7, 139, 240, 14},
    {K::PushButton, control::kChooseTemplate, "Choose Template", 251, 139, 62, 13},
    {K::PushButton, control::kReset, "RESET", 7, 162, 304, 14},
    {K::Edit, control::kNewX, "", 69, 183, 50, 14},
    {K::Edit, control::kNewY, "", 186, 183, 50, 14},
    {K::PushButton, control::kGenerate, "Generate", 251, 183, 62, 13},
    {K::Edit, control::kOriginX, "", 358, 16, 46, 14},
    {K::Edit, control::kOriginY, "", 439, 16, 46, 14},
    {K::Edit, control::kDistance, "", 428, 37, 40, 14},
    {K::Edit, control::kAngle, "", 428, 55, 40, 14},
    {K::Edit, control::kPointCount, "", 428, 73, 40, 14},
    {K::ListBox, control::kPointsList, "", 326, 93, 162, 73},
    {K::PushButton, control::kMakePoints, "Make Points", 326, 174, 76, 19},
    {K::PushButton, control::kDumpToFile, "Dump to File", 410, 174, 76, 19},
    {K::DefaultPushButton, control::kClose, "CLOSE", 7, 205, 495, 14},
    {K::Label, control::kNone, "West-to-East X:", 15, 185, 52, 8},
    {K::Label, control::kNone, "North-to-South Y:", 125, 185, 58, 8},
    {K::Label, control::kNone, "Number of Points:", 364, 75, 58, 8},
    {K::Label, control::kNone, "Angle from N, CW, deg:", 344, 58, 78, 8},
    {K::Label, control::kNone, "Origin X", 328, 19, 26, 8},
    {K::Label, control::kNone, "Origin Y", 410, 19, 26, 8},
    {K::Label, control::kNone, "Distance:", 391, 39, 31, 8},
};

constexpr DialogResource kMainDialog = {"Kestrovan", 509, 226, kMainDialogControls,
                                        sizeof(kMainDialogControls) / sizeof(kMainDialogControls[0])};

} // namespace

const DialogResource& MainDialogResource()
{
    return kMainDialog;
}

} // namespace kestrovan
