// Writes every file of the INI corpus into a folder, as NAME.ini, for tests outside C++.
// Usage: write-ini-corpus FOLDER
#include <filesystem>
#include <iostream>

#include "tests/common/commandRun.h"
#include "tests/common/iniCorpus.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: write-ini-corpus FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const IniFile& file : iniCorpus())
    {
        if (file.bytes)
        {
            writeFile(folder / (file.name + ".ini"), *file.bytes);
        }
    }
    return 0;
}
