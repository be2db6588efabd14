#pragma once

#include <string>
#include <vector>

#include "cli/CliCommand.h"
#include "cli/NewCentreOptions.h"
#include "template/CopyStyle.h"

namespace kestrovan {

/** kestrovan-cli generate: writes a copy of the template moved to a new centre, or one at every point of a points
 * file. */
class GenerateCommand : public CliCommand
{
public:
    const char* Name() const override;
    const char* Summary() const override;
    const char* Synopsis() const override;
    const char* Description() const override;
    void Declare(CLI::App& command) override;
    std::string Check(const CLI::App& command) override;
    int Run(const std::string& programDirectory, std::ostream& out, std::ostream& err) const override;

private:
    /** What the run takes, every number already read. */
    struct Arguments : NewCentreOptions
    {
        std::string outputDirectory;             // empty means the configured one
        bool details = false;                    // one line for everything that stays
        bool moveLookAlikes = false;             // arrays that look like positions move
        HeightMode heights = HeightMode::Ground; // what a height above the sea gets
        bool uniqueNames = false;
        std::vector<std::string> keptNames; // with uniqueNames: the names given to --keep-names
        std::string atPoints;               // a points file, one copy at each point; empty: none
        bool turnWithLine = false;          // with atPoints: the line's bearing turns every copy
    };

    Arguments m_arguments;
    std::string m_outputDir;
    std::string m_heights;
    std::string m_keepNames;
};

} // namespace kestrovan
