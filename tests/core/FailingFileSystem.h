#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>

#include "text/FileSystem.h"

namespace kestrovan::testing {

/** The real file system, but failing where a test says: after so many bytes written, at every sync, or at every
 *  rename, as a full or failing disk would. */
class FailingFileSystem : public FileSystem
{
public:
    long long failAfterBytes = -1; // negative: writes go through
    bool failSyncs = false;
    bool failRenames = false;

    bool Write(std::FILE* file, const char* data, std::size_t size) const override
    {
        if (failAfterBytes >= 0 && m_written + static_cast<long long>(size) > failAfterBytes) {
            return false;
        }
        m_written += static_cast<long long>(size);
        return FileSystem::Write(file, data, size);
    }
    bool Sync(std::FILE* file) const override { return !failSyncs && FileSystem::Sync(file); }
    bool Replace(const std::filesystem::path& from, const std::filesystem::path& to) const override
    {
        return !failRenames && FileSystem::Replace(from, to);
    }

private:
    mutable long long m_written = 0; // over every file written through this one
};

} // namespace kestrovan::testing
