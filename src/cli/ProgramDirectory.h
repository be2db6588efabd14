#pragma once

#include <string>

namespace kestrovan {

// The running executable's directory as UTF-8, ending with a separator. Falls back to the directory of
// argv0, and to empty text when neither is known.
std::string ProgramDirectory(const std::string& argv0);

} // namespace kestrovan
