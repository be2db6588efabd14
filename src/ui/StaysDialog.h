#pragma once

#include <string>
#include <vector>

class QWidget;

namespace kestrovan {

/** The list of everything a copy leaves where it is, each with its line of the template, to read and copy. */
class StaysDialog
{
public:
    // Shows the lines ("line N: WHAT: REASON"), each followed by the template's line N, in a modal dialog whose
    // text can be selected and copied.
    static void Show(QWidget* parent, const std::string& templatePath, const std::vector<std::string>& details);
    // The dialog's text: each detail line, then its template line indented, read from the file.
    static std::string Text(const std::string& templatePath, const std::vector<std::string>& details);
};

} // namespace kestrovan
