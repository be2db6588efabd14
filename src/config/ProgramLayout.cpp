#include "config/ProgramLayout.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "config/ProgramDirectories.h"
#include "text/FileOps.h"
#include "text/StatusTexts.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <shlobj.h>
#include <sys/stat.h>
#include <wchar.h>
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>

#include <vector>
#endif

namespace kestrovan {

namespace {

constexpr const char* kAppFolder = "kestrovan";
constexpr const char* kWindowsAppFolder = "Kestrovan";

// "a/b" and "a" give "a/b/"; the pieces are joined with the platform's separator.
std::string Join(const std::string& directory, const std::string& name)
{
    return WithFinalSeparator(WithFinalSeparator(directory) + name);
}

// "/usr/bin/" gives "/usr/".
std::string ParentDirectory(std::string directory)
{
    const auto separator = FindLastSeparator(directory);
    if (directory.size() > 1 && separator + 1 == directory.size()) {
        directory.pop_back();
    }
    return DirectoryPart(directory);
}

// A base folder of the user: the variable when it holds a rooted path (others are ignored, as the base directory
// rules ask), otherwise the fallback below the home folder.
std::string UserBase(const std::string& variable, const std::string& home, const std::string& belowHome)
{
    if (!variable.empty() && IsRootedPath(variable)) {
        return variable;
    }
    return home.empty() ? std::string() : Join(home, belowHome);
}

// A folder of the Windows rules with its final backslash. A value taken from the environment may be written with
// '/' ("C:/Users/ann"); with its slashes turned into backslashes it does not mix separators with the parts joined
// to it.
std::string WindowsFolder(std::string folder)
{
    for (char& c : folder) {
        if (c == '/') {
            c = '\\';
        }
    }
    if (!folder.empty() && folder.back() != '\\') {
        folder += '\\';
    }
    return folder;
}

ProgramLayout ChooseWindowsLayout(const LayoutInputs& inputs)
{
    ProgramLayout layout;
    const std::string programDirectory = WindowsFolder(inputs.programDirectory);
    layout.defaultsPath = programDirectory + "SystemData\\Kestrovan.defaults";
    // A folder the user unpacked keeps everything; one in Program Files, or the installer's, keeps only what it
    // was shipped with.
    if (programDirectory.empty() ||
        (inputs.systemDataBesideProgram && inputs.programDirectoryWritable && !inputs.installerMarker)) {
        layout.kind = LayoutKind::Portable;
        layout.programConfigDirectory = programDirectory + "SystemData\\";
        layout.baseDirectory = programDirectory;
        return layout;
    }
    layout.kind = LayoutKind::Installed;
    if (inputs.appData.empty() || inputs.documents.empty()) {
        layout.error = status::kNoUserFolders;
        return layout;
    }
    layout.programConfigDirectory = WindowsFolder(inputs.appData) + kWindowsAppFolder + '\\';
    layout.baseDirectory = WindowsFolder(inputs.documents) + kWindowsAppFolder + '\\';
    return layout;
}

std::string EnvironmentValue(const char* name)
{
#ifdef _WIN32
    // The narrow environment is in the ANSI code page; the wide one keeps every character.
    const std::wstring wideName(name, name + std::char_traits<char>::length(name));
    const wchar_t* value = _wgetenv(wideName.c_str());
    return value == nullptr ? std::string() : std::filesystem::path(value).u8string();
#else
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
#endif
}

#ifdef _WIN32
// A folder the system knows (FOLDERID_RoamingAppData, FOLDERID_Documents), wherever the user moved it.
std::string KnownFolder(const KNOWNFOLDERID& id)
{
    PWSTR path = nullptr;
    std::string folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)) && path != nullptr) {
        folder = std::filesystem::path(path).u8string();
    }
    CoTaskMemFree(path);
    return folder;
}

// Whether a file can be made in the folder. Its access rights decide, which only trying tells: Program Files is
// not read-only as a folder attribute.
bool FolderIsWritable(const std::string& directory)
{
    const std::wstring probe =
        std::filesystem::u8path(directory + ".kestrovan-write-test-" + std::to_string(GetCurrentProcessId())).wstring();
    const int fd = _wopen(probe.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        return false;
    }
    _close(fd);
    _wunlink(probe.c_str());
    return true;
}
#endif

std::string AccountHome()
{
#ifdef _WIN32
    return std::string();
#else
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr) {
        return std::string();
    }
    return found->pw_dir;
#endif
}

} // namespace

ProgramLayout ChooseProgramLayout(const LayoutInputs& inputs)
{
    if (inputs.windows) {
        return ChooseWindowsLayout(inputs);
    }
    ProgramLayout layout;
    // Without the executable's folder no prefix can be found: the old rule applies, SystemData below it.
    if (inputs.systemDataBesideProgram || inputs.programDirectory.empty()) {
        layout.kind = LayoutKind::Portable;
        layout.defaultsPath = DefaultsFilePath(inputs.programDirectory);
        layout.programConfigDirectory = DirectoryPart(layout.defaultsPath);
        layout.baseDirectory = inputs.programDirectory;
        return layout;
    }

    layout.kind = LayoutKind::Installed;
    const std::string dataDirectory =
        ParentDirectory(inputs.programDirectory) + "share" + PathSeparator() + kAppFolder + PathSeparator();
    layout.defaultsPath = dataDirectory + "Kestrovan.defaults";
    const std::string configBase = UserBase(inputs.xdgConfigHome, inputs.home, ".config");
    const std::string dataBase =
        UserBase(inputs.xdgDataHome, inputs.home, std::string(".local") + PathSeparator() + "share");
    if (configBase.empty() || dataBase.empty()) {
        layout.error = status::kNoHomeFolder;
        return layout;
    }
    layout.programConfigDirectory = Join(configBase, kAppFolder);
    layout.baseDirectory = Join(dataBase, kAppFolder);
    return layout;
}

LayoutInputs ReadLayoutInputs(const std::string& programDirectory)
{
    LayoutInputs inputs;
    inputs.programDirectory = programDirectory;
    std::error_code ec;
    inputs.systemDataBesideProgram =
        !programDirectory.empty() &&
        std::filesystem::is_directory(std::filesystem::u8path(programDirectory + "SystemData"), ec);
    inputs.home = EnvironmentValue("HOME");
    if (inputs.home.empty()) {
        inputs.home = AccountHome();
    }
    inputs.xdgConfigHome = EnvironmentValue("XDG_CONFIG_HOME");
    inputs.xdgDataHome = EnvironmentValue("XDG_DATA_HOME");
#ifdef _WIN32
    if (!programDirectory.empty()) {
        inputs.programDirectoryWritable = FolderIsWritable(programDirectory);
        inputs.installerMarker = PathExists(programDirectory + kInstallerMarkerFile);
    }
    inputs.appData = KnownFolder(FOLDERID_RoamingAppData);
    if (inputs.appData.empty()) {
        inputs.appData = EnvironmentValue("APPDATA");
    }
    inputs.documents = KnownFolder(FOLDERID_Documents);
#endif
    return inputs;
}

ConfigStoreOptions ConfigStoreOptionsFor(const ProgramLayout& layout, bool writeBack)
{
    ConfigStoreOptions options;
    options.programConfigDirectory = layout.programConfigDirectory;
    options.programConfigMayBeMissing = layout.kind == LayoutKind::Installed;
    options.writeBack = writeBack && layout.error.empty();
    return options;
}

const char* LayoutName(LayoutKind kind)
{
    return kind == LayoutKind::Installed ? "installed" : "portable";
}

std::string LayoutStatusLine(const ProgramLayout& layout, const std::string& outputDirectory)
{
    std::string line = std::string("Layout: ") + LayoutName(layout.kind);
    if (!outputDirectory.empty()) {
        line += "; output folder: " + outputDirectory;
    }
    return line;
}

} // namespace kestrovan
