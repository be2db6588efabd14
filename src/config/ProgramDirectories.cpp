#include "config/ProgramDirectories.h"

#include "config/ConfigStore.h"
#include "text/FileOps.h"
#include "text/StatusTexts.h"

namespace kestrovan {

std::string DefaultsFilePath(const std::string& programDirectory)
{
    return programDirectory + "SystemData" + PathSeparator() + "Kestrovan.defaults";
}

ProgramDirectories ResolveProgramDirectories(const ConfigStore& config, const std::string& programDirectory)
{
    ProgramDirectories directories;
    if (!config.DefaultsLoaded() || !config.ProgramConfigLoaded()) {
        directories.error = status::kConfigReadFail;
        return directories;
    }
    // Values are joined as they stand: no separator between them and the program directory, nothing checked.
    const std::string systemPath = config.GetValue("SYSTEM_PATH");
    if (systemPath.empty()) {
        directories.error = status::kNoSystemPath;
        return directories;
    }
    directories.systemDirectory = programDirectory + systemPath + PathSeparator();
    const std::string outputPath = config.GetValue("OUTPUT_PATH");
    if (outputPath.empty()) {
        directories.error = status::kNoOutputPath;
        return directories;
    }
    directories.outputDirectory = programDirectory + outputPath + PathSeparator();
    return directories;
}

} // namespace kestrovan
