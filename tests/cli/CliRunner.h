#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "core/TempDir.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace kestrovan::testing {

/** What one run of a program printed and how it ended. */
struct CliRun
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string ShellQuote(const std::string& arg)
{
#ifdef _WIN32
    std::string quoted = "\"";
    for (char c : arg) {
        if (c == '"') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
#else
    std::string quoted = "'";
    for (char c : arg) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
#endif
}

// Runs the program with the arguments, its output captured in files of a scratch directory.
// stdoutPath, when given, receives stdout instead (and out stays empty).
inline CliRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& stdoutPath = std::string())
{
    const TempDir scratch;
    const std::string outPath = stdoutPath.empty() ? scratch.File("out.txt") : stdoutPath;
    const std::string errPath = scratch.File("err.txt");
    std::string command = ShellQuote(program);
    for (const auto& arg : args) {
        command += " " + ShellQuote(arg);
    }
    command += " >" + ShellQuote(outPath) + " 2>" + ShellQuote(errPath);
#ifdef _WIN32
    // cmd.exe drops the outer quotes of a command line that starts with one.
    command = "\"" + command + "\"";
#endif
    const int status = std::system(command.c_str());
    CliRun run;
#ifdef _WIN32
    run.exitCode = status;
#else
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    if (stdoutPath.empty()) {
        run.out = ReadBytes(outPath);
    }
    run.err = ReadBytes(errPath);
    return run;
}

} // namespace kestrovan::testing
