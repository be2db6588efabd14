#pragma once

#include <string>

namespace kestrovan {

// The line that says why a file cannot be read, in plain words and naming it: "PATH: no such file", "PATH: is a
// folder", "PATH: is empty" or "PATH: permission denied"; empty text when the file reads.
std::string ReadFailureReason(const std::string& path);
// The line that says why a new file cannot be made at the path, its missing folders made on the way: "PATH:
// already exists", "PATH: is a folder", "FOLDER: is a file, not a folder", "FOLDER: permission denied" for the
// nearest folder that is there, or "PATH: cannot be written" when that folder takes files.
// A file that mayReplace replaces is refused only when it cannot be written.
std::string CreateFailureReason(const std::string& path, bool mayReplace = false);

} // namespace kestrovan
