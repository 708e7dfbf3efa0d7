#include "tests/wine/wineRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "sim/render.h"

namespace fs = std::filesystem;

namespace
{

std::string windowsPath(const fs::path& path)
{
    std::string text = "Z:" + fs::absolute(path).lexically_normal().string();
    for (char& c : text)
    {
        c = c == '/' ? '\\' : c;
    }
    return text;
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

WineRun runUnderWine(const WineCase& c)
{
    const fs::path build = QUENDRIL_WINDOWS_BUILD;
    const fs::path folder = fs::path(QUENDRIL_WINE_CASES) / c.name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    if (!c.plugin.empty())
    {
        fs::copy_file(build / c.plugin, folder / "Quendril.asi");
    }
    if (c.ini)
    {
        writeFile(folder / "Quendril.ini", *c.ini);
    }
    writeFile(folder / "case.scenario", c.scenario);

    std::vector<std::string> command = {"timeout", "120", "wine",
                                        (build / "simulated-game.exe").string()};
    if (c.json)
    {
        command.push_back("--json");
    }
    command.push_back(windowsPath(folder));
    command.push_back(windowsPath(folder / "case.scenario"));

    const pid_t child = fork();
    if (child == 0)
    {
        setenv("WINEPREFIX", QUENDRIL_WINE_PREFIX, 1);
        setenv("WINEDEBUG", "-all", 1);
        setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
        if (!freopen((folder / "out.txt").c_str(), "wb", stdout) ||
            !freopen((folder / "err.txt").c_str(), "wb", stderr))
        {
            _exit(127);
        }
        std::vector<char*> argv;
        for (std::string& word : command)
        {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);

    WineRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readFile(folder / "out.txt");
    run.err = readFile(folder / "err.txt");
    if (c.json && (run.status == 0 || run.status == 1))
    {
        run.events = sim::parseTrace(run.out, (folder / "out.txt").string());
        run.lines = sim::renderCalls(run.events);
    }
    return run;
}
