#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kestrovan {

// The platform's path separator: '\' on Windows, '/' elsewhere.
char PathSeparator();
// Position of the last path separator in the text, or npos. On Windows '/' counts as well.
std::string::size_type FindLastSeparator(const std::string& path);
// The path up to and including its last separator; empty when it has none.
std::string DirectoryPart(const std::string& path);
// The path after its last separator; the whole path when it has none.
std::string FileNamePart(const std::string& path);
// Whether anything (file or directory) exists at the UTF-8 path.
bool PathExists(const std::string& path);
/** What a file looked like on disk, enough to tell that it was changed: its size and modification time. */
struct FileStamp
{
    bool found = false; // the path names a regular file whose size and time could be read
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified{};

    bool operator==(const FileStamp& other) const
    {
        return found == other.found && size == other.size && modified == other.modified;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// The stamp of the file at the UTF-8 path now; not found for anything but a readable regular file's details.
FileStamp ReadFileStamp(const std::string& path);
// Removes the file at the UTF-8 path; no error when it is missing.
void RemoveFileQuietly(const std::string& path);

// Writes the lines to a temporary file in the same directory, then renames it over the target.
// Either the target holds all the lines afterwards, or it is exactly as before and no temporary file remains.
bool WriteLinesAtomically(const std::string& path, const std::vector<std::string>& lines);

// Test hook: makes the next renames fail while set.
void FailRenamesForTesting(bool fail);

} // namespace kestrovan
