#include "text/FileSystem.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace kestrovan {

bool FileSystem::Write(std::FILE* file, const char* data, std::size_t size) const
{
    return std::fwrite(data, 1, size, file) == size;
}

bool FileSystem::Sync(std::FILE* file) const
{
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return ::fsync(fileno(file)) == 0;
#endif
}

bool FileSystem::Replace(const std::filesystem::path& from, const std::filesystem::path& to) const
{
#ifdef _WIN32
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

const FileSystem& FileSystem::Real()
{
    static const FileSystem real;
    return real;
}

} // namespace kestrovan
