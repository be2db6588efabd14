/*
 * Implements the disk steps of writing a file so that it appears whole, each built on platform
 * calls. A writer passes its bytes through Write, then Sync, and only then moves the finished file
 * into place: with Replace over an old file, or with RenameNoReplace onto a name that must be
 * free. The class holds no data, so Real can hand every caller the same object.
 */
#include "text/FileSystem.h"

#include <cerrno>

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
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>
#endif

namespace kestrovan {

bool FileSystem::Write(std::FILE* file, const char* data, std::size_t size) const
{
    return std::fwrite(data, 1, size, file) == size;
}

// Reaches only what the system has already received, so bytes still in the stdio buffer must be
// flushed before this call.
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

NewNameOutcome FileSystem::RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) const
{
#ifdef _WIN32
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) != 0) {
        return NewNameOutcome::Named;
    }
    // Windows reports through GetLastError, so the cause is translated to keep the rule that
    // Failed leaves errno set.
    switch (GetLastError()) {
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
        return NewNameOutcome::Taken;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        errno = ENOSPC;
        break;
    case ERROR_ACCESS_DENIED:
        errno = EACCES;
        break;
    default:
        errno = EIO;
        break;
    }
    return NewNameOutcome::Failed;
#else
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return NewNameOutcome::Named;
    }
    if (errno == EEXIST) {
        return NewNameOutcome::Taken;
    }
    // A file system that cannot rename so (EINVAL) or an older kernel (ENOSYS) may still make hard links.
    if (errno != EINVAL && errno != ENOSYS) {
        return NewNameOutcome::Failed;
    }
#endif
    // link fails with EEXIST when the name is taken, so this way cannot replace anything either.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return errno == EEXIST ? NewNameOutcome::Taken : NewNameOutcome::Failed;
    }
    // The file has both names now; the new one is whole. A crash here leaves the old one as a stale temporary.
    (void)::unlink(from.c_str());
    return NewNameOutcome::Named;
#endif
}

const FileSystem& FileSystem::Real()
{
    static const FileSystem real;
    return real;
}

} // namespace kestrovan
