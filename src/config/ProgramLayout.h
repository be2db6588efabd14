#pragma once

#include <string>

#include "config/ConfigStore.h"

namespace kestrovan {

/** Where the program keeps its files: all beside the executable, or spread the way an installed program does. */
enum class LayoutKind
{
    Portable, // SystemData/ beside the executable holds both configuration files; output goes below that folder
    Installed // defaults in <prefix>/share/kestrovan/, configuration and output in the user's own folders
};

/** What the layout is chosen from: the executable's folder and the user's environment, as plain values. */
struct LayoutInputs
{
    std::string programDirectory;         // the executable's folder with its final separator; empty when unknown
    bool systemDataBesideProgram = false; // a SystemData folder sits in programDirectory
    std::string home;                     // the user's home folder
    std::string xdgConfigHome;            // XDG_CONFIG_HOME; used only when it is a rooted path
    std::string xdgDataHome;              // XDG_DATA_HOME; used only when it is a rooted path
};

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
ProgramLayout ChooseProgramLayout(const LayoutInputs& inputs);

// The inputs of the running process: SystemData looked for in programDirectory, HOME (or the account's home
// folder when HOME is not set), XDG_CONFIG_HOME and XDG_DATA_HOME.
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
