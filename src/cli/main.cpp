#include <iostream>

#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "cli/Console.h"
#include "cli/ProgramDirectory.h"

int main(int argc, char** argv)
{
    using namespace kestrovan;
    PrepareConsole();
    const CliParseResult parsed = ParseCliArguments(Utf8Arguments(argc, argv));
    if (!parsed.ok) {
        std::cerr << "kestrovan-cli: " << parsed.error;
        return kExitUsage;
    }
    if (parsed.arguments.command == CliArguments::Command::Help) {
        std::cout << parsed.helpText;
        std::cout.flush();
        return std::cout ? kExitDone : kExitRefused;
    }
    return RunCliCommand(parsed.arguments, ProgramDirectory(argc > 0 ? argv[0] : ""), std::cout, std::cerr);
}
