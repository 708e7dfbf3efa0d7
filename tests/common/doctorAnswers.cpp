// Prints what quendril-ini doctor --json prints for each doctor folder, DIR/CASE/game, in each
// language asked, as one JSON object: {"CASE": {"CODE": answer}}, for the page's test in the
// browser. The command line runs in this one process, a folder and a language after another,
// where a sanitized process each cost more than the doctor's own work.
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tools/quendril-ini/commandLine/commandLine.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::cerr << "usage: doctor-answers DIR CODE...\n";
        return 2;
    }
    nlohmann::json answers = nlohmann::json::object();
    std::streambuf* const standardOutput = std::cout.rdbuf();
    for (const fs::directory_entry& folder : fs::directory_iterator(fs::absolute(argv[1])))
    {
        // In the folder, as the page's test ran quendril-ini doctor game there.
        fs::current_path(folder.path());
        for (int at = 2; at < argc; ++at)
        {
            const std::string code = argv[at];
            std::vector<std::string> arguments = {"doctor", "--json", "game"};
            // English as the tests' environment speaks it (QUENDRIL_LANG=en), without --lang.
            if (code != "en")
            {
                arguments.insert(arguments.begin() + 2, {"--lang", code});
            }
            std::ostringstream printed;
            std::cout.rdbuf(printed.rdbuf());
            ini::runCommandLine(arguments);
            std::cout.rdbuf(standardOutput);
            answers[folder.path().filename().string()][code] = nlohmann::json::parse(printed.str());
        }
    }
    std::cout << answers.dump() << "\n";
    return std::cout.flush() ? 0 : 1;
}
