#pragma once

#include <string>

#include "cli/CliCommand.h"

namespace kestrovan {

/** kestrovan-cli --version: the version, the layout in use, where output goes and where the configuration is
 * read from. */
class VersionCommand : public CliCommand
{
public:
    const char* Name() const override;
    const char* Summary() const override;
    const char* Synopsis() const override;
    const char* Description() const override;
    // Adds --version to the program's own options.
    void Declare(CLI::App& program) override;
    std::string Check(const CLI::App& program) override;
    int Run(const std::string& programDirectory, std::ostream& out, std::ostream& err) const override;
    // Whether the command line asked for the version.
    bool Asked() const;

private:
    const CLI::Option* m_flag = nullptr;
};

} // namespace kestrovan
