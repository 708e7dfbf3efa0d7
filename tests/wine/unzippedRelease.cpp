/*
 * Copies the release's four files into one folder, hashing each from its source, and writes the
 * list of sums last.
 */
#include "tests/wine/unzippedRelease.h"

#include "common/sha256.h"
#include "tests/common/commandRun.h"
#include "tests/common/doctorFolders.h"

namespace fs = std::filesystem;

fs::path unzippedRelease(const fs::path& folder)
{
    fs::create_directories(folder);
    std::string sums;
    for (const fs::path& file :
         {windowsBuild / "Quendril.asi", fs::path(QUENDRIL_RELEASE_TEXTS) / "Quendril.ini",
          fs::path(QUENDRIL_RELEASE_TEXTS) / "README.txt", windowsBuild / "quendril-ini.exe"})
    {
        // copy_file throws if the target exists, so the folder must not hold an earlier copy of
        // these files.
        fs::copy_file(file, folder / file.filename());
        sums += common::sha256Hex(readFile(file)) + "  " + file.filename().string() + "\n";
    }
    writeFile(folder / "SHA256SUMS.txt", sums);
    return folder;
}
