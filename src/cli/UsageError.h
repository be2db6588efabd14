#pragma once

#include <string>

namespace CLI {
class App;
class Error;
} // namespace CLI

namespace kestrovan {

// What CLI11 refused, said in the program's words: "missing option --origin-x", "option --rotate needs a value",
// "option --rotate given twice", "options --north-to-south and --south-to-north exclude each other"; any other
// refusal (a check's, "--rotate: not a number: "abc"") as CLI11 says it. command is the command the line chose,
// or the program; lastArgument the command line's last argument, which is where a value ran out.
std::string UsageErrorMessage(const CLI::App& command, const CLI::Error& error, const std::string& lastArgument);

} // namespace kestrovan
