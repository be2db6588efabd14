#pragma once

#include <string>

#include "config/ConfigStore.h"

namespace kestrovan {

/** Where the program keeps its files: all beside the executable, or spread the way an installed program does. */
enum class LayoutKind
{
    Portable, // SystemData/ beside the executable holds both configuration files; output goes below that folder
    Installed // the shipped defaults stay with the program; configuration and output go to the user's own folders
};

// Whether the running program follows the Windows rules of ChooseProgramLayout.
#ifdef _WIN32
inline constexpr bool kWindowsLayoutRules = true;
#else
inline constexpr bool kWindowsLayoutRules = false;
#endif

/** What the layout is chosen from: the executable's folder and the user's environment, as plain values. */
struct LayoutInputs
{
    std::string programDirectory;         // the executable's folder with its final separator; empty when unknown
    bool systemDataBesideProgram = false; // a SystemData folder sits in programDirectory
    std::string home;                     // the user's home folder
    std::string xdgConfigHome;            // XDG_CONFIG_HOME; used only when it is a rooted path
    std::string xdgDataHome;              // XDG_DATA_HOME; used only when it is a rooted path
    // Windows only: the folders are the ones the system names, written with backslashes.
    bool windows = kWindowsLayoutRules;   // the Windows rules apply, not those of the Linux packages
    bool programDirectoryWritable = true; // the user may create files in programDirectory
    bool installerMarker = false;         // the installer put the program there (Kestrovan.installed beside it)
    std::string appData;                  // the user's roaming application data folder (%APPDATA%)
    std::string documents;                // the user's Documents folder
};

// The file the Windows installer puts beside the program: that folder is the installer's to replace and remove,
// so nothing of the user's may be kept in it.
inline constexpr const char* kInstallerMarkerFile = "Kestrovan.installed";

/** The files and folders of the chosen layout. Every folder ends with a separator. */
struct ProgramLayout
{
    LayoutKind kind = LayoutKind::Portable;
    std::string defaultsPath;           // the shipped defaults file
    std::string programConfigDirectory; // where the program configuration file lives
    std::string baseDirectory;          // a relative SYSTEM_PATH or OUTPUT_PATH lies below it
    std::string error;                  // one line when the layout cannot be used, else empty
};

// Portable when SystemData sits beside the executable, or when the executable's folder is unknown; installed
// otherwise. The installed prefix is the folder above the executable's, so a moved prefix keeps working.
// On Windows the program's folder must also be writable and not the installer's to be portable; installed, the
// defaults come from SystemData beside the program, the configuration lives in APPDATA\Kestrovan and output
// below Documents\Kestrovan.
ProgramLayout ChooseProgramLayout(const LayoutInputs& inputs);

// The inputs of the running process: SystemData looked for in programDirectory, HOME (or the account's home
// folder when HOME is not set), XDG_CONFIG_HOME and XDG_DATA_HOME; on Windows also whether the program's folder
// is writable and holds the installer's mark, and the user's AppData and Documents folders.
LayoutInputs ReadLayoutInputs(const std::string& programDirectory);

// How the configuration store of the layout finds the program configuration file. In the installed layout that
// file may be missing: it is the user's, and made on the first write.
ConfigStoreOptions ConfigStoreOptionsFor(const ProgramLayout& layout, bool writeBack = true);

// "portable" or "installed".
const char* LayoutName(LayoutKind kind);

// The start-up line that says which layout is in use and, when known, where output goes:
// "Layout: installed; output folder: /home/ann/.local/share/kestrovan/Output/".
std::string LayoutStatusLine(const ProgramLayout& layout, const std::string& outputDirectory);

} // namespace kestrovan
