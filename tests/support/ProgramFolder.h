#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "DefaultsText.h"
#include "TempDir.h"

namespace kestrovan::testing {

/**
 * A program folder of the test's own in a fresh temporary directory: SystemData with the defaults and the program
 * configuration, and Output. The window's, the workspace's and the agreement's tests all start from it.
 */
class ProgramFolder
{
public:
    // Without a defaults or a configuration text, that file is left out.
    explicit ProgramFolder(const std::string& folderName = "program",
                           const std::optional<std::string>& defaults = std::string(kDefaultsText),
                           const std::optional<std::string>& programConfig = std::string(kProgramConfigText))
        : m_root(m_temp.Path() / std::filesystem::u8path(folderName))
    {
        std::filesystem::create_directories(m_root / "SystemData");
        std::filesystem::create_directories(m_root / "Output");
        if (defaults) {
            Write("SystemData/Kestrovan.defaults", *defaults);
        }
        if (programConfig) {
            Write("SystemData/Kestrovan.cfg", *programConfig);
        }
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::filesystem::path& Path() const { return m_root; }
    // The folder with its final separator, UTF-8 with the platform's separators, as the program keeps directories.
    std::string DirWithSeparator() const { return (m_root / "").make_preferred().u8string(); }
    // UTF-8 path of a file below the folder; '/' in the relative path becomes the platform's separator.
    std::string File(const std::string& relative) const
    {
        return (m_root / std::filesystem::u8path(relative)).make_preferred().u8string();
    }
    // False when the bytes could not all be written.
    bool Write(const std::string& relative, const std::string& bytes) const
    {
        std::ofstream out(std::filesystem::u8path(File(relative)), std::ios::binary);
        out << bytes;
        out.close();
        return static_cast<bool>(out);
    }
    std::string Read(const std::string& relative) const { return ReadBytes(File(relative)); }
    bool Exists(const std::string& relative) const
    {
        std::error_code error;
        return std::filesystem::exists(std::filesystem::u8path(File(relative)), error);
    }
    // A directory of its own beside the program folder, UTF-8 with its final separator.
    std::string MakeDirBeside(const std::string& name) const
    {
        const std::filesystem::path dir = m_temp.Path() / std::filesystem::u8path(name);
        std::filesystem::create_directories(dir);
        return (dir / "").make_preferred().u8string();
    }

private:
    TempDir m_temp;
    std::filesystem::path m_root;
};

} // namespace kestrovan::testing
