#pragma once

#include <string>

#include "cli/CliCommand.h"

namespace kestrovan {

/** kestrovan-cli center: prints the centre of the template's positions. */
class CenterCommand : public CliCommand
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
    /** What the run takes. */
    struct Arguments
    {
        std::string templatePath;
        bool details = false;        // one line for everything that stays
        bool moveLookAlikes = false; // arrays that look like positions move
    };

    Arguments m_arguments;
};

} // namespace kestrovan
