#pragma once

#include <cstddef>

namespace kestrovan {

// Control ids of the main dialog.
namespace control {
inline constexpr int kNone = -1; // labels
inline constexpr int kClose = 1;
inline constexpr int kStatusList = 1000;
inline constexpr int kNewX = 1001;
inline constexpr int kNewY = 1002;
inline constexpr int kGenerate = 1003;
inline constexpr int kChooseTemplate = 1004;
inline constexpr int kTemplatePath = 1005;
inline constexpr int kReset = 1006;
inline constexpr int kPointCount = 1007;
inline constexpr int kAngle = 1008;
inline constexpr int kOriginX = 1009;
inline constexpr int kOriginY = 1010;
inline constexpr int kPointsList = 1011;
inline constexpr int kDistance = 1012;
inline constexpr int kMakePoints = 1013;
inline constexpr int kDumpToFile = 1014;
inline constexpr int kRotation = 1015;
inline constexpr int kPreview = 1016;
} // namespace control

/** The kinds of control a dialog resource can hold. */
enum class ControlKind
{
    ListBox,  // unsorted, vertical scroll bar
    LineList, // the same for many lines put in at once: a view of a LineListModel
    Edit,     // single line, scrolls horizontally
    PushButton,
    DefaultPushButton, // pressed by Enter where a field does not take it
    Label,             // left-aligned static text
    Preview            // the footprint preview
};

/** How a control follows the width of a dialog larger than its resource. The extra width is shared between the
 *  left column and the right one; each control stays put, moves with a column's share, or grows by it. */
enum class HorizontalAnchor
{
    Left,         // stays where it is
    StretchLeft,  // grows by the left column's share
    AfterLeft,    // moves right by the left column's share
    StretchRight, // moves by the left column's share and grows by the right one's
    AfterRight,   // moves right by both shares
    StretchAll    // grows by both shares
};

/** How a control follows the height of a dialog larger than its resource. The extra height is shared between the
 *  lists and the preview below them. */
enum class VerticalAnchor
{
    Top,         // stays where it is
    Stretch,     // grows by the lists' share
    Bottom,      // moves down by the lists' share: the rows right under the lists
    StretchPane, // moves down by the lists' share and grows by the preview's
    End          // moves down by the whole extra height: the last row
};

/** One control of a dialog resource; position and size in dialog units, at the resource's own size. */
struct ControlEntry
{
    ControlKind kind;
    int id;
    const char* text;
    int x;
    int y;
    int width;
    int height;
    HorizontalAnchor horizontal;
    VerticalAnchor vertical;
    int names; // for a label, the id of the control it names; kNone otherwise
};

/** A dialog resource: caption, size in dialog units and the controls in tab order. */
struct DialogResource
{
    const char* caption;
    int width;
    int height;
    const ControlEntry* controls;
    std::size_t controlCount;
    int leftSharePercent; // of the width beyond the resource's, what the left column takes
    int paneSharePercent; // of the height beyond the resource's, what the preview takes
};

// Dialog resource 102, the main window.
const DialogResource& MainDialogResource();

} // namespace kestrovan
