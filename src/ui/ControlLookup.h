#pragma once

class QLabel;
class QWidget;

namespace kestrovan {

// The dialog's control with the object name its .ui layout gives it, or null.
QWidget* FindControl(const QWidget& dialog, const char* objectName);
// The label whose buddy is the control with the object name, or null.
QLabel* FindLabelOf(const QWidget& dialog, const char* objectName);

} // namespace kestrovan
