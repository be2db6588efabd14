#include "ui/DialogResource.h"

namespace kestrovan {

namespace {

using K = ControlKind;
using H = HorizontalAnchor;
using V = VerticalAnchor;
constexpr int kNone = control::kNone;

// In tab order. x, y, width, height are dialog units. The left column holds the template controls with the status
// list, the right one the point-line controls with their list; the preview and CLOSE span both.
constexpr ControlEntry kMainDialogControls[] = {
    {K::ListBox, control::kStatusList, "", 7, 7, 398, 166, H::StretchLeft, V::Stretch, kNone},
    {K::Edit, control::kTemplatePath, "", 7, 179, 332, 14, H::StretchLeft, V::Bottom, kNone},
    {K::PushButton, control::kChooseTemplate, "Choose Template", 343, 179, 62, 13, H::AfterLeft, V::Bottom, kNone},
    {K::PushButton, control::kReset, "RESET", 7, 202, 398, 14, H::StretchLeft, V::Bottom, kNone},
    {K::Edit, control::kNewX, "", 61, 223, 50, 14, H::Left, V::Bottom, kNone},
    {K::Edit, control::kNewY, "", 177, 223, 50, 14, H::Left, V::Bottom, kNone},
    {K::Edit, control::kRotation, "", 301, 223, 36, 14, H::Left, V::Bottom, kNone},
    {K::PushButton, control::kGenerate, "Generate", 343, 223, 62, 13, H::AfterLeft, V::Bottom, kNone},
    {K::Edit, control::kOriginX, "", 450, 16, 46, 14, H::AfterLeft, V::Top, kNone},
    {K::Edit, control::kOriginY, "", 531, 16, 46, 14, H::AfterLeft, V::Top, kNone},
    {K::Edit, control::kDistance, "", 520, 37, 40, 14, H::AfterLeft, V::Top, kNone},
    {K::Edit, control::kAngle, "", 520, 55, 40, 14, H::AfterLeft, V::Top, kNone},
    {K::Edit, control::kPointCount, "", 520, 73, 40, 14, H::AfterLeft, V::Top, kNone},
    {K::LineList, control::kPointsList, "", 418, 93, 162, 113, H::StretchRight, V::Stretch, kNone},
    {K::PushButton, control::kMakePoints, "Make Points", 418, 214, 76, 19, H::AfterLeft, V::Bottom, kNone},
    {K::PushButton, control::kDumpToFile, "Dump to File", 504, 214, 76, 19, H::AfterRight, V::Bottom, kNone},
    {K::Preview, control::kPreview, "", 7, 245, 587, 110, H::StretchAll, V::StretchPane, kNone},
    {K::DefaultPushButton, control::kClose, "CLOSE", 7, 359, 587, 14, H::StretchAll, V::End, kNone},
    {K::Label, kNone, "West-to-East X:", 7, 225, 52, 8, H::Left, V::Bottom, control::kNewX},
    {K::Label, kNone, "North-to-South Y:", 117, 225, 58, 8, H::Left, V::Bottom, control::kNewY},
    {K::Label, kNone, "Rotation, CW, deg:", 233, 225, 66, 8, H::Left, V::Bottom, control::kRotation},
    {K::Label, kNone, "Number of Points:", 456, 75, 58, 8, H::AfterLeft, V::Top, control::kPointCount},
    {K::Label, kNone, "Angle from N, CW, deg:", 436, 58, 78, 8, H::AfterLeft, V::Top, control::kAngle},
    {K::Label, kNone, "Origin X", 420, 19, 26, 8, H::AfterLeft, V::Top, control::kOriginX},
    {K::Label, kNone, "Origin Y", 502, 19, 26, 8, H::AfterLeft, V::Top, control::kOriginY},
    {K::Label, kNone, "Distance:", 483, 39, 31, 8, H::AfterLeft, V::Top, control::kDistance},
};

// The status list's lines (paths) are longer than the point lines, so the left column takes more of the room.
constexpr int kLeftSharePercent = 60;
// A taller window is as much for a larger picture as for longer lists.
constexpr int kPaneSharePercent = 50;

constexpr DialogResource kMainDialog = {"Kestrovan",
                                        601,
                                        380,
                                        kMainDialogControls,
                                        sizeof(kMainDialogControls) / sizeof(kMainDialogControls[0]),
                                        kLeftSharePercent,
                                        kPaneSharePercent};

} // namespace

const DialogResource& MainDialogResource()
{
    return kMainDialog;
}

} // namespace kestrovan
