#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "text/FileSystem.h"
#include "text/TextLines.h"

namespace kestrovan {

// The platform's path separator: '\' on Windows, '/' elsewhere.
char PathSeparator();
// Position of the last path separator in the text, or npos. On Windows '/' counts as well.
std::string::size_type FindLastSeparator(const std::string& path);
// The path up to and including its last separator; empty when it has none.
std::string DirectoryPart(const std::string& path);
// The path after its last separator; the whole path when it has none.
std::string FileNamePart(const std::string& path);
// The directory with one final separator added unless it already ends with one. Empty stays empty.
std::string WithFinalSeparator(std::string directory);
// The path with the platform's separator only: on Windows every '/' becomes '\'; elsewhere it is returned as it is.
std::string WithNativeSeparators(std::string path);
// Whether the path starts at a root (/x; on Windows also C:\x, \x and C:x): such a path is used as it stands and
// never put below another folder.
bool IsRootedPath(const std::string& path);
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
// Makes the folder and every missing folder above it. Empty text when the folder is there afterwards (an empty
// path is the current folder); otherwise the one line to report: "Error: cannot create folder: " and the folder.
std::string PrepareFolder(const std::string& directory);

/** How reading a whole file went. */
enum class FileReadOutcome
{
    Read,    // the bytes are the file's
    Missing, // nothing is at the path
    Failed   // something is there that could not be read as a regular file
};

// Reads the whole regular file at the UTF-8 path, a symlink followed, into bytes.
FileReadOutcome ReadWholeFile(const std::string& path, std::string& bytes);

// Writes the bytes to a temporary file beside the target, forces it to the disk, then renames it over the
// target. Either the target holds all the bytes afterwards, or it is exactly as before and no temporary file
// remains. An existing target must be a regular file the user may write; the new file keeps its permission
// bits. A symlink stays in place: the file it leads to is the one replaced.
bool WriteBytesAtomically(const std::string& path, const std::string& bytes,
                          const FileSystem& files = FileSystem::Real());
// The same with the lines, CR LF after each.
bool WriteLinesAtomically(const std::string& path, const TextLines& lines,
                          const FileSystem& files = FileSystem::Real());

} // namespace kestrovan
