#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "template/TemplateReport.h"

class QWidget;

namespace kestrovan {

/** The arrays that look like positions, one check box each: ticked moves it, unticked keeps it in place. */
struct LookAlikeTicks
{
    bool offered = false;             // false: the arrays are only listed, as "Move look-alikes" is off
    std::vector<LookAlikeLine> lines; // in file order: a line's place is its number
    std::vector<std::uint32_t> kept;  // the numbers the user keeps in place, ascending; any other that does not
                                      // move cannot, and has no check box to tick
    // Moves the look-alike of that number or keeps it, and gives the lines as they are then.
    std::function<std::vector<LookAlikeLine>(std::uint32_t number, bool moves)> choose;
};

/** The list of everything a copy leaves where it is, each with its line of the template, to read and copy. */
class StaysDialog
{
public:
    // The object names of the dialog's parts, for tests.
    static constexpr const char* kTextName = "staysText";
    static constexpr const char* kLookAlikeListName = "lookAlikeList";

    // Shows the lines ("line N: WHAT: REASON"), each followed by the template's line N, in a modal dialog whose
    // text can be selected and copied; below them, when offered, a check box for each look-alike.
    static void Show(QWidget* parent, const std::string& templatePath, const std::vector<std::string>& details,
                     const LookAlikeTicks& ticks = {});
    // The dialog's text: each detail line, then its template line indented, read from the file.
    static std::string Text(const std::string& templatePath, const std::vector<std::string>& details);
    // The check box's text of a look-alike, as the detail lines name it.
    static std::string LookAlikeText(const LookAlikeLine& line);
};

} // namespace kestrovan
