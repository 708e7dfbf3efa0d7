/*
 * Runs a program for a test and gives back its status and output, with plain files carrying its
 * input, output and errors. The log folder and the input file are made before the program starts,
 * and the output files are read back once it has ended, so two runs at the same time need separate
 * log folders.
 */
#include "tests/common/commandRun.h"

#include <fstream>

#include "common/childProcess.h"
#include "common/fileBytes.h"

namespace fs = std::filesystem;

std::string readFile(const fs::path& path)
{
    // An unreadable or missing file gives the same empty string as an empty one.
    return common::readWholeFile(path).value_or("");
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    if (path.has_parent_path())
    {
        fs::create_directories(path.parent_path());
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

CommandResult runCommand(const std::vector<std::string>& argv, const fs::path& workingDirectory,
                         const fs::path& logFolder,
                         const std::vector<std::pair<std::string, std::string>>& environment,
                         const std::optional<std::string>& input)
{
    fs::create_directories(logFolder);
    const fs::path out = logFolder / "out.txt";
    const fs::path err = logFolder / "err.txt";
    const fs::path in = input ? logFolder / "in.txt" : fs::path();
    if (input)
    {
        writeFile(in, *input);
    }
    // The helper speaks English, whatever this machine's language, unless a test asks for
    // another (an empty QUENDRIL_LANG: the system's).
    std::vector<std::pair<std::string, std::string>> variables = {{"QUENDRIL_LANG", "en"}};
    variables.insert(variables.end(), environment.begin(), environment.end());
    const common::ChildEnd end =
        common::runProgram(argv, {workingDirectory, out, err, variables, in});
    return {end.status, readFile(out), readFile(err)};
}
