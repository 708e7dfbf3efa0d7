#include "tests/common/commandRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

CommandResult runCommand(const std::vector<std::string>& argv, const fs::path& workingDirectory,
                         const fs::path& logFolder,
                         const std::vector<std::pair<std::string, std::string>>& environment)
{
    fs::create_directories(logFolder);
    const fs::path out = logFolder / "out.txt";
    const fs::path err = logFolder / "err.txt";
    // Output still buffered would be written again by the child.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0)
    {
        for (const auto& [name, value] : environment)
        {
            setenv(name.c_str(), value.c_str(), 1);
        }
        if (chdir(workingDirectory.c_str()) != 0 || !freopen(out.c_str(), "wb", stdout) ||
            !freopen(err.c_str(), "wb", stderr) || !freopen("/dev/null", "rb", stdin))
        {
            _exit(127);
        }
        std::vector<std::string> words = argv;
        std::vector<char*> pointers;
        for (std::string& word : words)
        {
            pointers.push_back(word.data());
        }
        pointers.push_back(nullptr);
        execvp(pointers[0], pointers.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(out), readFile(err)};
}
