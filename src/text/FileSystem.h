#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>

namespace kestrovan {

/** How giving a file a name that no file may have yet went. */
enum class NewNameOutcome
{
    Named, // the file has the name now, and no longer its old one
    Taken, // something already has the name; both are as they were
    Failed // any other failure, with errno set; both are as they were
};

/** The steps of writing a file that a full or failing disk can break: writing, forcing the data to the disk and
 *  renaming the finished file into place. Writers take one, so that a test can pass in one that fails where it
 *  wants; the program always uses Real(). */
class FileSystem
{
public:
    virtual ~FileSystem() = default;

    // Writes the bytes to the open file; false unless all of them were taken, with errno set.
    virtual bool Write(std::FILE* file, const char* data, std::size_t size) const;
    // Makes the system put the file's data on the disk; false with errno set.
    virtual bool Sync(std::FILE* file) const;
    // Renames the file over the target, replacing it.
    virtual bool Replace(const std::filesystem::path& from, const std::filesystem::path& to) const;
    // Renames the file to the target only if nothing has that name, in one step that cannot replace anything
    // (renameat2 with RENAME_NOREPLACE, or link then unlink, on Linux; MoveFileExW without
    // MOVEFILE_REPLACE_EXISTING on Windows): two writers never get the same name, and a crash leaves the file
    // under one of its names, whole.
    virtual NewNameOutcome RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) const;

    // The operating system's own.
    static const FileSystem& Real();
};

} // namespace kestrovan
