/*
 * Turns a skeleton into a finished file in one pass, opening the output only after the caller's
 * function has returned text, so an unreadable or unsuitable skeleton leaves an earlier output as
 * it was.
 */
#include "tools/quendril-ini/skeletonFile.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace ini
{

int writeFromSkeleton(int argc, char** argv,
                      const std::function<std::optional<std::string>(
                          std::string skeleton, const std::string& version)>& fill)
{
    const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "";
    if (argc != 4)
    {
        std::cerr << "usage: " << program << " SKELETON OUTPUT VERSION\n";
        return 2;
    }
    std::ifstream skeletonFile(argv[1], std::ios::binary);
    std::ostringstream skeleton;
    // Inserting a stream buffer that yields no characters sets failbit, so an empty skeleton ends
    // here too.
    if (!skeletonFile || !(skeleton << skeletonFile.rdbuf()))
    {
        std::cerr << program << ": " << argv[1] << ": cannot be read\n";
        return 2;
    }
    const std::optional<std::string> filled = fill(skeleton.str(), argv[3]);
    if (!filled)
    {
        std::cerr << program << ": " << argv[1] << ": lacks a field to fill\n";
        return 2;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    // The flush brings out write errors while they can still be reported; the destructor would
    // drop them.
    if (!(out << *filled) || !out.flush())
    {
        std::cerr << program << ": " << argv[2] << ": cannot be written\n";
        return 2;
    }
    return 0;
}

} // namespace ini
