#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>

namespace kestrovan {

/** The steps of writing a file that a full or failing disk can break: writing, forcing the data to the disk and
 *  renaming over the old file. Writers take one, so that a test can pass in one that fails where it wants; the
 *  program always uses Real(). */
class FileSystem
{
public:
    virtual ~FileSystem() = default;

    // Writes the bytes to the open file; false unless all of them were taken.
    virtual bool Write(std::FILE* file, const char* data, std::size_t size) const;
    // Makes the system put the file's data on the disk.
    virtual bool Sync(std::FILE* file) const;
    // Renames the file over the target, replacing it.
    virtual bool Replace(const std::filesystem::path& from, const std::filesystem::path& to) const;

    // The operating system's own.
    static const FileSystem& Real();
};

} // namespace kestrovan
