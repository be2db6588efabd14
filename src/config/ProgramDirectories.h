#pragma once

#include <string>

namespace kestrovan {

class ConfigStore;
struct ProgramLayout;

// The defaults file of a program directory: SystemData<sep>Kestrovan.defaults below it.
std::string DefaultsFilePath(const std::string& programDirectory);

/** The directories the configuration gives the program, or the one line that says why it gives none. */
struct ProgramDirectories
{
    std::string error;           // empty when both directories are known
    std::string reason;          // with an error: the line that says what and why, naming the file or key
    std::string systemDirectory; // SYSTEM_PATH + separator, below the layout's base folder unless rooted; or empty
    std::string outputDirectory; // OUTPUT_PATH + separator, below the layout's base folder unless rooted; or empty
};

// Checks, in this order, that the layout is usable, that both configuration files loaded, that SYSTEM_PATH and
// that OUTPUT_PATH are set, and says why at the check that fails. A directory found before the failing check is
// kept. Nothing is created here: the output folder is made when the first file is written into it.
ProgramDirectories ResolveProgramDirectories(const ConfigStore& config, const ProgramLayout& layout);

} // namespace kestrovan
