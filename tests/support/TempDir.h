#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace kestrovan::testing {

/** A fresh directory under the system's temporary directory, removed with everything in it at the end. */
class TempDir
{
public:
    TempDir()
    {
        std::random_device rd;
        for (;;) {
            auto candidate = std::filesystem::temp_directory_path() / ("kestrovan-test-" + std::to_string(rd()));
            if (std::filesystem::create_directory(candidate)) {
                m_path = candidate;
                break;
            }
        }
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // UTF-8 path of a name inside the directory.
    std::string File(const std::string& name) const { return (m_path / std::filesystem::u8path(name)).u8string(); }
    // Directory path with its final separator, the way the program keeps directories.
    std::string DirWithSeparator() const { return (m_path / "").u8string(); }

    std::string Write(const std::string& name, const std::string& bytes) const
    {
        std::string path = File(name);
        std::ofstream out(std::filesystem::u8path(path), std::ios::binary);
        out << bytes;
        return path;
    }

private:
    std::filesystem::path m_path;
};

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace kestrovan::testing
