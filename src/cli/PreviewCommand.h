#pragma once

#include <string>

#include "cli/CliCommand.h"
#include "cli/NewCentreOptions.h"

namespace kestrovan {

/** kestrovan-cli preview: draws the template and the copy as an SVG picture. */
class PreviewCommand : public CliCommand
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
        std::string outputFile;      // the new SVG file
        bool moveLookAlikes = false; // arrays that look like positions move
        std::string mapPicture;      // the terrain's map drawn beneath, or empty
        double mapSize = 0.0;        // the metres the map picture covers on both axes
    };

    Arguments m_arguments;
    std::string m_map;
    std::string m_mapSize;
};

} // namespace kestrovan
