#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "text/FileSystem.h"

namespace kestrovan::testing {

/** The real file system, but failing where a test says: after so many bytes written, at every sync, or at every
 *  rename, as a full or failing disk would, with the errno a test chooses (ENOSPC for a full disk). */
class FailingFileSystem : public FileSystem
{
public:
    long long failAfterBytes = -1; // negative: writes go through
    bool failSyncs = false;
    bool failRenames = false;  // Replace, the rename over an old file
    bool failNewNames = false; // RenameNoReplace, the rename of a new file into its name
    int failError = EIO;       // the errno a failure leaves
    // Called before a new file gets its name, with the file and the name: a test may stop the run there (as a kill
    // would) or take the name first (as a parallel run would).
    std::function<void(const std::filesystem::path& from, const std::filesystem::path& to)> beforeNewName;

    bool Write(std::FILE* file, const char* data, std::size_t size) const override
    {
        if (failAfterBytes >= 0 && m_written + static_cast<long long>(size) > failAfterBytes) {
            errno = failError;
            return false;
        }
        m_written += static_cast<long long>(size);
        return FileSystem::Write(file, data, size);
    }
    bool Sync(std::FILE* file) const override
    {
        if (failSyncs) {
            errno = failError;
            return false;
        }
        return FileSystem::Sync(file);
    }
    bool Replace(const std::filesystem::path& from, const std::filesystem::path& to) const override
    {
        if (failRenames) {
            errno = failError;
            return false;
        }
        return FileSystem::Replace(from, to);
    }
    NewNameOutcome RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) const override
    {
        if (beforeNewName) {
            beforeNewName(from, to);
        }
        if (failNewNames) {
            errno = failError;
            return NewNameOutcome::Failed;
        }
        return FileSystem::RenameNoReplace(from, to);
    }

private:
    mutable long long m_written = 0; // over every file written through this one
};

} // namespace kestrovan::testing
