#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QString>

class QListView;
class QListWidget;
class QWidget;

namespace kestrovan {

// Units of control text that a number field is read from, and that of the point count.
inline constexpr int kEditNumberUnits = 39;
inline constexpr int kPointCountUnits = 19;

// UTF-8 logic text to UTF-16 control text. ASCII keeps its values; a 0 byte is kept as a 0 unit.
QString Utf8ToUtf16(const std::string& text);
// UTF-16 control text to UTF-8 logic text.
std::string Utf16ToUtf8(const QString& text);

// The first maxUnits units of the text of the dialog's control with the id; empty when there is no such control.
QString GetControlText(const QWidget& dialog, int id, int maxUnits);
// The number typed into the edit (its first 39 units), rounded to float; text without a number gives 0.
float ReadEditNumber(const QWidget& dialog, int id);
// Whether the edit's first 39 units hold a number, which ReadEditNumber would read.
bool EditHoldsNumber(const QWidget& dialog, int id);
// The number typed into the edit (its first 39 units) in double, for a value that is converted before it is rounded.
double ReadEditDecimal(const QWidget& dialog, int id);
// The count typed into the edit (its first 19 units), by the integer rules; text without digits gives 0.
std::int32_t ReadPointCount(const QWidget& dialog, int id);

// Appends a line to the list and selects the first or the new last line. The line is shown whole, and its tooltip
// holds it whole as well, for a line wider than the list.
void AddStatusLine(QListWidget& list, const std::string& lineText, bool useFallbackIfEmpty,
                   const std::string& fallbackText, bool selectFirst);
// The text of the list's line at the index as UTF-8; empty for an index out of range.
std::string GetListBoxLine(const QListWidget& list, int index);
// The same for a list that shows a LineListModel (or for a QListWidget, seen as a view).
void AddStatusLine(QListView& list, const std::string& lineText, bool useFallbackIfEmpty,
                   const std::string& fallbackText, bool selectFirst);
std::string GetListBoxLine(const QListView& list, int index);
// The lines of a list that shows a LineListModel: all put in at once, with the last one selected and shown.
void ShowListLines(QListView& list, std::vector<std::string> lines);
const std::vector<std::string>& ListLines(const QListView& list);

} // namespace kestrovan
