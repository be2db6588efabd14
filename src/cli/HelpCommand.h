#pragma once

#include <string>
#include <vector>

#include "cli/CliCommand.h"

namespace kestrovan {

/** kestrovan-cli --help and COMMAND --help: the usage of every command, made of their declarations, or the usage
 * CLI11 makes of one command's options. */
class HelpCommand : public CliCommand
{
public:
    // The commands in the order of their lines in the usage, and in the order of their paragraphs below them.
    HelpCommand(std::vector<const CliCommand*> lineOrder, std::vector<const CliCommand*> paragraphOrder);

    const char* Name() const override;
    const char* Summary() const override;
    const char* Synopsis() const override;
    const char* Description() const override;
    // Adds --help to the program's own options.
    void Declare(CLI::App& program) override;
    std::string Check(const CLI::App& program) override;
    int Run(const std::string& programDirectory, std::ostream& out, std::ostream& err) const override;

    // Whether the command line asked for the usage of every command.
    bool Asked() const;
    // The usage of every command, each line ended by LF.
    std::string Usage() const;
    // What Run prints: the usage of every command, or that of one.
    void SetText(std::string text);

private:
    std::vector<const CliCommand*> m_lineOrder;
    std::vector<const CliCommand*> m_paragraphOrder;
    const CLI::Option* m_flag = nullptr;
    std::string m_text;
};

} // namespace kestrovan
