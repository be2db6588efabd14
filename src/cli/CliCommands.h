#pragma once

#include <ostream>
#include <string>

#include "cli/CliArguments.h"

namespace kestrovan {

// Exit statuses of kestrovan-cli.
inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 1;
inline constexpr int kExitUsage = 2;

// Runs one parsed command line. programDirectory is the executable's folder, ending with a separator (or empty):
// it decides the layout, which gives the configuration for generate without --output-dir and for --version.
// Results go to out, refusals and failures to err.
int RunCliCommand(const CliArguments& arguments, const std::string& programDirectory, std::ostream& out,
                  std::ostream& err);

} // namespace kestrovan
