/*
 * Forks a child to run a function or a program, and turns its wait status into a ChildEnd. Running
 * a program is both steps in one: the child sets up its surroundings, then replaces itself with
 * the program.
 */
#include "common/childProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace common
{

pid_t startChild(const std::function<void()>& work)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0)
    {
        work();
        // _exit skips exit handlers and stdio flushing, so work must flush what it buffers.
        _exit(0);
    }
    return child;
}

ChildEnd waitForChild(pid_t child)
{
    // -1 would wait for any child at all.
    if (child < 0)
    {
        return {};
    }
    int status = 0;
    pid_t waited;
    // A signal caught by the parent can interrupt the wait, which is then taken up again.
    while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR)
    {
    }
    if (waited != child)
    {
        return {};
    }
    if (WIFSIGNALED(status))
    {
        return {-1, WTERMSIG(status)};
    }
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0};
}

ChildEnd runProgram(const std::vector<std::string>& argv, const ProgramPlace& place)
{
    return waitForChild(startChild(
        [&]
        {
            for (const auto& [name, value] : place.environment)
            {
                setenv(name.c_str(), value.c_str(), 1);
            }
            // The directory changes first, so relative file paths are resolved inside it.
            if ((!place.workingDirectory.empty() && chdir(place.workingDirectory.c_str()) != 0) ||
                (!place.out.empty() && !std::freopen(place.out.c_str(), "wb", stdout)) ||
                (!place.err.empty() && !std::freopen(place.err.c_str(), "wb", stderr)) ||
                !std::freopen(place.in.empty() ? "/dev/null" : place.in.c_str(), "rb", stdin))
            {
                _exit(127);
            }
            // execvp wants writable, null-terminated pointers; words must not change once they are
            // taken.
            std::vector<std::string> words = argv;
            std::vector<char*> pointers;
            for (std::string& word : words)
            {
                pointers.push_back(word.data());
            }
            pointers.push_back(nullptr);
            execvp(pointers[0], pointers.data());
            _exit(127);
        }));
}

} // namespace common
