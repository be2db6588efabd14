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
} // namespace control

/** The kinds of control a dialog resource can hold. */
enum class ControlKind
{
    ListBox, // unsorted, vertical scroll bar
    Edit,    // single line, scrolls horizontally
    PushButton,
    DefaultPushButton, // pressed by Enter
    Label              // left-aligned static text
};

/** One control of a dialog resource; position and size in dialog units. */
struct ControlEntry
{
    ControlKind kind;
    int id;
    const char* text;
    int x;
    int y;
    int width;
    int height;
};

/** A dialog resource: caption, size in dialog units and the controls in tab order. */
struct DialogResource
{
    const char* caption;
    int width;
    int height;
    const ControlEntry* controls;
    std::size_t controlCount;
};

// Dialog resource 102, the main window.
const DialogResource& MainDialogResource();

} // namespace kestrovan
