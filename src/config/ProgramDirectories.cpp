#include "config/ProgramDirectories.h"

#include "config/ConfigKeys.h"
#include "config/ConfigStore.h"
#include "config/ProgramLayout.h"
#include "text/FileOps.h"
#include "text/FileReason.h"
#include "text/StatusTexts.h"

namespace kestrovan {

std::string DefaultsFilePath(const std::string& programDirectory)
{
    return programDirectory + "SystemData" + PathSeparator() + "Kestrovan.defaults";
}

namespace {

// A rooted value is used as it stands; any other is joined to the base folder as it stands, with no separator put
// between them and nothing checked. On Windows a value written with '/' ("Missions/Out") gets the backslashes of
// the folder it is joined to, so that the paths shown never mix the two.
std::string Directory(const std::string& baseDirectory, const std::string& value)
{
    const std::string native = WithNativeSeparators(value);
    return (IsRootedPath(native) ? native : baseDirectory + native) + PathSeparator();
}

} // namespace

ProgramDirectories ResolveProgramDirectories(const ConfigStore& config, const ProgramLayout& layout)
{
    ProgramDirectories directories;
    const std::string& defaults = layout.defaultsPath;
    // A key that is not set: empty in the file that gives it, or in neither file.
    const auto unset = [&](const char* key) {
        const std::string file = config.ProgramConfigSets(key) ? config.ProgramConfigPath() : defaults;
        return config.HasKey(key)
                   ? std::string("[") + key + "] in " + file + " is empty"
                   : std::string("[") + key + "] is set in neither " + defaults + " nor " + config.ProgramConfigPath();
    };
    if (!layout.error.empty()) {
        directories.error = layout.error;
        return directories;
    }
    if (!config.DefaultsLoaded() || !config.ProgramConfigLoaded()) {
        directories.error = status::kConfigReadFail;
        if (!config.DefaultsLoaded()) {
            directories.reason = ReadFailureReason(defaults);
        } else if (config.GetValue(configkey::kProgramConfigFile.name).empty()) {
            directories.reason = std::string("[") + configkey::kProgramConfigFile.name + "] is not set in " + defaults;
        } else {
            directories.reason = ReadFailureReason(config.ProgramConfigPath());
        }
        return directories;
    }
    const std::string systemPath = config.GetValue(configkey::kSystemPath.name);
    if (systemPath.empty()) {
        directories.error = status::kNoSystemPath;
        directories.reason = unset(configkey::kSystemPath.name);
        return directories;
    }
    directories.systemDirectory = Directory(layout.baseDirectory, systemPath);
    const std::string outputPath = config.GetValue(configkey::kOutputPath.name);
    if (outputPath.empty()) {
        directories.error = status::kNoOutputPath;
        directories.reason = unset(configkey::kOutputPath.name);
        return directories;
    }
    directories.outputDirectory = Directory(layout.baseDirectory, outputPath);
    return directories;
}

} // namespace kestrovan
