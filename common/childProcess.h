#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Child processes on Linux, for the tests, the native runner and the benchmark: started, then
// waited for, so that a parent may read a pipe from the child in between.
namespace common
{

// How a child ended: its exit status, or the signal that ended it.
struct ChildEnd
{
    int status = -1; // -1: it did not exit by itself
    int signal = 0;
};

// Starts work in a child process, which ends with status 0 when work returns; -1 when no child
// could be started. Output still buffered is written first, or the child would write it again.
pid_t startChild(const std::function<void()>& work);

ChildEnd waitForChild(pid_t child);

// Where a program runs and what it reads and writes: its standard output and error go to files
// (empty: left as they are), its input comes from a file (empty: /dev/null).
struct ProgramPlace
{
    std::filesystem::path workingDirectory; // empty: this one
    std::filesystem::path out;
    std::filesystem::path err;
    std::vector<std::pair<std::string, std::string>> environment; // added to this one's
    std::filesystem::path in;
};

// Runs argv[0], found on PATH, without a shell, so that every argument goes as it is; status
// 127 when it could not be started.
ChildEnd runProgram(const std::vector<std::string>& argv, const ProgramPlace& place);

} // namespace common
