#pragma once

#include <string>
#include <vector>

namespace kestrovan {

// Sets the standard streams up for plain UTF-8 text with LF line ends on every platform.
void PrepareConsole();
// The arguments after the program name, as UTF-8.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

} // namespace kestrovan
