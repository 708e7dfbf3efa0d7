// Writes the doctor's test folders, DIR/CASE/game, for the page's test in the browser.
#include <iostream>

#include "tests/common/doctorFolders.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: write-doctor-folders DIR\n";
        return 2;
    }
    for (const DoctorCase& c : doctorCases())
    {
        GameFolder game{std::filesystem::path(argv[1]) / c.name / "game"};
        std::filesystem::remove_all(game.path.parent_path());
        std::filesystem::create_directories(game.path);
        c.make(game);
    }
    return 0;
}
