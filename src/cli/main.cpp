/*
 * Prepares the console, parses the arguments as UTF-8 and runs the chosen command, whose result
 * becomes the exit code; without a command it prints the parse error.
 */
#include <iostream>

#include "cli/CommandLine.h"
#include "cli/CommandOutput.h"
#include "cli/Console.h"
#include "cli/ProgramDirectory.h"

int main(int argc, char** argv)
{
    using namespace kestrovan;
    PrepareConsole();
    CommandLine commandLine;
    const CliParseResult parsed = commandLine.Parse(Utf8Arguments(argc, argv));
    if (parsed.command == nullptr) {
        std::cerr << "kestrovan-cli: " << parsed.error;
        return kExitUsage;
    }
    return parsed.command->Run(ProgramDirectory(argc > 0 ? argv[0] : ""), std::cout, std::cerr);
}
