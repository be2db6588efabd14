#pragma once

#include <string>

namespace kestrovan {

class ConfigStore;

// The defaults file of a program directory: SystemData<sep>Kestrovan.defaults below it.
std::string DefaultsFilePath(const std::string& programDirectory);

/** The directories the configuration gives the program, or the one line that says why it gives none. */
struct ProgramDirectories
{
    std::string error;           // empty when both directories are known
    std::string systemDirectory; // program directory + SYSTEM_PATH + separator, or empty
    std::string outputDirectory; // program directory + OUTPUT_PATH + separator, or empty
};

// Checks, in this order, that both configuration files loaded, that SYSTEM_PATH and that OUTPUT_PATH are set.
// A directory found before the failing check is kept.
ProgramDirectories ResolveProgramDirectories(const ConfigStore& config, const std::string& programDirectory);

} // namespace kestrovan
