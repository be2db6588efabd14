#pragma once

#include <optional>
#include <string>

namespace kestrovan {

/** Where the running program's file lies, with a hook through which tests put it elsewhere. */
class ProgramLocation
{
public:
    // Full UTF-8 path of the running program's file; empty when it cannot be found.
    static std::string ExecutablePath();

    // Test hook: ExecutablePath gives this path until it is cleared with std::nullopt.
    static void SetExecutablePathForTesting(std::optional<std::string> path);

private:
    static std::optional<std::string>& PathForTesting();
};

} // namespace kestrovan
