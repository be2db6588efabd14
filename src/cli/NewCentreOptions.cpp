/*
 * Takes the options of a new centre from text to values in stages. Declare binds each option to a
 * string and a check, CheckWhole refuses half a centre after parsing, and Read converts the texts.
 * Read cannot report a failure, so it relies on both earlier stages having passed.
 */
#include "cli/NewCentreOptions.h"

#include <CLI/CLI.hpp>

#include "cli/CliCommand.h"
#include "cli/OptionChecks.h"
#include "text/NumberText.h"

namespace kestrovan {

void NewCentreOptions::Declare(CLI::App& command)
{
    command.add_option("TEMPLATE", templatePath, "the base template")->required();
    command.add_option("--west-to-east", m_westToEast, "script X of the new centre")->check(NumberCheck());
    // The typed Y in one of two conventions: --north-to-south (with the configured origin or
    // --north-to-south-origin) or --south-to-north.
    CLI::Option_group* y = command.add_option_group("Y", "the new centre's Y, in one of two conventions");
    CLI::Option* north =
        y->add_option("--north-to-south", m_northToSouth, "typed Y counted southwards: script Y = V - Y")
            ->check(NumberCheck());
    y->add_option("--south-to-north", m_southToNorth, "the script's Y itself")->check(NumberCheck());
    CLI::Option* origin =
        command.add_option("--north-to-south-origin", m_origin, "V: the script Y a typed North-to-South 0 stands for")
            ->check(OriginCheck());
    // Giving both conventions is refused here, but giving neither is allowed, because a copy may
    // stay at the template's own centre; CheckWhole finds a Y that is missing beside an X.
    y->require_option(0, 1);
    // An origin counts only for a Y typed southwards, so --south-to-north together with an origin
    // is refused.
    origin->needs(north);
    command.add_option("--rotate", m_rotate, "degrees clockwise about the centre")->check(AngleCheck());
    command
        .add_option("--anchor", m_anchor, "the template's point X,Y (script coordinates) that goes to the new centre")
        ->check(AnchorCheck());
}

bool NewCentreOptions::YGiven(const CLI::App& command) const
{
    return Given(command, "--south-to-north") || Given(command, "--north-to-south");
}

// Without the new centre a copy stands at the template's own centre.
std::string NewCentreOptions::CheckWhole(const CLI::App& command) const
{
    const bool yGiven = YGiven(command);
    // Both given or both missing passes. With X alone, yGiven is false and the other side true, so
    // the message names the two Y options.
    if (yGiven == Given(command, "--west-to-east")) {
        return std::string();
    }
    return yGiven ? "missing option --west-to-east" : "missing option --north-to-south or --south-to-north";
}

void NewCentreOptions::Read(const CLI::App& command)
{
    const bool southToNorth = Given(command, "--south-to-north");
    // Y alone can stand for the whole centre, since CheckWhole has already refused a Y without an
    // X.
    centreGiven = YGiven(command);
    westToEast = static_cast<float>(ReadCheckedNumber(m_westToEast));
    westToEastText = m_westToEast;
    typedYText = southToNorth ? m_southToNorth : m_northToSouth;
    typedY = ReadCheckedNumber(typedYText);
    // When neither branch applies, yRule stays empty and the caller takes the configured origin.
    if (southToNorth) {
        yRule = YRule();
        yRule->countsFromNorth = false;
    } else if (Given(command, "--north-to-south-origin")) {
        yRule = YRule::FromValue(std::string(TrimWhiteSpace(m_origin)));
    }
    if (Given(command, "--anchor")) {
        // ReadAnchor fills an existing point, so one is made first; its result needs no test
        // because AnchorCheck accepted the same text.
        anchor.emplace();
        ReadAnchor(m_anchor, *anchor);
    }
    rotationGiven = Given(command, "--rotate");
    rotation = ReadCheckedNumber(m_rotate);
}

} // namespace kestrovan
