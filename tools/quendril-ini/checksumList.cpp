#include "tools/quendril-ini/checksumList.h"

#include "common/profileReader.h"
#include "common/textLines.h"

namespace ini
{

std::optional<std::string> listedChecksum(std::string_view sums, std::string_view name)
{
    while (!sums.empty())
    {
        const std::string_view line = common::takeLine(sums);
        const std::size_t named =
            line.find(' ') == 64 ? line.find_first_not_of(" *", 64) : std::string_view::npos;
        if (named != std::string_view::npos && sameName(line.substr(named), name))
        {
            return std::string(line.substr(0, 64));
        }
    }
    return std::nullopt;
}

} // namespace ini
