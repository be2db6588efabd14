#pragma once

#include <string>

namespace kestrovan {

// The line that says why a file cannot be read, in plain words and naming it: "PATH: no such file", "PATH: is a
// folder", "PATH: is not a regular file" (a FIFO, a device, a socket), "PATH: is empty", "PATH: permission
// denied" or "PATH: too many levels of symbolic links"; empty text when the file reads. Nothing is opened in a
// way that could block.
std::string ReadFailureReason(const std::string& path);
// The line that says why a new file cannot be made at the path, its missing folders made on the way: "PATH: no
// space left on the disk" when error (an errno) says so, "PATH: already exists", "PATH: is a folder", "FOLDER: is
// a file, not a folder", "FOLDER: permission denied" for the nearest folder that is there, "LINK: too many levels
// of symbolic links" or "LINK: points to TARGET, which does not exist" for a symlink on the way that leads
// nowhere, or "PATH: cannot be written" when that folder takes files.
// A file that mayReplace replaces is refused only when it, or the folder its replacement is made in, cannot be
// written.
std::string CreateFailureReason(const std::string& path, bool mayReplace = false, int error = 0);

} // namespace kestrovan
