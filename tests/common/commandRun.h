#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One run of a program, as a player would start it from a shell.
struct CommandResult
{
    int status = -1; // the exit status; -1 when it did not exit by itself
    std::string out;
    std::string err;
};

// Runs argv[0] (found on PATH) in workingDirectory, with these variables added to the
// environment (after QUENDRIL_LANG=en, so that the helper speaks English unless asked); its
// output goes through out.txt and err.txt in logFolder, its input (none: /dev/null) through
// in.txt.
CommandResult runCommand(const std::vector<std::string>& argv,
                         const std::filesystem::path& workingDirectory,
                         const std::filesystem::path& logFolder,
                         const std::vector<std::pair<std::string, std::string>>& environment = {},
                         const std::optional<std::string>& input = std::nullopt);

std::string readFile(const std::filesystem::path& path);
// Writes a file, and the folders it goes in.
void writeFile(const std::filesystem::path& path, const std::string& bytes);
