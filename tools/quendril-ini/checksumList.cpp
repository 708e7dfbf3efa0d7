#include "tools/quendril-ini/checksumList.h"

#include <algorithm>

#include "common/asciiCase.h"
#include "common/profileReader.h"
#include "common/textLines.h"

namespace ini
{

namespace
{

constexpr std::size_t digestLength = 64; // SHA-256 in hex

bool isDigest(std::string_view text)
{
    return text.size() == digestLength && std::all_of(text.begin(), text.end(),
                                                      [](char c)
                                                      {
                                                          const char lower = common::asciiLower(c);
                                                          return (c >= '0' && c <= '9') ||
                                                                 (lower >= 'a' && lower <= 'f');
                                                      });
}

} // namespace

std::optional<std::string> listedChecksum(std::string_view sums, std::string_view name)
{
    while (!sums.empty())
    {
        const std::string_view line = common::takeLine(sums);
        if (line.size() <= digestLength + 1 || line[digestLength] != ' ' ||
            !isDigest(line.substr(0, digestLength)))
        {
            continue;
        }
        // After the blank, sha256sum writes a blank for text mode or '*' for binary mode; a
        // line written by hand may go straight on to the name.
        std::string_view named = line.substr(digestLength + 1);
        if (named.starts_with(' ') || named.starts_with('*'))
        {
            named.remove_prefix(1);
        }
        if (sameName(named, name))
        {
            // sha256sum writes lower case, and reads either: so the digest is compared in one.
            return common::asciiLowered(line.substr(0, digestLength));
        }
    }
    return std::nullopt;
}

std::optional<bool> listedAs(const std::optional<std::string>& listed,
                             const std::function<std::optional<std::string>()>& digest)
{
    const auto actual = listed ? digest() : std::nullopt;
    return actual ? std::optional(*actual == *listed) : std::nullopt;
}

} // namespace ini
