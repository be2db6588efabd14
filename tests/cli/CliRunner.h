#pragma once

#include <cstdlib>
#include <filesystem>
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

/** Where and how a program is started; the defaults start it from the test's own folder. */
struct CliStart
{
    std::string workingDirectory; // empty: the test's working directory
    std::string pathPrefix;       // a folder put first on PATH; empty: PATH as it is
    std::string stdoutPath;       // receives stdout instead of CliRun::out, which stays empty
};

// Quotes one argument for the shell that std::system starts. On Windows that is cmd.exe, and the program splits
// its command line by the CommandLineToArgvW rules: backslashes are literal unless they come before a quote, so
// those before an inner quote or the closing quote are doubled. cmd.exe still expands %NAME% and counts quotes,
// so arguments given here hold neither.
inline std::string ShellQuote(const std::string& arg)
{
#ifdef _WIN32
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, '\\');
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

// Runs a command line through the shell and returns its exit status. On Windows the command goes to cmd.exe
// as UTF-16, so that no character outside the ANSI code page is lost on the way.
inline int RunShell(const std::string& command)
{
#ifdef _WIN32
    // cmd.exe drops the outer quotes of a command line that starts with one.
    const std::wstring wide = std::filesystem::u8path("\"" + command + "\"").native();
    return _wsystem(wide.c_str());
#else
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

// Runs the program with the arguments as they are given (each quoted for the shell), after the given raw text,
// and captures its output in files of a scratch directory.
inline CliRun RunProgramWithRawArguments(const std::string& program, const std::string& rawArguments,
                                         const CliStart& start = CliStart())
{
    const TempDir scratch;
    const std::string outPath = start.stdoutPath.empty() ? scratch.File("out.txt") : start.stdoutPath;
    const std::string errPath = scratch.File("err.txt");
    std::string command;
#ifdef _WIN32
    if (!start.workingDirectory.empty()) {
        command += "cd /d " + ShellQuote(start.workingDirectory) + " && ";
    }
    if (!start.pathPrefix.empty()) {
        command += "set \"PATH=" + start.pathPrefix + ";%PATH%\" && ";
    }
#else
    if (!start.workingDirectory.empty()) {
        command += "cd " + ShellQuote(start.workingDirectory) + " && ";
    }
    if (!start.pathPrefix.empty()) {
        command += "PATH=" + ShellQuote(start.pathPrefix) + ":\"$PATH\" ";
    }
#endif
    // The redirections go before the arguments, so that the program's command line ends exactly as it is given:
    // cmd.exe leaves the blanks around a redirection it takes out.
    command += ShellQuote(program) + " >" + ShellQuote(outPath) + " 2>" + ShellQuote(errPath) + rawArguments;
    CliRun run;
    run.exitCode = RunShell(command);
    if (start.stdoutPath.empty()) {
        run.out = ReadBytes(outPath);
    }
    run.err = ReadBytes(errPath);
    return run;
}

inline CliRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const CliStart& start = CliStart())
{
    std::string quoted;
    for (const auto& arg : args) {
        quoted += " " + ShellQuote(arg);
    }
    return RunProgramWithRawArguments(program, quoted, start);
}

} // namespace kestrovan::testing
