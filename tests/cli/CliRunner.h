#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"

#ifdef _WIN32
#include <windows.h>
#else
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
    // A run that takes longer is ended, and its exit code is kTimedOut: a program that blocks (on a FIFO, say)
    // fails its test instead of stopping the whole suite. No run of a working program comes near it.
    int timeLimitSeconds = 120;
};

// The exit code of a run that was ended at its time limit (timeout's own).
constexpr int kTimedOut = 124;

// Quotes one argument. On Windows the program splits its command line by the CommandLineToArgvW rules:
// backslashes are literal unless they come before a quote, so those before an inner quote or the closing quote
// are doubled. Elsewhere the quoting is for the shell that std::system starts.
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

#ifdef _WIN32
inline std::wstring Wide(const std::string& utf8)
{
    return std::filesystem::u8path(utf8).native();
}

// Starts the UTF-16 command line with its output in the two files and waits for it; the exit code, or -1.
// A program given by a relative path or found through PATH is started the way a user starts it, by cmd.exe in
// the working directory; any other goes straight to CreateProcessW, which is twice as fast under wine.
inline int RunCommandLine(const std::string& program, const std::string& arguments, const CliStart& start,
                          const std::string& outPath, const std::string& errPath)
{
    const bool throughShell = !start.workingDirectory.empty() || !start.pathPrefix.empty();
    // cmd.exe /s takes off the first and the last quote of what follows /c and runs the rest as it stands.
    std::wstring commandLine =
        Wide(throughShell ? "cmd.exe /d /s /c \"" + program + arguments + "\"" : program + arguments);
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const auto create = [&inheritable](const std::string& path) {
        return CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    const HANDLE out = create(outPath);
    const HANDLE err = create(errPath);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;

    // The child takes its PATH from this process, which gets its own back afterwards.
    std::wstring oldPath(32767, L'\0');
    oldPath.resize(GetEnvironmentVariableW(L"PATH", oldPath.data(), static_cast<DWORD>(oldPath.size())));
    if (!start.pathPrefix.empty()) {
        SetEnvironmentVariableW(L"PATH", (Wide(start.pathPrefix) + L";" + oldPath).c_str());
    }
    const std::wstring directory = Wide(start.workingDirectory);
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        directory.empty() ? nullptr : directory.c_str(), &startup, &process);
    SetEnvironmentVariableW(L"PATH", oldPath.c_str());
    CloseHandle(out);
    CloseHandle(err);
    if (!started) {
        return -1;
    }
    DWORD exitCode = 0;
    if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(start.timeLimitSeconds) * 1000u) == WAIT_TIMEOUT) {
        TerminateProcess(process.hProcess, kTimedOut);
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}
#else
inline int RunCommandLine(const std::string& program, const std::string& arguments, const CliStart& start,
                          const std::string& outPath, const std::string& errPath)
{
    std::string command;
    if (!start.workingDirectory.empty()) {
        command += "cd " + ShellQuote(start.workingDirectory) + " && ";
    }
    if (!start.pathPrefix.empty()) {
        command += "PATH=" + ShellQuote(start.pathPrefix) + ":\"$PATH\" ";
    }
    // coreutils' timeout ends the program at the limit (and kills it five seconds later if it is still there).
    command += "timeout -k 5 " + std::to_string(start.timeLimitSeconds) + " " + program + arguments + " >" +
               ShellQuote(outPath) + " 2>" + ShellQuote(errPath);
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

// Runs the program with the arguments exactly as the raw text gives them, and captures its output in files of
// a scratch directory.
inline CliRun RunProgramWithRawArguments(const std::string& program, const std::string& rawArguments,
                                         const CliStart& start = CliStart())
{
    const TempDir scratch;
    const std::string outPath = start.stdoutPath.empty() ? scratch.File("out.txt") : start.stdoutPath;
    const std::string errPath = scratch.File("err.txt");
    CliRun run;
    run.exitCode = RunCommandLine(ShellQuote(program), rawArguments, start, outPath, errPath);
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
