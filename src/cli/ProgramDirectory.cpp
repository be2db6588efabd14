/*
 * Finds the directory of the running program by asking the system for the executable's path, and
 * falls back to argv0 when that gives no directory.
 */
#include "cli/ProgramDirectory.h"

#include <filesystem>
#include <system_error>

#include "text/FileOps.h"

#ifdef _WIN32
#include <windows.h>

#include <vector>
#endif

namespace kestrovan {

namespace {

std::string ExecutablePath()
{
#ifdef _WIN32
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        // A cut-off path is reported with a length equal to the buffer's size, so only a smaller
        // length is a whole path. The buffer doubles from 260 to 520 and so on; the try at 33280
        // is the last.
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return std::string();
        }
        if (length < buffer.size()) {
            return std::filesystem::path(std::wstring(buffer.data(), length)).u8string();
        }
        // The path was cut off: try again with room for all of it.
        if (buffer.size() >= 32768) {
            return std::string();
        }
        buffer.resize(buffer.size() * 2);
    }
#elif defined(__linux__)
    std::error_code ec;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.u8string();
#else
    return std::string();
#endif
}

} // namespace

std::string ProgramDirectory(const std::string& argv0)
{
    std::string directory = DirectoryPart(ExecutablePath());
    if (directory.empty()) {
        directory = DirectoryPart(argv0);
    }
    return directory;
}

} // namespace kestrovan
