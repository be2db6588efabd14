#pragma once

#include <string>

namespace kestrovan {

// The line that says why a file cannot be read, in plain words and naming it: "PATH: no such file", "PATH: is a
// folder", "PATH: is empty" or "PATH: permission denied"; empty text when the file reads.
std::string ReadFailureReason(const std::string& path);
// The line that says why a new file cannot be made at the path: "PATH: already exists", "FOLDER: no such
// folder", "PATH: is a folder" or "FOLDER: permission denied"; "PATH: cannot be written" when the folder takes
// files.
// A file that mayReplace replaces is refused only when it cannot be written.
std::string CreateFailureReason(const std::string& path, bool mayReplace = false);

} // namespace kestrovan
