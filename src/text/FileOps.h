#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "text/FileSystem.h"
#include "text/TextFileWriter.h"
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
/** What a file looked like on disk, enough to tell that it was changed: its size and modification time, which
 *  can be put back (as cp -p and rsync -a do), and which file it is and when it last changed at all, which cannot:
 *  a rewrite in place moves the change time, a file put in its place has another identity. */
struct FileStamp
{
    bool found = false; // the path names a regular file whose details could be read
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified{};
    std::uint64_t device = 0;   // the file system that holds it: st_dev; on Windows the volume's serial number
    std::uint64_t identity = 0; // the file's number there: st_ino; on Windows the file index
    std::int64_t changed = 0;   // when its data or details last changed: st_ctim in ns; on Windows ChangeTime

    bool operator==(const FileStamp& other) const
    {
        return found == other.found && size == other.size && modified == other.modified && device == other.device &&
               identity == other.identity && changed == other.changed;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// The stamp of the file at the UTF-8 path now; not found for anything but a regular file whose details could be
// read. Nothing is opened that could block.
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

// Reads the whole regular file at the UTF-8 path, a symlink followed, into bytes. Anything but a regular file
// is refused without being opened in a way that could block (see RegularFile).
FileReadOutcome ReadWholeFile(const std::string& path, std::string& bytes);

// The name every temporary file the program writes has: ".kestrovan-" and random letters, then ".tmp".
bool IsTemporaryFileName(const std::string& name);
// Removes the program's temporary files in the folder (empty: the current one) that were last written more than
// a day ago: what a crash or a kill left behind. A temporary file of a run still writing is younger.
void RemoveStaleTemporaries(const std::string& folder);

/**
 * A new file that appears whole or not at all. Its bytes go to a temporary file in the folder it is to go into,
 * which is put on the disk and only then given its name, with a rename that fails when the name is taken
 * (FileSystem::RenameNoReplace). A crash or a kill at any moment leaves no file under that name, at most the
 * temporary file, which the next write into the folder removes once it is a day old (RemoveStaleTemporaries).
 */
class NewFile
{
public:
    // Makes the temporary file in the folder (UTF-8, with or without its final separator; empty for the current
    // folder), after removing stale ones there.
    NewFile(const std::string& folder, const FileSystem& files = FileSystem::Real());
    // Removes the temporary file unless it was given its name.
    ~NewFile();

    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // Where the bytes go; false IsOk when the temporary file could not be made or written.
    TextFileWriter& Writer() { return *m_writer; }
    bool IsOk() const;
    // Flushes the temporary file, puts it on the disk and closes it; false when anything of it failed.
    bool Close();
    // Gives the closed file the name (UTF-8) unless something has it already: Taken then, and the file stays to
    // be named otherwise. The folder's entry is put on the disk too.
    NewNameOutcome GiveName(const std::string& path);
    // The errno of the first step that failed, or 0.
    int Error() const { return m_error; }

private:
    const FileSystem& m_files;
    std::filesystem::path m_temporary;
    std::unique_ptr<TextFileWriter> m_writer;
    bool m_closed = false;
    bool m_named = false;
    int m_error = 0;
};

// Writes the bytes to a temporary file beside the target, forces it to the disk, then renames it over the
// target. Either the target holds all the bytes afterwards, or it is exactly as before and no temporary file
// remains. An existing target must be a regular file the user may write; the new file keeps its permission
// bits. A symlink stays in place: the file it leads to is the one replaced. When it fails and error is given,
// *error is the errno of the step that failed, or 0 when none is known.
bool WriteBytesAtomically(const std::string& path, const std::string& bytes,
                          const FileSystem& files = FileSystem::Real(), int* error = nullptr);
// The same with the lines, CR LF after each.
bool WriteLinesAtomically(const std::string& path, const TextLines& lines, const FileSystem& files = FileSystem::Real(),
                          int* error = nullptr);

} // namespace kestrovan
