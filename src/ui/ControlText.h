#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QColor>
#include <QString>

#include "text/TextLines.h"
#include "workspace/Workspace.h"

class QListView;
class QListWidget;
class QWidget;

namespace kestrovan {

// UTF-8 logic text to UTF-16 control text. ASCII keeps its values; a 0 byte is kept as a 0 unit.
QString Utf8ToUtf16(const std::string& text);
// UTF-16 control text to UTF-8 logic text.
std::string Utf16ToUtf8(const QString& text);

// Appends a line to the list and selects it. The line is shown whole, and its tooltip holds it whole as well, for a
// line wider than the list.
void AddStatusLine(QListWidget& list, const std::string& lineText);
// The colours of warning and error lines, and the item role that holds a line's ReportLine::Kind.
inline constexpr QRgb kWarningColour = 0xFFB86E00u;
inline constexpr QRgb kErrorColour = 0xFFD32F2Fu;
inline constexpr int kReportKindRole = Qt::UserRole + 1;
// Appends a line of the workspace's report, marked by its kind: warnings and notes with the theme's warning
// icon and colour, errors with its error icon and colour, and the reason after an error in the error colour.
void AddReportLine(QListWidget& list, const ReportLine& line);
// The lines of a list that shows a LineListModel: all put in at once, with the last one selected and shown.
void ShowListLines(QListView& list, TextLines lines);
const TextLines& ListLines(const QListView& list);

} // namespace kestrovan
