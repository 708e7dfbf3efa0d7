#include "tools/quendril-ini/platform.h"

namespace ini
{

std::vector<std::string> utf8Arguments(int argc, char** argv)
{
    return {argv, argv + argc};
}

std::optional<std::array<std::uint32_t, 3>> readWithPlatform(const std::filesystem::path&)
{
    return std::nullopt;
}

std::filesystem::path programFolder()
{
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

bool consoleIsOurs()
{
    return false; // a terminal stays open
}

std::filesystem::path longPathForm(const std::filesystem::path& folder)
{
    return folder;
}

bool underWine()
{
    return true; // a Windows game runs on Linux only under Wine or Proton
}

} // namespace ini
