#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <unistd.h>

namespace kestrovan::fuzz {

/** One private directory under the system's temporary directory for the whole fuzzing process, removed at exit. */
class FuzzScratchDir
{
public:
    // The process's one directory, created on first use; inputs are many and small, so it is reused.
    static FuzzScratchDir& Get()
    {
        static FuzzScratchDir dir;
        return dir;
    }

    FuzzScratchDir(const FuzzScratchDir&) = delete;
    FuzzScratchDir& operator=(const FuzzScratchDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::string File(const std::string& name) const { return (m_path / name).u8string(); }
    std::string DirWithSeparator() const { return (m_path / "").u8string(); }

    std::string Write(const std::string& name, std::string_view bytes) const
    {
        const std::string path = File(name);
        std::ofstream out(std::filesystem::u8path(path), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // Empties the directory, so that each input starts from the same state.
    void Clear() const
    {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(m_path, ec)) {
            std::filesystem::remove_all(entry.path(), ec);
        }
    }

    std::size_t Count() const
    {
        std::error_code ec;
        std::size_t count = 0;
        for (auto it = std::filesystem::directory_iterator(m_path, ec);
             !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
            ++count;
        }
        return count;
    }

private:
    FuzzScratchDir()
    {
        // Every input writes files: on a disk file system, replacing a file waits for its data to reach the disk,
        // which would make fuzzing ten times slower. Memory-backed /dev/shm has no such wait.
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        RemoveLeftovers(base);
        m_path = base / (kPrefix + std::to_string(::getpid()));
        std::filesystem::remove_all(m_path, ec);
        std::filesystem::create_directory(m_path);
    }

    // A process that crashed (a finding) leaves its directory behind; the next one clears those whose
    // process is gone.
    static void RemoveLeftovers(const std::filesystem::path& base)
    {
        std::error_code ec;
        if (!std::filesystem::exists("/proc/self", ec)) {
            return;
        }
        for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.compare(0, kPrefix.size(), kPrefix) != 0) {
                continue;
            }
            const std::string pid = name.substr(kPrefix.size());
            if (!pid.empty() && pid.find_first_not_of("0123456789") == std::string::npos &&
                !std::filesystem::exists("/proc/" + pid, ec)) {
                std::filesystem::remove_all(entry.path(), ec);
            }
        }
    }

    ~FuzzScratchDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }

    inline static const std::string kPrefix = "kestrovan-fuzz-";
    std::filesystem::path m_path;
};

inline std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace kestrovan::fuzz
