#pragma once

class QLabel;
class QWidget;

namespace kestrovan {

// Control ids of the main dialog; each stands for an object name of the dialog's .ui layout.
namespace control {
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
inline constexpr int kYConvention = 1017; // the drop-down that labels the Y field
inline constexpr int kHeights = 1018;
inline constexpr int kUniqueNames = 1019;
inline constexpr int kTurnWithLine = 1020;
inline constexpr int kGenerateAtPoints = 1021;
inline constexpr int kMap = 1022; // Map…: the terrain's picture under the preview
inline constexpr int kMoveLookAlikes = 1023;
} // namespace control

// The object name of the control with the id, or null for an unknown id.
const char* ControlName(int id);
// The dialog's control with the id, or null.
QWidget* FindControl(const QWidget& dialog, int id);
// The label whose buddy is the control with the id, or null.
QLabel* FindLabelOf(const QWidget& dialog, int id);

} // namespace kestrovan
